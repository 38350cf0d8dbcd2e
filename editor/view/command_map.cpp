// The commands the view handles itself; the framework routes these to the view first.

#include "editor/view/quill_view.h"
#include "platform/framework/ids.h"

// Both print ids run the same CView handler; a null third field means the view gives that command
// no update handler.
const CommandEntry* CQuillView::GetCommandMap() const {
    // Static, since the caller gets a bare pointer that must outlive this call. No length goes
    // with it, so the row with id 0 marks the end and new entries belong above it.
    static constexpr CommandEntry map[] = {
        {ID_FILE_NEW, command<&CQuillView::OnFileNew>, nullptr},
        {ID_FILE_OPEN, command<&CQuillView::OnFileOpen>, nullptr},
        {ID_FILE_SAVE, command<&CQuillView::OnFileSave>, update<&CQuillView::OnUpdateFileSave>},
        {ID_FILE_SAVE_AS, command<&CQuillView::OnFileSaveAs>,
         update<&CQuillView::OnUpdateFileSaveAs>},
        {ID_FILE_PRINT, command<&CView::OnFilePrint>, nullptr},
        {ID_FILE_PRINT_DIRECT, command<&CView::OnFilePrint>, nullptr},
        {ID_FILE_PRINT_PREVIEW, command<&CView::OnFilePrintPreview>, nullptr},
        {ID_EDIT_UNDO, command<&CQuillView::OnEditUndo>, update<&CQuillView::OnUpdateEditUndo>},
        {ID_EDIT_REDO, command<&CQuillView::OnEditRedo>, update<&CQuillView::OnUpdateEditRedo>},
        {0, nullptr, nullptr},
    };
    return map;
}
