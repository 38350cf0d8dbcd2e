// The minimal program's resources: strings, menu, accelerators, toolbar, dialogs and icon.

#include "platform/base/messages.h"
#include "platform/framework/ids.h"
#include "platform/framework/resource_rows.h"
#include "platform/framework/resources.h"
#include "platform/framework/standard_actions.h"
#include "tests/platform/afx_minimal/minimal_images.h"
#include "tests/platform/afx_minimal/minimal_program.h"

namespace {
// Command strings have two parts split by a newline: the status bar prompt and the tooltip. String
// 128 is the document string, whose seven parts are found by position, among them the filter name,
// the extension and the registered file type; dropping a newline would shift all that follow. The
// sample "Length 000000" gives its status pane room for six digits.
constexpr StringResource strings[] = {
    {ID_INDICATOR_LENGTH, L"Length 000000"},
    {128, L"AfxMinimal\n\nAfxMinimal\nText Files (*.txt)\n.txt\nAfxMinimal.Document\nAfxMinimal "
          L"Text"},
    {AFX_IDS_APP_TITLE, L"AfxMinimal"},
    {AFX_IDS_IDLEMESSAGE, L"Ready"},
    {ID_FILE_NEW, L"Create a new document\nNew"},
    {ID_FILE_OPEN, L"Open an existing document\nOpen"},
    {ID_FILE_SAVE, L"Save the active document\nSave"},
    {ID_FILE_SAVE_AS, L"Save the active document with a new name\nSave As"},
    {ID_FILE_PRINT_SETUP, L"Change the printer and printing options\nPrint Setup"},
    {ID_FILE_PRINT, L"Print the active document\nPrint"},
    {ID_FILE_PRINT_PREVIEW, L"Display full pages\nPrint Preview"},
    {ID_FILE_MRU_FILE1, L"Open this document"},
    {ID_FILE_MRU_FILE1 + 1, L"Open this document"},
    {ID_FILE_MRU_FILE1 + 2, L"Open this document"},
    {ID_FILE_MRU_FILE1 + 3, L"Open this document"},
    {ID_APP_ABOUT, L"Display program information, version number and copyright\nAbout"},
    {ID_APP_EXIT, L"Quit the application; prompts to save documents\nExit"},
    {ID_EDIT_UNDO, L"Undo the last action\nUndo"},
    {ID_EDIT_CUT, L"Cut the selection and put it on the Clipboard\nCut"},
    {ID_EDIT_COPY, L"Copy the selection and put it on the Clipboard\nCopy"},
    {ID_EDIT_PASTE, L"Insert Clipboard contents\nPaste"},
    {ID_TOOLS_TOGGLE, L"Toggle the view's flag\nToggle"},
    {ID_INDICATOR_CAPS, L"CAP"},
    {ID_INDICATOR_NUM, L"NUM"},
    {ID_INDICATOR_SCRL, L"SCRL"},
    {ID_VIEW_TOOLBAR, L"Show or hide the toolbar\nToggle ToolBar"},
    {ID_VIEW_STATUS_BAR, L"Show or hide the status bar\nToggle StatusBar"},
};

// The menu tree is written as a flat list: a Popup row opens a menu and EndPopup closes it, so the
// two must stay paired. The text after a tab is only a label; the key itself works through the
// accelerator table, and a change to one needs the same change in the other.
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
    {MenuRow::Item, L"Recent File", ID_FILE_MRU_FILE1, true},
    {MenuRow::Separator, nullptr, 0},
    {MenuRow::Item, L"E&xit", ID_APP_EXIT},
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
    {MenuRow::Separator, nullptr, 0},
    {MenuRow::Item, L"T&oggle\tCtrl+T", ID_TOOLS_TOGGLE},
    {MenuRow::Item, L"&Probe", ID_TOOLS_PROBE},
    {MenuRow::EndPopup, nullptr, 0},
    {MenuRow::Popup, L"&Help", 0},
    {MenuRow::Item, L"&About AfxMinimal...", ID_APP_ABOUT},
    {MenuRow::EndPopup, nullptr, 0},
};
// The number must equal the one given to the document template, which finds the frame's menu by
// it.
constexpr MenuResource menus[] = {{128, mainMenu}};

// The framework's standard keys and the program's own.
constexpr AcceleratorEntry ownAccelerators[] = {
    {FVIRTKEY | FCONTROL, 'T', ID_TOOLS_TOGGLE},
};
constexpr auto mainAccelerators = afx::joinedRows(afx::standardAccelerators, ownAccelerators);
constexpr AcceleratorResource accelerators[] = {{128, mainAccelerators}};

// Buttons appear in the order of these rows, and separators carry no image. The toggle button
// borrows the About image, so the two look alike and differ only by command.
constexpr ToolbarButtonResource mainButtons[] = {
    {ID_FILE_NEW, nullptr, newImage, nullptr},       {ID_FILE_OPEN, nullptr, openImage, nullptr},
    {ID_FILE_SAVE, nullptr, saveImage, nullptr},     {ID_SEPARATOR, nullptr, nullptr, nullptr},
    {ID_EDIT_CUT, nullptr, cutImage, nullptr},       {ID_EDIT_COPY, nullptr, copyImage, nullptr},
    {ID_EDIT_PASTE, nullptr, pasteImage, nullptr},   {ID_SEPARATOR, nullptr, nullptr, nullptr},
    {ID_FILE_PRINT, nullptr, printImage, nullptr},   {ID_APP_ABOUT, nullptr, aboutImage, nullptr},
    {ID_TOOLS_TOGGLE, nullptr, aboutImage, nullptr},
};
// LoadToolBar in the frame's OnCreate asks for this number; if it is not found, the frame is not
// created.
constexpr ToolbarResource toolbars[] = {{128, 16, 15, mainButtons}};

// Positions and sizes are in dialog units, which scale with the dialog's font. The labels share
// IDC_STATIC because no code needs to find them, and the icon row ends with the number of the icon
// in the table below.
constexpr DialogControlResource aboutControls[] = {
    {ControlKind::StaticIcon, IDC_STATIC, nullptr, 14, 14, 21, 20, 0, 128},
    {ControlKind::Static, IDC_STATIC, L"AfxMinimal, Version 1.0", 42, 14, 114, 8, CS_NOPREFIX},
    {ControlKind::Static, IDC_STATIC, L"A program made of the framework's classes", 42, 26, 114, 8},
    {ControlKind::DefPushButton, IDOK, L"OK", 113, 41, 50, 14, CS_TABSTOP},
};
// IDOK and IDCANCEL close a dialog by default, while the No button has a number of its own and
// needs a handler to do so.
constexpr DialogControlResource queryControls[] = {
    {ControlKind::DefPushButton, IDOK, L"Yes", 17, 21, 30, 14, CS_TABSTOP},
    {ControlKind::PushButton, IDCANCEL, L"Cancel", 85, 21, 50, 14, CS_TABSTOP},
    {ControlKind::Static, IDC_STATIC, L"The text  have been changed, save it?", 6, 7, 125, 8},
    {ControlKind::PushButton, 1000, L"No", 51, 21, 30, 14, CS_TABSTOP},
};
// OnAppAbout opens number 100. Each dialog has to be large enough for its controls: in the About
// box the OK button ends at 113 + 50 = 163 across and 41 + 14 = 55 down, within 170 by 62.
constexpr DialogResource dialogs[] = {
    {100, L"About AfxMinimal", 0, 0, 170, 62, L"MS Shell Dlg", 8, 400, 1, aboutControls},
    {130, L"Save a text?", 10, 10, 142, 42, L"Microsoft Sans Serif", 10, 400, 204, queryControls},
};

// One icon is offered in three sizes, so that a size close to the one needed can be picked instead
// of scaling a single image.
constexpr IconImageResource iconImages[] = {
    {48, icon48Image}, {32, icon32Image}, {16, icon16Image}};
// The document template and the About box both refer to the icon by this number.
constexpr IconResource icons[] = {{128, iconImages}};

// The About box has its version as fixed text in its own table, so a new version number has to be
// entered in both places.
constexpr VersionResource version = {L"1.0.0.1",    L"1.0.0.1",
                                     L"AfxMinimal", L"A program made of the framework's classes",
                                     L"AfxMinimal", L"afx_minimal_program"};
} // namespace

// The tables have static storage and stay valid for the whole run, as does the version block
// passed by address. The order of the arguments is fixed by the resource set, and the call must
// come before the first lookup, which is why InitInstance begins with it.
void installMinimalResources() {
    AfxSetResources({strings, menus, accelerators, toolbars, dialogs, icons, &version});
}
