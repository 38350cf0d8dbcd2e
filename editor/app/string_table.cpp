// The string table: pane widths, the document template string and the program's name, then the
// framework's standard texts.

#include "editor/app/resource_ids.h"
#include "editor/app/resources.h"
#include "editor/view/edit_command_ids.h"
#include "editor/view/reopen_commands.h"
#include "platform/framework/resource_rows.h"
#include "platform/framework/standard_actions.h"

namespace {

// Line breaks split a string into fields, and empty fields count: the IDR_MAINFRAME row has seven,
// the second and third empty, so dropping a break there would shift the file filter and extension
// after it. Command rows have two, a sentence and a short name. The reopen rows take their ids by
// position, so their texts must follow the order of reopenCommands, where index 0 is code page
// 1251 and index 1 is UTF-8, the reverse of the --encoding words.
constexpr StringResource quillRows[] = {
    {ID_INDICATOR_LINE, L"Line000000 / 000000"},
    {ID_INDICATOR_STATE, L"Edit a text"},
    {ID_INDICATOR_COL, L"Col 000"},
    {ID_INDICATOR_FORMAT, L"UTF-16 LE no BOM CR LF"},
    {IDP_OLE_INIT_FAILED, afx::oleInitFailedText},
    {IDR_MAINFRAME, L"Quill\n\n\nText Files (*.txt)\n.txt\nQuill.Document\nText.Document"},
    {AFX_IDS_APP_TITLE, L"Quill"},
    {ID_EDIT_FIND_NEXT, L"Find the next match of the text last searched for\nFind Next"},
    {ID_EDIT_FIND_PREVIOUS,
     L"Find the previous match of the text last searched for\nFind Previous"},
    {ID_HELP_KEYS, L"List every key and what it does\nKeys"},
    {reopenCommands[0].id,
     L"Read the text again from its file in code page 1251\nReopen in CP1251"},
    {reopenCommands[1].id, L"Read the text again from its file in UTF-8\nReopen in UTF-8"},
    {reopenCommands[2].id, L"Read the text again from its file in KOI8-R\nReopen in KOI8-R"},
    {reopenCommands[3].id, L"Read the text again from its file in KOI8-U\nReopen in KOI8-U"},
    {reopenCommands[4].id, L"Read the text again from its file in CP866\nReopen in CP866"},
    {reopenCommands[5].id,
     L"Read the text again from its file in ISO-8859-5\nReopen in ISO-8859-5"},
    {reopenCommands[6].id,
     L"Read the text again from its file in Mac Cyrillic\nReopen in Mac Cyrillic"},
    {reopenCommands[7].id, L"Read the text again from its file in UTF-16\nReopen in UTF-16"},
};
// Joined at compile time into an array of static duration, which the span below can view for the
// whole run.
constexpr auto strings = afx::joinedRows(quillRows, afx::standardStrings);

} // namespace

extern constexpr std::span<const StringResource> quillStrings{strings};
