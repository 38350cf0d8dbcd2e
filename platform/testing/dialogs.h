#pragma once
// Answering the framework's modal dialogs in tests. Each dialog, message box, file dialog, print
// dialog or print preview that opens takes the next queued answer, applied from inside its
// modal loop; a dialog with no answer left is recorded as unanswered, reported on the standard
// error and cancelled, so a test never hangs. Every one shown is recorded.
//
//   TestDialogs::press(IDYES);                       // the next one: press its Yes button
//   TestDialogs::choose(L"/tmp/x/a.txt");            // a file dialog: pick this path
//   TestDialogs::choosePages(L"/tmp/x/a.pdf", 2, 3); // a print dialog: pages 2 to 3 to a PDF
//   TestDialogs::whileOpen([] { TestDriver::key("Return"); });   // then the next answer
//   TestDialogs::cancel();                           // Escape / the Cancel button
//
// Answers apply in order, to whichever dialog is innermost when it opens. After a whileOpen
// function returns, a dialog still open takes the next answer.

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
    int button = 0;                  // Press: the button's id (IDOK, IDYES, 1000, ...)
    std::wstring path;               // Choose: a file dialog's path, a print dialog's PDF file
    int fromPage = 0, toPage = 0;    // Choose in a print dialog: the page range; 0: all pages
    bool landscape = false;          // Choose in a print dialog: turn the paper sideways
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

} // namespace afx

class TestDialogs {
public:
    using Shown = afx::ShownDialog;

    static void press(int buttonId);
    static void choose(const std::wstring& path);
    // A print dialog: print pages fromPage to toPage into the PDF file at path.
    static void choosePages(const std::wstring& path, int fromPage, int toPage);
    // Print Setup or a print dialog: the PDF file at path, the paper turned sideways.
    static void chooseLandscape(const std::wstring& path);
    static void cancel();
    static void whileOpen(std::function<void()> insideLoop);

    // Every dialog shown since the last reset, in the order they opened.
    static std::vector<Shown> shown();
    static std::size_t shownCount();
    // The last one shown (the default record when none was).
    static Shown last();
    // Answers not taken yet.
    static std::size_t pending();
    // True when every dialog since the last reset had an answer.
    static bool allAnswered();
    // Forgets the queue, the record and what Print Setup chose.
    static void reset();
    // Forgets the record only (answers queued for what comes next stay).
    static void forgetShown();
};
