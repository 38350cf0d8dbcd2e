// The rows of the key table. Keypad keys do what the navigation keys they stand for do, so the
// editor moves the same way with Num Lock on; letters are the upper-case virtual keys, which
// the keyboard reports whatever the Shift state.

#include "editor/view/key_bindings.h"

#include "editor/view/quill_view.h"
#include "platform/base/messages.h"

using V = CQuillView;

constinit const KeyBinding keyBindings[keyBindingCount + 1] = {
    {VK_DOWN, KB_CTRL_UP, false, &V::caretDown},
    {VK_DOWN, KB_CTRL_DOWN, false, &V::caretTextEnd},
    {VK_NUMPAD2, KB_CTRL_UP, false, &V::caretDown},
    {VK_NUMPAD2, KB_CTRL_DOWN, false, &V::caretTextEnd},
    {VK_UP, KB_CTRL_UP, false, &V::caretUp},
    {VK_UP, KB_CTRL_DOWN, false, &V::caretTextStart},
    {VK_NUMPAD8, KB_CTRL_UP, false, &V::caretUp},
    {VK_NUMPAD8, KB_CTRL_DOWN, false, &V::caretTextStart},
    {VK_LEFT, KB_CTRL_UP, false, &V::caretLeft},
    {VK_LEFT, KB_CTRL_DOWN, false, &V::caretLineStart},
    {VK_NUMPAD4, KB_CTRL_UP, false, &V::caretLeft},
    {VK_NUMPAD4, KB_CTRL_DOWN, false, &V::caretLineStart},
    {VK_RIGHT, KB_CTRL_UP, false, &V::caretRight},
    {VK_RIGHT, KB_CTRL_DOWN, false, &V::caretLineEnd},
    {VK_NUMPAD6, KB_CTRL_UP, false, &V::caretRight},
    {VK_NUMPAD6, KB_CTRL_DOWN, false, &V::caretLineEnd},
    {VK_HOME, KB_CTRL_UP, false, &V::caretLineStart},
    {VK_HOME, KB_CTRL_DOWN, false, &V::caretTextStart},
    {VK_NUMPAD7, KB_CTRL_UP, false, &V::caretLineStart},
    {VK_NUMPAD7, KB_CTRL_DOWN, false, &V::caretTextStart},
    {VK_END, KB_CTRL_UP, false, &V::caretLineEnd},
    {VK_END, KB_CTRL_DOWN, false, &V::caretTextEnd},
    {VK_NUMPAD1, KB_CTRL_UP, false, &V::caretLineEnd},
    {VK_NUMPAD1, KB_CTRL_DOWN, false, &V::caretTextEnd},
    {VK_RETURN, 0, true, &V::splitLine},
    {VK_DELETE, KB_SHIFT_UP, true, &V::deleteChar},
    {VK_DELETE, KB_SHIFT_DOWN, true, &V::deleteLine},
    {VK_INSERT, KB_SHIFT_UP, true, &V::insertSpace},
    {VK_INSERT, KB_SHIFT_DOWN, true, &V::insertEmptyLine},
    {VK_BACK, 0, true, &V::deletePrevChar},
    {VK_PRIOR, KB_CTRL_UP, false, &V::caretPageUp},
    {VK_PRIOR, KB_CTRL_DOWN, false, &V::caretTextStart},
    {VK_NUMPAD9, KB_CTRL_UP, false, &V::caretPageUp},
    {VK_NUMPAD9, KB_CTRL_DOWN, false, &V::caretTextStart},
    {VK_NEXT, KB_CTRL_UP, false, &V::caretPageDown},
    {VK_NEXT, KB_CTRL_DOWN, false, &V::caretTextEnd},
    {VK_NUMPAD3, KB_CTRL_UP, false, &V::caretPageDown},
    {VK_NUMPAD3, KB_CTRL_DOWN, false, &V::caretTextEnd},
    {VK_TAB, KB_SHIFT_UP | KB_CTRL_UP, false, &V::caretTabRight},
    {VK_TAB, KB_SHIFT_DOWN | KB_CTRL_UP, false, &V::caretTabLeft},
    {VK_TAB, KB_CTRL_DOWN, true, &V::insertTabSpaces},
    {'S', KB_CTRL_DOWN, false, &V::OnFileSave},
    {'Q', KB_CTRL_DOWN, false, &V::OnQuit},
    {'N', KB_CTRL_DOWN, false, &V::OnFileNew},
    {'K', KB_CTRL_DOWN, true, &V::deleteLine},
    {'L', KB_CTRL_DOWN, true, &V::insertEmptyLine},
    {0, 0, false, nullptr},
};
