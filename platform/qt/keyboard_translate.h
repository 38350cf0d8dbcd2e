#pragma once
// What a Qt key event is in the window system's terms: the virtual-key code, the set-1 scan code
// with its extended-key bit, whether it is a system key, and the key message's lParam.

#include <QKeyEvent>

#include "platform/base/messages.h"

struct KeyStroke {
    UINT virtualKey = 0;
    UINT scanCode = 0;
    bool extended = false;
    bool shiftDown = false;
    bool ctrlDown = false;
    bool altDown = false;
    bool system = false;   // WM_SYSKEYDOWN: Alt held without Control, or F10
    bool repeated = false; // auto-repeat: the key was already down
    bool keypad = false;

    UINT message() const { return system ? WM_SYSKEYDOWN : WM_KEYDOWN; }
    // Repeat count 1, scan code, extended bit, context bit (Alt, system keys only), previous
    // state on auto-repeat, transition 0.
    LPARAM lParam() const;
};

// X keysyms first (navigation and keypad, which follow Num Lock), then a Latin letter keysym,
// then the X keycode (the key's place: digits, punctuation and letters of other layouts), then
// Qt's key code (events made without native codes).
KeyStroke translateKey(const QKeyEvent& event);

// The virtual key whose place types the character on a US or a Russian layout (a mnemonic's
// key): a Latin letter or digit is its own key, a Cyrillic letter the key it is on; 0 for any
// other character.
UINT virtualKeyOfLetter(QChar letter);

// The key that an X keycode (evdev) names, as a set-1 scan code; 0 when there is none.
struct ScanCode {
    UINT code = 0;
    bool extended = false;
};
ScanCode scanCodeOfKeycode(quint32 keycode);

// X keysym of the dead keys, and Qt's codes for them.
inline constexpr quint32 firstDeadKeysym = 0xFE50, lastDeadKeysym = 0xFE5C;
inline constexpr int firstDeadQtKey = Qt::Key_Dead_Grave, lastDeadQtKey = Qt::Key_Dead_Ogonek;
// 0 when the event is no dead key, else its index from dead grave (0) to dead ogonek (12).
int deadKeyIndex(const QKeyEvent& event);
