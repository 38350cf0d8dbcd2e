// The string table: pane widths, the document template string and the program's name, then the
// framework's standard texts.

#include "editor/app/resource_ids.h"
#include "editor/app/resources.h"
#include "editor/view/edit_command_ids.h"
#include "platform/framework/resource_rows.h"
#include "platform/framework/standard_actions.h"

namespace {

constexpr StringResource quillRows[] = {
    {ID_INDICATOR_LINE, L"Line000000 / 000000"},
    {ID_INDICATOR_STATE, L"Edit a text"},
    {ID_INDICATOR_COL, L"Col 000"},
    {ID_INDICATOR_FORMAT, L"UTF-8 BOM CR LF"},
    {IDP_OLE_INIT_FAILED, afx::oleInitFailedText},
    {IDR_MAINFRAME, L"Quill\n\n\nText Files (*.txt)\n.txt\nQuill.Document\nText.Document"},
    {AFX_IDS_APP_TITLE, L"Quill"},
    {ID_EDIT_FIND_NEXT, L"Find the next match of the text last searched for\nFind Next"},
    {ID_EDIT_FIND_PREVIOUS,
     L"Find the previous match of the text last searched for\nFind Previous"},
    {ID_HELP_KEYS, L"List every key and what it does\nKeys"},
};
constexpr auto strings = afx::joinedRows(quillRows, afx::standardStrings);

} // namespace

extern constexpr std::span<const StringResource> quillStrings{strings};
