/*
 * Ties the save query's buttons to their handlers: Yes and Cancel run CDialog's own, No runs OnNo,
 * which ends the dialog with IDNOSAVE.
 */
#include "editor/view/save_query_dlg.h"

#include "platform/framework/ids.h"

const CRuntimeClass* CSaveQueryDlg::runtimeClass() {
    return CRuntimeClass::of<CSaveQueryDlg>("CSaveQueryDlg");
}

const CommandEntry* CSaveQueryDlg::GetCommandMap() const {
    static constexpr CommandEntry map[] = {
        {IDOK, command<&CDialog::OnOK>, nullptr},
        {IDNOSAVE, command<&CSaveQueryDlg::OnNo>, nullptr},
        {IDCANCEL, command<&CDialog::OnCancel>, nullptr},
        {0, nullptr, nullptr},
    };
    return map;
}
