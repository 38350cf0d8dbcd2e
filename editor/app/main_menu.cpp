// Menu 128, the main menu: the framework's standard one with Quill's texts for Exit, whose key
// the key table takes, and About, and Quill's own items: Redo after Undo, the find and replace
// commands at the end of Edit, the key reference before About.

#include "editor/app/resource_ids.h"
#include "editor/app/resources.h"
#include "editor/view/edit_command_ids.h"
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
constexpr MenuItemResource beforeAbout[] = {
    {MenuRow::Item, L"&Keys\tF1", ID_HELP_KEYS},
};
constexpr auto mainMenu = afx::withItemsBefore(
    afx::withItemsAfter(afx::withItemsAfter(afx::withTexts(afx::standardMainMenu, quillTexts),
                                            ID_EDIT_UNDO, afterUndo),
                        ID_EDIT_PASTE, findRows),
    ID_APP_ABOUT, beforeAbout);

constexpr MenuResource menus[] = {{IDR_MAINFRAME, mainMenu}};

} // namespace

extern constexpr std::span<const MenuResource> quillMenus{menus};
