#pragma once
// The framework's standard actions, as every program of it has them: the main menu's File, Edit,
// View and Help items with their command ids and key texts, their accelerators, the toolbar's
// buttons, the prompts of the standard commands, and the About box's layout. A program takes
// these rows and gives only its own texts and rows (resource_rows.h puts them together).

#include <array>

#include "platform/base/messages.h"
#include "platform/drawing/gdi.h"
#include "platform/framework/ids.h"
#include "platform/framework/resources.h"

namespace afx {

// The main menu. Items that no handler takes are shown disabled; the key texts after "\t" only
// name the keys, which the accelerators (or a program's own key handling) take.
inline constexpr MenuItemResource standardMainMenu[] = {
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
    {MenuRow::EndPopup, nullptr, 0},

    {MenuRow::Popup, L"&Help", 0},
    {MenuRow::Item, L"&About...", ID_APP_ABOUT},
    {MenuRow::EndPopup, nullptr, 0},
};

// The standard commands' keys, the classic ones beside the letters.
inline constexpr AcceleratorEntry standardAccelerators[] = {
    {FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW},
    {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},
    {FVIRTKEY | FCONTROL, 'S', ID_FILE_SAVE},
    {FVIRTKEY | FCONTROL, 'P', ID_FILE_PRINT},
    {FVIRTKEY | FCONTROL, 'Z', ID_EDIT_UNDO},
    {FVIRTKEY | FCONTROL, 'X', ID_EDIT_CUT},
    {FVIRTKEY | FCONTROL, 'C', ID_EDIT_COPY},
    {FVIRTKEY | FCONTROL, 'V', ID_EDIT_PASTE},
    {FVIRTKEY | FALT, VK_BACK, ID_EDIT_UNDO},
    {FVIRTKEY | FSHIFT, VK_DELETE, ID_EDIT_CUT},
    {FVIRTKEY | FCONTROL, VK_INSERT, ID_EDIT_COPY},
    {FVIRTKEY | FSHIFT, VK_INSERT, ID_EDIT_PASTE},
    {FVIRTKEY, VK_F6, ID_NEXT_PANE},
    {FVIRTKEY | FSHIFT, VK_F6, ID_PREV_PANE},
};

// The toolbar's buttons are 16 x 15 pixels; their rows, with the program's images, are made at
// build time (program_images.h).
inline constexpr int standardButtonWidth = 16, standardButtonHeight = 15;

// The idle text, the standard commands' prompts (status-bar text, then "\n" and the tooltip) and
// the panes' and the system menu's texts.
inline constexpr StringResource standardStrings[] = {
    {AFX_IDS_IDLEMESSAGE, L"Ready"},
    {ID_FILE_NEW, L"Create a new document\nNew"},
    {ID_FILE_OPEN, L"Open an existing document\nOpen"},
    {ID_FILE_CLOSE, L"Close the active document\nClose"},
    {ID_FILE_SAVE, L"Save the active document\nSave"},
    {ID_FILE_SAVE_AS, L"Save the active document with a new name\nSave As"},
    {ID_FILE_PAGE_SETUP, L"Change the printing options\nPage Setup"},
    {ID_FILE_PRINT_SETUP, L"Change the printer and printing options\nPrint Setup"},
    {ID_FILE_PRINT, L"Print the active document\nPrint"},
    {ID_FILE_PRINT_PREVIEW, L"Display full pages\nPrint Preview"},
    {ID_FILE_MRU_FILE1, L"Open this document"},
    {ID_FILE_MRU_FILE1 + 1, L"Open this document"},
    {ID_FILE_MRU_FILE1 + 2, L"Open this document"},
    {ID_FILE_MRU_FILE1 + 3, L"Open this document"},
    {ID_FILE_MRU_FILE1 + 4, L"Open this document"},
    {ID_FILE_MRU_FILE1 + 5, L"Open this document"},
    {ID_FILE_MRU_FILE1 + 6, L"Open this document"},
    {ID_FILE_MRU_FILE1 + 7, L"Open this document"},
    {ID_FILE_MRU_FILE1 + 8, L"Open this document"},
    {ID_FILE_MRU_FILE1 + 9, L"Open this document"},
    {ID_FILE_MRU_FILE1 + 10, L"Open this document"},
    {ID_FILE_MRU_FILE1 + 11, L"Open this document"},
    {ID_FILE_MRU_FILE1 + 12, L"Open this document"},
    {ID_FILE_MRU_FILE1 + 13, L"Open this document"},
    {ID_FILE_MRU_FILE1 + 14, L"Open this document"},
    {ID_FILE_MRU_LAST, L"Open this document"},
    {ID_EDIT_CLEAR, L"Erase the selection\nErase"},
    {ID_EDIT_CLEAR_ALL, L"Erase everything\nErase All"},
    {ID_EDIT_COPY, L"Copy the selection and put it on the Clipboard\nCopy"},
    {ID_EDIT_CUT, L"Cut the selection and put it on the Clipboard\nCut"},
    {ID_EDIT_FIND, L"Find the specified text\nFind"},
    {ID_EDIT_PASTE, L"Insert Clipboard contents\nPaste"},
    {ID_EDIT_REPEAT, L"Repeat the last action\nRepeat"},
    {ID_EDIT_REPLACE, L"Replace specific text with different text\nReplace"},
    {ID_EDIT_SELECT_ALL, L"Select the entire document\nSelect All"},
    {ID_EDIT_UNDO, L"Undo the last action\nUndo"},
    {ID_EDIT_REDO, L"Redo the previously undone action\nRedo"},
    {ID_WINDOW_SPLIT, L"Split the active window into panes\nSplit"},
    {ID_APP_ABOUT, L"Display program information, version number and copyright\nAbout"},
    {ID_APP_EXIT, L"Quit the application; prompts to save documents\nExit"},
    {ID_NEXT_PANE, L"Switch to the next window pane\nNext Pane"},
    {ID_PREV_PANE, L"Switch back to the previous window pane\nPrevious Pane"},
    {ID_INDICATOR_EXT, L"EXT"},
    {ID_INDICATOR_CAPS, L"CAP"},
    {ID_INDICATOR_NUM, L"NUM"},
    {ID_INDICATOR_SCRL, L"SCRL"},
    {ID_INDICATOR_OVR, L"OVR"},
    {ID_INDICATOR_REC, L"REC"},
    {ID_VIEW_TOOLBAR, L"Show or hide the toolbar\nToggle ToolBar"},
    // The system menu's prompts.
    {61184, L"Change the window size"},
    {61185, L"Change the window position"},
    {61186, L"Reduce the window to an icon"},
    {61187, L"Enlarge the window to full size"},
    {61188, L"Switch to the next document window"},
    {61189, L"Switch to the previous document window"},
    {61190, L"Close the active window and prompts to save the documents"},
    {61202, L"Restore the window to normal size"},
    {61203, L"Activate Task List"},
    {61445, L"Close print preview mode\nCancel Preview"},
};

// The text of the message a program shows when its start-up finds no OLE.
inline constexpr const wchar_t* oleInitFailedText =
    L"OLE initialization failed.  Make sure that the OLE libraries are the correct version.";

// The About box: the program's icon, its name and version, a line on what it is, and OK.
constexpr std::array<DialogControlResource, 4>
aboutBoxControls(UINT iconId, const wchar_t* nameAndVersion, const wchar_t* description) {
    return {{
        {ControlKind::StaticIcon, IDC_STATIC, nullptr, 14, 14, 21, 20, 0, iconId},
        {ControlKind::Static, IDC_STATIC, nameAndVersion, 42, 14, 114, 8, CS_NOPREFIX},
        {ControlKind::Static, IDC_STATIC, description, 42, 26, 114, 8},
        {ControlKind::DefPushButton, IDOK, L"OK", 113, 41, 50, 14, CS_TABSTOP},
    }};
}
constexpr DialogResource aboutBox(UINT id, const wchar_t* caption,
                                  std::span<const DialogControlResource> controls) {
    return {id, caption, 0, 0, 170, 62, L"MS Shell Dlg", 8, FW_NORMAL, DEFAULT_CHARSET, controls};
}

} // namespace afx
