#pragma once
// The character messages a key press makes, as the window system translates key-downs: WM_CHAR
// (WM_SYSCHAR while Alt is held without Control) with UTF-16 units, and WM_DEADCHAR for a dead
// key, which is then composed with the next character.

#include <QKeyEvent>

#include <vector>

#include "platform/qt/keyboard_translate.h"

struct CharMessage {
    UINT message;
    char16_t unit;
};

// Stateful: a dead key waits for the next character.
std::vector<CharMessage> characterMessagesOf(const QKeyEvent& event, const KeyStroke& stroke);
void forgetDeadKey();
