// The string table: pane widths, the document template string, the command prompts (status-bar
// text, then "\n" and the tooltip) and the framework's standard texts.

#include "editor/app/resource_ids.h"
#include "editor/app/resources.h"
#include "platform/framework/ids.h"

namespace {

// Pairs numeric ids with constant wide strings; resource_set.cpp puts the table in the set that
// the CQuillApp constructor hands to the framework. A pane's text is a measure as well as a
// string: "Line000000 / 000000" reserves room for two six-digit numbers, so shortening it narrows
// the pane. In the IDR_MAINFRAME string the position between line breaks gives each field its
// meaning. "Quill" is followed by two empty fields, which must stay so that the filter name
// remains fourth and ".txt" fifth. A command's prompt splits at its line break, and text without
// one, such as the recent-file rows, carries no tooltip part.
constexpr StringResource strings[] = {
    {ID_INDICATOR_LINE, L"Line000000 / 000000"},
    {ID_INDICATOR_STATE, L"Edit a text"},
    {ID_INDICATOR_COL, L"Col 000"},
    {IDP_OLE_INIT_FAILED,
     L"OLE initialization failed.  Make sure that the OLE libraries are the correct version."},
    {IDR_MAINFRAME, L"Quill\n\n\nText Files (*.txt)\n.txt\nQuill.Document\nText.Document"},
    {AFX_IDS_APP_TITLE, L"Quill"},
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

} // namespace

// A constexpr variable at namespace scope has internal linkage by default; extern, matching the
// declaration in resources.h, lets resource_set.cpp link to this one while the array itself stays
// private to the file. The span owns nothing and points at the array, which lives as long as the
// program. Its length comes from the array's type, so a new row needs no count changed elsewhere.
// Being constant-initialized, it is ready even when quillResources() is called from a constructor
// that runs before main.
extern constexpr std::span<const StringResource> quillStrings{strings};
