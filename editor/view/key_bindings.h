#pragma once
// The editor's key table: every key-down meets it before the frame's accelerators. Rows are
// tried in order and the first one whose key and modifier conditions match is the only one run.

#include "platform/base/types.h"

class CQuillView;

// Conditions on Shift and Control. With neither bit of a pair set, that key does not matter.
inline constexpr DWORD KB_SHIFT_UP = 0x1;
inline constexpr DWORD KB_SHIFT_DOWN = 0x2;
inline constexpr DWORD KB_CTRL_UP = 0x4;
inline constexpr DWORD KB_CTRL_DOWN = 0x8;

// One row: a virtual key, its modifier conditions, whether running it marks the text changed,
// the view operation it runs and what it does, in words. A row with a null handler ends the
// table.
struct KeyBinding {
    UINT virtualKey;
    DWORD modifiers;
    bool marksChanged;
    void (CQuillView::*handler)();
    const char* name;

    constexpr bool matches(UINT key, bool shift, bool ctrl) const {
        return virtualKey == key && !(modifiers & (shift ? KB_SHIFT_UP : KB_SHIFT_DOWN)) &&
               !(modifiers & (ctrl ? KB_CTRL_UP : KB_CTRL_DOWN));
    }
};

// keyBindingCount rows, then the ending row.
extern const KeyBinding keyBindings[];
extern const int keyBindingCount;

// The third column of a row: whether running it sets the document's textChanged.
inline constexpr bool marksChanged = true;
inline constexpr bool keepsChanged = false;
