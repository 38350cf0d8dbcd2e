// Dialog template 130: the save query.

#include "editor/view/save_query_dlg.h"
#include "platform/framework/ids.h"
#include "platform/framework/resources.h"

namespace {
// Listed in the order they are seen, which is the order Tab and the arrow keys follow: the
// question, then the buttons from left to right.
constexpr DialogControlResource saveQueryControls[] = {
    {ControlKind::Static, IDC_STATIC, L"The text  have been changed, save it?", 6, 7, 125, 8},
    {ControlKind::DefPushButton, IDOK, L"Yes", 17, 21, 30, 14, CS_TABSTOP},
    {ControlKind::PushButton, CSaveQueryDlg::IDNOSAVE, L"No", 51, 21, 30, 14, CS_TABSTOP},
    {ControlKind::PushButton, IDCANCEL, L"Cancel", 85, 21, 50, 14, CS_TABSTOP},
};
} // namespace

// Character set 204 is Cyrillic: the text's code page.
constinit const DialogResource saveQueryTemplate{
    CSaveQueryDlg::IDD, L"Save a text?", 10, 10, 142, 42, L"Microsoft Sans Serif", 10, 400, 204,
    saveQueryControls,
};
