// CQuillView and a file changed by another program while its text is open: read again without a
// question when the text has no unsaved changes, asked about when it has (once the window is
// active), said in the message pane when the file went.

#include <algorithm>

#include "editor/files/open_file.h"
#include "editor/view/command_guard.h"
#include "editor/view/modal_command.h"
#include "editor/view/quill_view.h"
#include "platform/framework/app.h"
#include "platform/framework/frame.h"
#include "platform/framework/translation.h"

namespace {

void sayInMessagePane(CQuillView& view, const CString& text) {
    if (auto* frame = dynamic_cast<CFrameWnd*>(view.GetParent()))
        frame->SetMessageText(text.c_str());
}

// "Reloaded PATH: another program changed it."
CString reloadedNote(const CString& path) {
    return afx::formatted(afx::tr("message", L"Reloaded %1: another program changed it."), {path});
}

} // namespace

void CQuillView::reactToChangeOnDisk(CQuillDoc& doc, afx::DiskChange change) {
    if (auto* view = dynamic_cast<CQuillView*>(doc.view())) view->reactToOutsideChange(change);
}

void CQuillView::reactToOutsideChange(afx::DiskChange change) {
    guardCommand(*this, [this, change] {
        CQuillDoc* doc = GetDocument();
        if (!doc || !doc->hasFileName) return;
        if (change == afx::DiskChange::removed) {
            // The text stays; Save asks before it writes the file again.
            outsideChangeQuestionDue_ = false;
            sayInMessagePane(*this, afx::formatted(afx::tr("message", L"Removed %1: another "
                                                                      L"program removed or renamed "
                                                                      L"it."),
                                                   {doc->pathName}));
            return;
        }
        if (!doc->textChanged) {
            outsideChangeQuestionDue_ = false;
            if (reloadFromFile(doc->readAgainAs()))
                sayInMessagePane(*this, reloadedNote(doc->pathName));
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
    const CString question = afx::formatted(
        afx::tr("message", L"Another program changed %1, and this text has unsaved changes.\n\n"
                           L"Reload the file? Yes reloads it and drops the unsaved changes; No "
                           L"keeps this text, and Save then asks before it writes over the file."),
        {doc->pathName});
    int answer;
    {
        ModalCommand waiting(*this);
        answer = AfxMessageBox(question.c_str(), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
    }
    if (answer == IDYES && reloadFromFile(doc->readAgainAs()))
        sayInMessagePane(*this, reloadedNote(doc->pathName));
}

bool CQuillView::reloadFromFile(EncodingChoice choice) {
    CQuillDoc* doc = GetDocument();
    if (!doc || !doc->hasFileName) return false;
    const CString path = doc->pathName;
    const ViewCaret kept = caret_;
    const Viewport keptPage = viewport_;
    TextList text;
    text.tabSize = doc->lines.tabSize;
    LoadNotes notes;
    afx::FileStamp stamp;
    CString reason;
    if (!readTextFile(path, text, &reason, choice, &notes, &stamp)) {
        // Stopped by the user (no reason) or failed: the text stays as it was.
        if (!reason.empty())
            sayInMessagePane(*this, afx::formatted(afx::tr("message", L"Could not reload %1: %2."),
                                                   {path, reason}));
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
