// Key-downs meet the key table; the characters of the keys it leaves arrive as WM_CHAR and are
// typed as one byte of the document's code page. Each handled key is a command of its own: a
// key whose work fails for want of memory or room changes nothing and says so.

#include "editor/view/command_guard.h"
#include "editor/view/key_bindings.h"
#include "editor/view/quill_view.h"
#include "platform/base/codepage.h"
#include "platform/base/messages.h"

namespace {
bool isDown(int virtualKey) {
    return (GetKeyState(virtualKey) & 0x8000) != 0;
}

} // namespace

bool CQuillView::dispatchKey(UINT virtualKey) {
    CQuillDoc* doc = GetDocument();
    if (!doc) return false;
    keyModifiers_.shiftDown = isDown(VK_SHIFT);
    keyModifiers_.ctrlDown = isDown(VK_CONTROL);
    for (const KeyBinding* row = keyBindings; row->handler; ++row) {
        if (!row->matches(virtualKey, keyModifiers_.shiftDown, keyModifiers_.ctrlDown)) continue;
        runKeyBinding(*row);
        return true;
    }
    return false;
}

void CQuillView::runKeyBinding(const KeyBinding& row) {
    CQuillDoc* doc = GetDocument();
    if (!doc) return;
    const bool done = guardCommand(*this, [this, &row] {
        hideCaret();
        (this->*row.handler)();
    });
    // Whether or not the handler changed anything: the row says it edits. A key that does not
    // edit ends the run of typing or deleting that an undo takes back at once.
    if (done && row.marksChanged) doc->textEdited();
    if (!row.marksChanged) doc->edits.breakRun();
    revealCaretAfterCommand();
    tellOfDroppedSteps();
}

void CQuillView::OnChar(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
    CQuillDoc* doc = GetDocument();
    if (!doc) return;
    keyModifiers_.shiftDown = isDown(VK_SHIFT);
    keyModifiers_.ctrlDown = isDown(VK_CONTROL);
    // Control characters typed with Control held (Ctrl+A gives 1) are not text.
    if (keyModifiers_.ctrlDown) return;
    const wchar_t unit = wchar_t(nChar & 0xFFFF);
    char bytes[8];
    BOOL usedDefault = FALSE;
    if (WideCharToMultiByte(UINT(doc->codePage), 0, &unit, 1, bytes, sizeof bytes, " ",
                            &usedDefault) <= 0)
        return;
    typeByte(static_cast<unsigned char>(bytes[0]));
}

void CQuillView::typeByte(unsigned char byte) {
    CQuillDoc* doc = GetDocument();
    if (!doc) return;
    const bool done = guardCommand(*this, [this, byte] {
        hideCaret();
        insertByte(byte);
    });
    if (done) doc->textEdited();
    revealCaretAfterCommand();
    tellOfDroppedSteps();
}

void CQuillView::revealCaretAfterCommand() {
    try {
        revealCaret();
        return;
    } catch (const std::bad_alloc&) {
    }
    // Without the memory to draw or scroll, the whole view is repainted later with the caret on.
    caret_.caretHidden = false;
    try {
        InvalidateRect(nullptr, TRUE);
    } catch (const std::bad_alloc&) {
    }
}
