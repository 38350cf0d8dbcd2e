// File > Reopen with Encoding: the text read again from its file in the encoding chosen. Unsaved
// changes are asked about first (the save query: Yes saves, then reads; No drops them); the
// reading is one undo step, which Ctrl+Z takes back to the text as it was.

#include "editor/view/reopen_commands.h"

#include "editor/view/command_guard.h"
#include "editor/view/file_commands.h"
#include "editor/view/quill_view.h"
#include "platform/framework/frame.h"

namespace {

const ReopenCommand* reopenCommandOf(UINT id) {
    for (const ReopenCommand& row : reopenCommands)
        if (row.id == id) return &row;
    return nullptr;
}

} // namespace

bool CQuillView::reopenCommand(UINT id, CCmdUI* ui) {
    const ReopenCommand* row = reopenCommandOf(id);
    if (!row) return false;
    CQuillDoc* doc = GetDocument();
    if (ui) {
        // A text without a file has nothing to read again.
        if (!ui->probeOnly) {
            ui->handled = true;
            ui->Enable(doc && doc->hasFileName);
        }
        return true;
    }
    guardCommand(*this, [this, doc, row] {
        if (!doc || !doc->hasFileName || !fileCommands().querySave(YesRuns::save)) return;
        if (!reloadFromFile(row->choice)) return;
        // What the reading found (a character code page 1251 lacks, say) is told as after Open.
        PostMessage(WM_LOAD_NOTICES);
    });
    return true;
}
