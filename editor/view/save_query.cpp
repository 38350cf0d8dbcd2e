// The save query and the places that run it outside the view's own commands.

#include "editor/view/save_query.h"

#include "editor/view/modal_command.h"
#include "editor/view/quill_view.h"
#include "editor/view/save_query_dlg.h"
#include "platform/framework/ids.h"

bool querySave(CQuillView& view, YesRuns yes) {
    CQuillDoc* doc = view.GetDocument();
    if (!doc || !doc->textChanged) return true;
    ModalCommand waiting(view);
    CSaveQueryDlg query;
    const std::intptr_t answer = query.DoModal();
    // Only an explicit No discards the text: a query that could not even be shown (-1) or was
    // ended any other way keeps it, as Cancel does.
    // A Yes whose save did not happen (its dialog cancelled, the file not written) keeps the
    // text as Cancel does: going on would drop the text the user just asked to keep.
    if (answer == IDOK) return yes == YesRuns::save ? view.saveText() : view.saveTextAs();
    return answer == CSaveQueryDlg::IDNOSAVE;
}

bool queryClose(CQuillView& view) {
    if (view.holdCloseWhileModal()) return false;
    return querySave(view, YesRuns::save);
}

bool askBeforeReplacingText(CQuillDoc& doc) {
    auto* view = dynamic_cast<CQuillView*>(doc.view());
    return !view || querySave(*view, YesRuns::saveAs);
}
