// The commands the view handles itself; the framework routes these to the view first.

#include "editor/view/edit_command_ids.h"
#include "editor/view/quill_view.h"
#include "platform/framework/ids.h"

const CommandEntry* CQuillView::GetCommandMap() const {
    static constexpr CommandEntry map[] = {
        {ID_FILE_NEW, command<&CQuillView::OnFileNew>, nullptr},
        {ID_FILE_OPEN, command<&CQuillView::OnFileOpen>, nullptr},
        {ID_FILE_SAVE, command<&CQuillView::OnFileSave>, update<&CQuillView::OnUpdateFileSave>},
        {ID_FILE_SAVE_AS, command<&CQuillView::OnFileSaveAs>,
         update<&CQuillView::OnUpdateFileSaveAs>},
        {ID_FILE_PRINT, command<&CView::OnFilePrint>, nullptr},
        {ID_FILE_PRINT_DIRECT, command<&CView::OnFilePrint>, nullptr},
        {ID_FILE_PRINT_PREVIEW, command<&CView::OnFilePrintPreview>, nullptr},
        {ID_EDIT_COPY, command<&CQuillView::OnEditCopy>, update<&CQuillView::OnUpdateEditCopy>},
        {ID_EDIT_CUT, command<&CQuillView::OnEditCut>, update<&CQuillView::OnUpdateEditCopy>},
        {ID_EDIT_PASTE, command<&CQuillView::OnEditPaste>, update<&CQuillView::OnUpdateEditPaste>},
        {ID_EDIT_FIND, command<&CQuillView::OnEditFind>, nullptr},
        {ID_EDIT_FIND_NEXT, command<&CQuillView::OnEditFindNext>, nullptr},
        {ID_EDIT_FIND_PREVIOUS, command<&CQuillView::OnEditFindPrevious>, nullptr},
        {ID_EDIT_REPLACE, command<&CQuillView::OnEditReplace>, nullptr},
        {ID_EDIT_UNDO, command<&CQuillView::OnEditUndo>, update<&CQuillView::OnUpdateEditUndo>},
        {ID_EDIT_REDO, command<&CQuillView::OnEditRedo>, update<&CQuillView::OnUpdateEditRedo>},
        {0, nullptr, nullptr},
    };
    return map;
}
