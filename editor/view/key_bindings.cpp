// The rows of the key table. Keypad keys do what the navigation keys they stand for do, so the
// editor moves the same way with Num Lock on; letters are the upper-case virtual keys, which
// the keyboard reports whatever the Shift state.

#include "editor/view/key_bindings.h"

#include <iterator>

#include "editor/view/quill_view.h"
#include "platform/base/messages.h"

using V = CQuillView;

// One row to a line, read across like a sentence.
// clang-format off
constinit const KeyBinding keyBindings[] = {
    {VK_DOWN, KB_CTRL_UP, keepsChanged, &V::caretDown, "move the caret down a row"},
    {VK_DOWN, KB_CTRL_DOWN, keepsChanged, &V::caretTextEnd, "move the caret to the end of the text"},
    {VK_NUMPAD2, KB_CTRL_UP, keepsChanged, &V::caretDown, "move the caret down a row"},
    {VK_NUMPAD2, KB_CTRL_DOWN, keepsChanged, &V::caretTextEnd, "move the caret to the end of the text"},
    {VK_UP, KB_CTRL_UP, keepsChanged, &V::caretUp, "move the caret up a row"},
    {VK_UP, KB_CTRL_DOWN, keepsChanged, &V::caretTextStart, "move the caret to the start of the text"},
    {VK_NUMPAD8, KB_CTRL_UP, keepsChanged, &V::caretUp, "move the caret up a row"},
    {VK_NUMPAD8, KB_CTRL_DOWN, keepsChanged, &V::caretTextStart, "move the caret to the start of the text"},
    {VK_LEFT, KB_CTRL_UP, keepsChanged, &V::caretLeft, "move the caret left a column"},
    {VK_LEFT, KB_CTRL_DOWN, keepsChanged, &V::caretLineStart, "move the caret to the start of its line"},
    {VK_NUMPAD4, KB_CTRL_UP, keepsChanged, &V::caretLeft, "move the caret left a column"},
    {VK_NUMPAD4, KB_CTRL_DOWN, keepsChanged, &V::caretLineStart, "move the caret to the start of its line"},
    {VK_RIGHT, KB_CTRL_UP, keepsChanged, &V::caretRight, "move the caret right a column"},
    {VK_RIGHT, KB_CTRL_DOWN, keepsChanged, &V::caretLineEnd, "move the caret to the end of its line"},
    {VK_NUMPAD6, KB_CTRL_UP, keepsChanged, &V::caretRight, "move the caret right a column"},
    {VK_NUMPAD6, KB_CTRL_DOWN, keepsChanged, &V::caretLineEnd, "move the caret to the end of its line"},
    {VK_HOME, KB_CTRL_UP, keepsChanged, &V::caretLineStart, "move the caret to the start of its line"},
    {VK_HOME, KB_CTRL_DOWN, keepsChanged, &V::caretTextStart, "move the caret to the start of the text"},
    {VK_NUMPAD7, KB_CTRL_UP, keepsChanged, &V::caretLineStart, "move the caret to the start of its line"},
    {VK_NUMPAD7, KB_CTRL_DOWN, keepsChanged, &V::caretTextStart, "move the caret to the start of the text"},
    {VK_END, KB_CTRL_UP, keepsChanged, &V::caretLineEnd, "move the caret to the end of its line"},
    {VK_END, KB_CTRL_DOWN, keepsChanged, &V::caretTextEnd, "move the caret to the end of the text"},
    {VK_NUMPAD1, KB_CTRL_UP, keepsChanged, &V::caretLineEnd, "move the caret to the end of its line"},
    {VK_NUMPAD1, KB_CTRL_DOWN, keepsChanged, &V::caretTextEnd, "move the caret to the end of the text"},
    {VK_RETURN, 0, marksChanged, &V::splitLine, "split the line at the caret"},
    {VK_DELETE, KB_SHIFT_UP, marksChanged, &V::deleteChar, "delete the byte at the caret"},
    {VK_DELETE, KB_SHIFT_DOWN, marksChanged, &V::deleteLine, "delete the caret's line"},
    {VK_INSERT, KB_SHIFT_UP, marksChanged, &V::insertSpace, "insert a space at the caret"},
    {VK_INSERT, KB_SHIFT_DOWN, marksChanged, &V::insertEmptyLine, "insert an empty line at the caret's row"},
    {VK_BACK, 0, marksChanged, &V::deletePrevChar, "delete the byte before the caret"},
    {VK_PRIOR, KB_CTRL_UP, keepsChanged, &V::caretPageUp, "move the caret up a page"},
    {VK_PRIOR, KB_CTRL_DOWN, keepsChanged, &V::caretTextStart, "move the caret to the start of the text"},
    {VK_NUMPAD9, KB_CTRL_UP, keepsChanged, &V::caretPageUp, "move the caret up a page"},
    {VK_NUMPAD9, KB_CTRL_DOWN, keepsChanged, &V::caretTextStart, "move the caret to the start of the text"},
    {VK_NEXT, KB_CTRL_UP, keepsChanged, &V::caretPageDown, "move the caret down a page"},
    {VK_NEXT, KB_CTRL_DOWN, keepsChanged, &V::caretTextEnd, "move the caret to the end of the text"},
    {VK_NUMPAD3, KB_CTRL_UP, keepsChanged, &V::caretPageDown, "move the caret down a page"},
    {VK_NUMPAD3, KB_CTRL_DOWN, keepsChanged, &V::caretTextEnd, "move the caret to the end of the text"},
    {VK_TAB, KB_SHIFT_UP | KB_CTRL_UP, keepsChanged, &V::caretTabRight, "move the caret to the next tab stop"},
    {VK_TAB, KB_SHIFT_DOWN | KB_CTRL_UP, keepsChanged, &V::caretTabLeft, "move the caret to the previous tab stop"},
    {VK_TAB, KB_CTRL_DOWN, marksChanged, &V::insertTabSpaces, "insert spaces up to the next tab stop"},
    {'S', KB_CTRL_DOWN, keepsChanged, &V::OnFileSave, "save the text"},
    {'Q', KB_CTRL_DOWN, keepsChanged, &V::OnQuit, "quit"},
    {'N', KB_CTRL_DOWN, keepsChanged, &V::OnFileNew, "start a new text"},
    {'K', KB_CTRL_DOWN, marksChanged, &V::deleteLine, "delete the caret's line"},
    {'L', KB_CTRL_DOWN, marksChanged, &V::insertEmptyLine, "insert an empty line at the caret's row"},
    {0, 0, keepsChanged, nullptr, nullptr},
};
// clang-format on

const int keyBindingCount = int(std::size(keyBindings)) - 1;
