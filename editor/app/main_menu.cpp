// Menu 128, the main menu: the framework's standard one with Quill's texts for Exit, whose key
// the key table takes, and About, and Quill's own items: Reopen with Encoding after Save As,
// Redo after Undo, the find and replace commands at the end of Edit, the key reference before
// About.

#include "editor/app/resource_ids.h"
#include "editor/app/resources.h"
#include "editor/view/edit_command_ids.h"
#include "editor/view/reopen_commands.h"
#include "platform/framework/ids.h"
#include "platform/framework/resource_rows.h"
#include "platform/framework/standard_actions.h"

namespace {

constexpr StringResource quillTexts[] = {
    {ID_APP_EXIT, L"E&xit\tCtrl+Q"},
    {ID_APP_ABOUT, L"&About Quill..."},
};
constexpr MenuItemResource afterUndo[] = {
    {MenuRow::Item, L"&Redo\tCtrl+Y", ID_EDIT_REDO},
};
constexpr MenuItemResource findRows[] = {
    {MenuRow::Separator, nullptr, 0},
    {MenuRow::Item, L"&Find...\tCtrl+F", ID_EDIT_FIND},
    {MenuRow::Item, L"Find &Next\tF3", ID_EDIT_FIND_NEXT},
    {MenuRow::Item, L"Find &Previous\tShift+F3", ID_EDIT_FIND_PREVIOUS},
    {MenuRow::Item, L"R&eplace...\tCtrl+H", ID_EDIT_REPLACE},
};
// File > Reopen with Encoding, after Save As: an item for each of reopenCommands, in its order.
constexpr MenuItemResource afterSaveAs[] = {
    {MenuRow::Popup, L"Reopen with &Encoding", 0},
    {MenuRow::Item, reopenCommands[0].menuText, reopenCommands[0].id},
    {MenuRow::Item, reopenCommands[1].menuText, reopenCommands[1].id},
    {MenuRow::Item, reopenCommands[2].menuText, reopenCommands[2].id},
    {MenuRow::Item, reopenCommands[3].menuText, reopenCommands[3].id},
    {MenuRow::Item, reopenCommands[4].menuText, reopenCommands[4].id},
    {MenuRow::Item, reopenCommands[5].menuText, reopenCommands[5].id},
    {MenuRow::Item, reopenCommands[6].menuText, reopenCommands[6].id},
    {MenuRow::Item, reopenCommands[7].menuText, reopenCommands[7].id},
    {MenuRow::EndPopup, nullptr, 0},
};
static_assert(std::size(afterSaveAs) == std::size(reopenCommands) + 2);
constexpr MenuItemResource beforeAbout[] = {
    {MenuRow::Item, L"&Keys\tF1", ID_HELP_KEYS},
};
constexpr auto mainMenu = afx::withItemsAfter(
    afx::withItemsBefore(
        afx::withItemsAfter(afx::withItemsAfter(afx::withTexts(afx::standardMainMenu, quillTexts),
                                                ID_EDIT_UNDO, afterUndo),
                            ID_EDIT_PASTE, findRows),
        ID_APP_ABOUT, beforeAbout),
    ID_FILE_SAVE_AS, afterSaveAs);

constexpr MenuResource menus[] = {{IDR_MAINFRAME, mainMenu}};

} // namespace

extern constexpr std::span<const MenuResource> quillMenus{menus};
