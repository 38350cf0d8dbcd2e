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

#include <functional>
#include <string>
#include <vector>

#include "platform/framework/dialog_answers.h"

class TestDialogs {
public:
    using Shown = afx::ShownDialog;

    static void press(int buttonId);
    static void choose(const std::wstring& path);
    // A file dialog: the path, with the file type of that index (1-based) picked.
    static void chooseOfType(const std::wstring& path, DWORD filterIndex);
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
