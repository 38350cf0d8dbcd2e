// Menu 128, the main menu. Items that no handler takes are shown disabled by the framework;
// the key texts after "\t" only name the keys, which the key table and the accelerators handle.

#include "editor/app/resource_ids.h"
#include "editor/app/resources.h"
#include "platform/framework/ids.h"

namespace {

constexpr MenuItemResource mainMenu[] = {
    {MenuRow::Popup, L"&File", 0},
    {MenuRow::Item, L"&New\tCtrl+N", ID_FILE_NEW},
    {MenuRow::Item, L"&Open...\tCtrl+O", ID_FILE_OPEN},
    {MenuRow::Item, L"&Save\tCtrl+S", ID_FILE_SAVE},
    {MenuRow::Item, L"Save &As...", ID_FILE_SAVE_AS},
    {MenuRow::Separator, nullptr, 0},
    {MenuRow::Item, L"&Print...\tCtrl+P", ID_FILE_PRINT},
    {MenuRow::Item, L"Print Pre&view", ID_FILE_PRINT_PREVIEW},
    {MenuRow::Item, L"P&rint Setup...", ID_FILE_PRINT_SETUP},
    {MenuRow::Separator, nullptr, 0},
    // The framework replaces this placeholder with the recent-file list.
    {MenuRow::Item, L"Recent File", ID_FILE_MRU_FILE1, true},
    {MenuRow::Separator, nullptr, 0},
    {MenuRow::Item, L"E&xit\tCtrl+Q", ID_APP_EXIT},
    {MenuRow::EndPopup, nullptr, 0},

    {MenuRow::Popup, L"&Edit", 0},
    {MenuRow::Item, L"&Undo\tCtrl+Z", ID_EDIT_UNDO},
    {MenuRow::Separator, nullptr, 0},
    {MenuRow::Item, L"Cu&t\tCtrl+X", ID_EDIT_CUT},
    {MenuRow::Item, L"&Copy\tCtrl+C", ID_EDIT_COPY},
    {MenuRow::Item, L"&Paste\tCtrl+V", ID_EDIT_PASTE},
    {MenuRow::EndPopup, nullptr, 0},

    {MenuRow::Popup, L"&View", 0},
    {MenuRow::Item, L"&Toolbar", ID_VIEW_TOOLBAR},
    {MenuRow::Item, L"&Status Bar", ID_VIEW_STATUS_BAR},
    {MenuRow::EndPopup, nullptr, 0},

    {MenuRow::Popup, L"&Help", 0},
    {MenuRow::Item, L"&About Quill...", ID_APP_ABOUT},
    {MenuRow::EndPopup, nullptr, 0},
};

constexpr MenuResource menus[] = {{IDR_MAINFRAME, mainMenu}};

} // namespace

extern constexpr std::span<const MenuResource> quillMenus{menus};
