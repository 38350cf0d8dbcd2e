#include "editor/view/save_over_changes.h"

#include "editor/view/modal_command.h"
#include "editor/view/quill_view.h"

bool mayWriteOver(CQuillView& view, const CString& path) {
    CQuillDoc* doc = view.GetDocument();
    if (!doc) return false;
    ModalCommand waiting(view);
    return doc->confirmSaveOverChanges(path.c_str()) != FALSE;
}

void rememberWrittenFile(CQuillDoc& doc, const afx::ReplaceReport& report, const CString& path) {
    // A failed save that put the old bytes back left the text's file as it was read: that is
    // remembered too. A failed Save As to another file leaves the text with its own.
    if (report.written.known && doc.hasFileName && doc.pathName == path)
        doc.rememberFileOnDisk(report.written, path);
}
