// Edit > Undo and Redo, and the keys the frame's accelerators give them.

#include "editor/view/command_guard.h"
#include "editor/view/quill_view.h"
#include "platform/framework/frame.h"
#include "platform/framework/translation.h"

namespace {

// Shown once a history when its bound made the oldest steps go.
const wchar_t* droppedStepsNotice() {
    return afx::tr("message", L"The oldest changes can no longer be undone: the undo history is "
                              L"full.");
}

} // namespace

// The caret's cell is wiped first, while the caret and the text are still as they were drawn. The
// step may leave the text shorter, so keepCaretInText runs before the caret is shown again.
void CQuillView::takeStep(bool forward) {
    CQuillDoc* doc = GetDocument();
    if (!doc) return;
    guardCommand(*this, [this, doc, forward] {
        hideCaret();
        if (forward)
            doc->redo();
        else
            doc->undo();
        keepCaretInText();
    });
    revealCaretAfterCommand();
}

void CQuillView::OnEditUndo() {
    takeStep(false);
}

void CQuillView::OnEditRedo() {
    takeStep(true);
}

void CQuillView::OnUpdateEditUndo(CCmdUI* ui) {
    CQuillDoc* doc = GetDocument();
    ui->Enable(doc && doc->edits.canUndo());
}

void CQuillView::OnUpdateEditRedo(CCmdUI* ui) {
    CQuillDoc* doc = GetDocument();
    ui->Enable(doc && doc->edits.canRedo());
}

// Does nothing unless the history has a notice to hand over. When memory runs out while the
// message is made or set, the message is given up and the exception goes no further.
void CQuillView::tellOfDroppedSteps() {
    CQuillDoc* doc = GetDocument();
    if (!doc || !doc->edits.takeDroppedNotice()) return;
    try {
        if (CFrameWnd* frame = GetParentFrame()) frame->SetMessageText(droppedStepsNotice());
    } catch (const std::bad_alloc&) {
    }
}
