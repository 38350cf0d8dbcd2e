// Key-downs meet the key table; the characters of the keys it leaves arrive as WM_CHAR and are
// typed as one byte of the document's code page.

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
    shiftDown = isDown(VK_SHIFT);
    ctrlDown = isDown(VK_CONTROL);
    for (const KeyBinding* row = keyBindings; row->handler; ++row) {
        if (!row->matches(virtualKey, shiftDown, ctrlDown)) continue;
        hideCaret();
        (this->*row->handler)();
        // Whether or not the handler changed anything: the row says it edits.
        if (row->marksChanged) doc->textChanged = true;
        revealCaret();
        return true;
    }
    return false;
}

void CQuillView::OnChar(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
    CQuillDoc* doc = GetDocument();
    if (!doc) return;
    shiftDown = isDown(VK_SHIFT);
    ctrlDown = isDown(VK_CONTROL);
    // Control characters typed with Control held (Ctrl+A gives 1) are not text.
    if (ctrlDown) return;
    const wchar_t unit = wchar_t(nChar & 0xFFFF);
    char bytes[8];
    BOOL usedDefault = FALSE;
    if (WideCharToMultiByte(UINT(doc->codePage), 0, &unit, 1, bytes, sizeof bytes, " ",
                            &usedDefault) <= 0)
        return;
    pendingChar = static_cast<unsigned char>(bytes[0]);
    hideCaret();
    insertPendingChar();
    doc->textChanged = true;
    revealCaret();
}
