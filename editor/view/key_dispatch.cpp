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

// The key's work is done; bringing the caret back draws and may scroll. Should that run out of
// memory, the whole view is repainted later with the caret on.
void showCaret(CQuillView& view) {
    try {
        view.revealCaret();
        return;
    } catch (const std::bad_alloc&) {
    }
    view.caretHidden = false;
    try {
        view.InvalidateRect(nullptr, TRUE);
    } catch (const std::bad_alloc&) {
    }
}
} // namespace

bool CQuillView::dispatchKey(UINT virtualKey) {
    CQuillDoc* doc = GetDocument();
    if (!doc) return false;
    shiftDown = isDown(VK_SHIFT);
    ctrlDown = isDown(VK_CONTROL);
    for (const KeyBinding* row = keyBindings; row->handler; ++row) {
        if (!row->matches(virtualKey, shiftDown, ctrlDown)) continue;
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
    // Whether or not the handler changed anything: the row says it edits.
    if (done && row.marksChanged) doc->textEdited();
    showCaret(*this);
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
    typeByte(static_cast<unsigned char>(bytes[0]));
}

void CQuillView::typeByte(unsigned char byte) {
    CQuillDoc* doc = GetDocument();
    if (!doc) return;
    pendingChar = byte;
    const bool done = guardCommand(*this, [this] {
        hideCaret();
        insertPendingChar();
    });
    if (done) doc->textEdited();
    showCaret(*this);
}
