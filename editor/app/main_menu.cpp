// Menu 128, the main menu: the framework's standard one with Quill's texts for Exit, whose key
// the key table takes, and About, and Redo after Undo.

#include "editor/app/resource_ids.h"
#include "editor/app/resources.h"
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
constexpr auto mainMenu =
    afx::withItemsAfter(afx::withTexts(afx::standardMainMenu, quillTexts), ID_EDIT_UNDO, afterUndo);

constexpr MenuResource menus[] = {{IDR_MAINFRAME, mainMenu}};

} // namespace

extern constexpr std::span<const MenuResource> quillMenus{menus};
