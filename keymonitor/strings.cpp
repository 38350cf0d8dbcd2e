// The string table: the program's own texts, the menu items' prompts (status-bar text, then
// "\n" and the tooltip) and the framework's standard texts.

#include "keymonitor/resources.h"

namespace {

// Holds the texts that are looked up by number. The ids are literals, so they have to match the
// constants used elsewhere: 100 is IDP_OLE_INIT_FAILED, shown by InitInstance, and 128 is
// IDR_MAINFRAME, given to the document template. The template string is split at "\n" and position
// decides the meaning, so an empty field keeps its separator: seven fields, six separators. The
// sixteen ids from 57616 to 57631 share the recent-file prompt, though Moth asks for only four
// such files. The texts of 59137 to 59139 belong to the three lock-key panes of the status bar.
constexpr StringResource strings[] = {
    {100, L"OLE initialization failed.  Make sure that the OLE libraries are the correct "
          L"version."},
    // Window title, document name, file-new name, filter name, filter extension, registry
    // file type id and name.
    {128, L"Moth\n\nMoth\n\n\nMoth.Document\nMoth.Document"},
    {57344, L"Moth"},
    {57345, L"Ready"},
    {57600, L"Create a new document\nNew"},
    {57601, L"Open an existing document\nOpen"},
    {57602, L"Close the active document\nClose"},
    {57603, L"Save the active document\nSave"},
    {57604, L"Save the active document with a new name\nSave As"},
    {57605, L"Change the printing options\nPage Setup"},
    {57606, L"Change the printer and printing options\nPrint Setup"},
    {57607, L"Print the active document\nPrint"},
    {57609, L"Display full pages\nPrint Preview"},
    {57616, L"Open this document"},
    {57617, L"Open this document"},
    {57618, L"Open this document"},
    {57619, L"Open this document"},
    {57620, L"Open this document"},
    {57621, L"Open this document"},
    {57622, L"Open this document"},
    {57623, L"Open this document"},
    {57624, L"Open this document"},
    {57625, L"Open this document"},
    {57626, L"Open this document"},
    {57627, L"Open this document"},
    {57628, L"Open this document"},
    {57629, L"Open this document"},
    {57630, L"Open this document"},
    {57631, L"Open this document"},
    {57632, L"Erase the selection\nErase"},
    {57633, L"Erase everything\nErase All"},
    {57634, L"Copy the selection and put it on the Clipboard\nCopy"},
    {57635, L"Cut the selection and put it on the Clipboard\nCut"},
    {57636, L"Find the specified text\nFind"},
    {57637, L"Insert Clipboard contents\nPaste"},
    {57640, L"Repeat the last action\nRepeat"},
    {57641, L"Replace specific text with different text\nReplace"},
    {57642, L"Select the entire document\nSelect All"},
    {57643, L"Undo the last action\nUndo"},
    {57644, L"Redo the previously undone action\nRedo"},
    {57653, L"Split the active window into panes\nSplit"},
    {57664, L"Display program information, version number and copyright\nAbout"},
    {57665, L"Quit the application; prompts to save documents\nExit"},
    {57680, L"Switch to the next window pane\nNext Pane"},
    {57681, L"Switch back to the previous window pane\nPrevious Pane"},
    {59136, L"EXT"},
    {59137, L"CAP"},
    {59138, L"NUM"},
    {59139, L"SCRL"},
    {59140, L"OVR"},
    {59141, L"REC"},
    {59392, L"Show or hide the toolbar\nToggle ToolBar"},
    {59393, L"Show or hide the status bar\nToggle StatusBar"},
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

// The span points into the static table above, so it stays valid for the whole run and the caller
// has nothing to free. Its length comes from the array, so a new row needs no count changed
// elsewhere. mothResources() puts it into the set that the application's constructor installs.
std::span<const StringResource> mothStrings() {
    return strings;
}
