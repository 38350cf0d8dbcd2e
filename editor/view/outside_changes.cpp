// A file changed by another program while its text is open: read again without a question when
// the text has no unsaved changes, asked about when it has (once the window is active), said
// in the message pane when the file went.

#include "editor/view/outside_changes.h"

#include <algorithm>

#include "editor/view/command_guard.h"
#include "editor/view/modal_command.h"
#include "editor/view/open_file.h"
#include "editor/view/quill_view.h"
#include "platform/framework/app.h"
#include "platform/framework/frame.h"

namespace {

void sayInMessagePane(CQuillView& view, const CString& text) {
    if (auto* frame = dynamic_cast<CFrameWnd*>(view.GetParent()))
        frame->SetMessageText(text.c_str());
}

} // namespace

void reactToChangeOnDisk(CQuillDoc& doc, afx::DiskChange change) {
    if (auto* view = dynamic_cast<CQuillView*>(doc.view())) view->reactToOutsideChange(change);
}

void CQuillView::reactToOutsideChange(afx::DiskChange change) {
    guardCommand(*this, [this, change] {
        CQuillDoc* doc = GetDocument();
        if (!doc || !doc->hasFileName) return;
        if (change == afx::DiskChange::removed) {
            // The text stays; Save asks before it writes the file again.
            outsideChangeQuestionDue_ = false;
            sayInMessagePane(*this, L"Removed " + doc->pathName +
                                        L": another program removed or renamed it.");
            return;
        }
        if (!doc->textChanged) {
            outsideChangeQuestionDue_ = false;
            if (reloadFromFile())
                sayInMessagePane(*this,
                                 L"Reloaded " + doc->pathName + L": another program changed it.");
            return;
        }
        // A question only where the user looks: an inactive window asks once it is active.
        outsideChangeQuestionDue_ = true;
        if (frameActive_) askAboutOutsideChange();
    });
}

void CQuillView::askAboutOutsideChange() {
    outsideChangeQuestionDue_ = false;
    CQuillDoc* doc = GetDocument();
    if (!doc || !doc->hasFileName) return;
    const CString question =
        L"Another program changed " + doc->pathName +
        L", and this text has unsaved changes.\n\nReload the file? Yes reloads it and drops the "
        L"unsaved changes; No keeps this text, and Save then asks before it writes over the file.";
    int answer;
    {
        ModalCommand waiting(*this);
        answer = AfxMessageBox(question.c_str(), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
    }
    if (answer == IDYES && reloadFromFile())
        sayInMessagePane(*this, L"Reloaded " + doc->pathName + L": another program changed it.");
}

bool CQuillView::reloadFromFile() {
    CQuillDoc* doc = GetDocument();
    if (!doc || !doc->hasFileName) return false;
    const CString path = doc->pathName;
    const Caret kept = caret_;
    const Viewport keptPage = viewport_;
    TextList text;
    text.tabSize = doc->lines.tabSize;
    LoadNotes notes;
    afx::FileStamp stamp;
    CString reason;
    if (!readTextFile(path, text, &reason, EncodingChoice::detect, &notes, &stamp)) {
        // Stopped by the user (no reason) or failed: the text stays as it was.
        if (!reason.empty())
            sayInMessagePane(*this, L"Could not reload " + path + L": " + reason + L".");
        return false;
    }
    // One step that Ctrl+Z takes back; the caret keeps its line and column where it can.
    const int row = std::min(kept.caretRow, text.count);
    doc->textReloaded(text, notes, TextPlace{kept.caretCol, kept.caretRow},
                      TextPlace{kept.caretCol, row});
    doc->rememberFileOnDisk(stamp, path);
    setViewportOrigin(keptPage.leftCol, std::min(keptPage.topRow, row));
    placeCaret(kept.caretCol, row);
    doc->SetTitle(doc->titleFor(doc->pathName).c_str());
    return true;
}
