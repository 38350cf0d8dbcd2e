#pragma once
// How a dialog's answer reaches the framework's modal dialogs without a user: the answer kinds,
// the record of every dialog shown, and the source the answers come from. The framework only
// declares the source; the test driver installs one. With none installed (a real run, or a
// test that queued nothing) every dialog in test mode is reported as unanswered and cancelled.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/types.h"

namespace afx {

// What a test answers to the next dialog.
struct DialogAnswer {
    enum Kind { Press, Choose, Cancel, Run };
    Kind kind = Cancel;
    int button = 0;               // Press: the button's id (IDOK, IDYES, 1000, ...)
    std::wstring path;            // Choose: a file dialog's path, a print dialog's PDF file
    DWORD filterIndex = 0;        // Choose in a file dialog: the type picked (1-based); 0: as shown
    int fromPage = 0, toPage = 0; // Choose in a print dialog: the page range; 0: all pages
    bool landscape = false;       // Choose in a print dialog: turn the paper sideways
    std::function<void()> whileOpen; // Run: called while the dialog is up
};

// One dialog as it was shown, and how it ended.
struct ShownDialog {
    enum Kind { Dialog, MessageBox, FileOpen, FileSave, Print, PrintSetup, PrintPreview };
    Kind kind = Dialog;
    UINT templateId = 0; // Dialog
    std::wstring caption;
    std::wstring text;         // MessageBox: the message; Dialog: its static texts, one per line;
                               // PrintPreview: "pages N"
    UINT type = 0;             // MessageBox: the MB_* type
    std::wstring detail;       // MessageBox: the paragraph under the message
    int width = 0, height = 0; // the size it opened at, in pixels (0: not known)
    // File dialogs: their settings.
    std::wstring title, initialFolder, initialName, defaultExtension;
    std::vector<std::pair<std::wstring, std::wstring>> filters; // description, pattern
    DWORD filterIndex = 0;
    DWORD flags = 0;
    DWORD maxFile = 0;
    // The outcome.
    bool answered = true; // false: no answer was queued, so it was cancelled
    std::intptr_t result = 0;
    std::wstring chosenPath; // a file dialog's path; a print dialog's printer or PDF file
};

// Where the answers come from: the next answer for the dialog opening now, if there is one.
class DialogAnswerSource {
public:
    virtual ~DialogAnswerSource() = default;
    virtual bool takeAnswer(DialogAnswer& answer) = 0;
};

// Installs the source every dialog takes its answers from (nullptr: none).
void setDialogAnswerSource(DialogAnswerSource* source);

} // namespace afx
