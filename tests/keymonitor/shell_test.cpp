// Moth's skeleton as the user meets it: the menu, the About box and printing.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "moth_fixture.h"
#include "platform/framework/frame.h"
#include "platform/framework/ids.h"
#include "platform/testing/dialogs.h"
#include "platform/testing/harness.h"

namespace {

namespace fs = std::filesystem;

// Checks the menus and the About box through the real frame, with the dialogs answered by a queue.
// A test queues its answers first and then chooses the menu item; the teardown fails the test if a
// dialog was left without an answer. The printing tests build on this fixture and add a PDF file
// that they read back as text.
class Shell : public MothTest {
protected:
    void SetUp() override {
        MothTest::SetUp();
        TestDialogs::reset();
    }
    void TearDown() override {
        // Has to come before the reset, which clears the record it reads.
        EXPECT_TRUE(TestDialogs::allAnswered());
        TestDialogs::reset();
        MothTest::TearDown();
    }
    CFrameWnd* frame() { return static_cast<CFrameWnd*>(app->m_pMainWnd); }
};

TEST_F(Shell, MenusHoldTheFrameworkItemsWithMothsOwnExitAndAbout) {
    // Other tests opened files: the list is kept between runs of the program.
    const std::vector<CString> recent = app->recentFiles();
    // The loop walks a copy, so removing entries from the application's list does not disturb it.
    for (const CString& path : recent)
        app->removeRecentFile(path.c_str());
    // A "-" stands for a separator. "Recent File" is the placeholder row shown while the list is
    // empty, hence the removals above.
    EXPECT_EQ(
        menuItemTexts(frame(), 0),
        (std::vector<std::wstring>{L"&New\tCtrl+N", L"&Open...\tCtrl+O", L"&Save\tCtrl+S",
                                   L"Save &As...", L"-", L"&Print...\tCtrl+P", L"Print Pre&view",
                                   L"P&rint Setup...", L"-", L"Recent File", L"-", L"E&xit"}));
    EXPECT_EQ(menuItemTexts(frame(), 3), std::vector<std::wstring>{L"&About Moth..."});
    EXPECT_FALSE(menuItemState(frame(), ID_FILE_MRU_FILE1).enabled) << "no recent file yet";
    EXPECT_TRUE(menuItemState(frame(), ID_FILE_SAVE).enabled);
    for (UINT id : {ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE})
        EXPECT_FALSE(menuItemState(frame(), id).enabled) << id;
}

TEST_F(Shell, AboutBoxNamesMothAndItsVersion) {
    TestDialogs::press(IDOK);
    ASSERT_TRUE(chooseMenuItem(frame(), ID_APP_ABOUT));
    settle();
    const TestDialogs::Shown about = TestDialogs::last();
    EXPECT_EQ(about.kind, TestDialogs::Shown::Dialog);
    EXPECT_EQ(about.templateId, 100u);
    EXPECT_EQ(about.caption, L"About Moth");
    // Compares the first line alone; if the text had no line end, substr would take all of it.
    EXPECT_EQ(about.text.substr(0, about.text.find(L'\n')), L"Moth, Version 1.0");
    EXPECT_EQ(about.result, IDOK);
}

// The pre-translation still records the About box's keys (Moth shows what the application
// saw), but nothing acts behind the box: no accelerator's command, no key for the view.
TEST_F(Shell, KeysInsideTheAboutBoxArePreTranslatedAndActOnlyOnTheBox) {
    // The keys are sent while the box is open, before the queued OK closes it.
    TestDialogs::whileOpen([] {
        for (const char* k : {"Ctrl+n", "Ctrl+o", "Ctrl+s", "Ctrl+p", "q"})
            TestDriver::key(k);
    });
    TestDialogs::press(IDOK);
    ASSERT_TRUE(chooseMenuItem(frame(), ID_APP_ABOUT));
    settle();
    // "q" is the last key sent, and a letter's virtual key code is its capital, 0x51, even without
    // Shift.
    EXPECT_EQ(view->preWParam, UINT('Q'));
    EXPECT_EQ(view->keyCode, 0u) << "the key went to the dialog, not the view";
    // The one dialog is the About box itself. Ctrl+o, Ctrl+s or Ctrl+p acting behind it would have
    // opened another.
    EXPECT_EQ(TestDialogs::shownCount(), 1u) << "a command ran behind the About box";
    EXPECT_EQ(TestDialogs::last().result, IDOK);
}

class Printing : public Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        // The shell's exit status tells whether the tool is found. A skip here leaves out the
        // test's body, but TearDown still runs, with pdf empty.
        if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        pdf = fs::temp_directory_path() /
              ("moth-print-" +
               std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".pdf");
        // With an old file gone, finding one after printing proves that this run wrote it.
        fs::remove(pdf);
    }
    void TearDown() override {
        fs::remove(pdf);
        Shell::TearDown();
    }
    // The final "-" sends the text to standard output, read here through a pipe. If the pipe
    // cannot be opened the result is empty, and the caller's searches fail.
    std::string printedText() {
        std::string text;
        const std::string command = "pdftotext -layout '" + pdf.string() + "' -";
        if (FILE* in = popen(command.c_str(), "r")) {
            char buffer[512];
            // A line longer than 511 characters arrives in pieces, which the appending joins
            // again.
            while (std::fgets(buffer, sizeof buffer, in))
                text += buffer;
            pclose(in);
        }
        return text;
    }
    fs::path pdf;
};

TEST_F(Printing, PrintDrawsTheMonitorsLinesOnThePage) {
    press("a");
    // Answers the print dialog with a file, so the page goes to the PDF.
    TestDialogs::choose(pdf.wstring());
    ASSERT_TRUE(chooseMenuItem(frame(), ID_FILE_PRINT));
    settle();
    ASSERT_TRUE(fs::exists(pdf));
    const std::string text = printedText();
    // For "a" the character is 0x61 and the key code 0x41; without Alt the system character stays
    // 0x0, and 0x100 is the key-down message.
    for (const char* line : {"OnChar: nChar=0x61", "OnKeyDown: nChar=0x41", "OnSysChar: nChar=0x0",
                             "PreTranslateMessage: message=0x100"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " not in:\n" << text;
}

TEST_F(Printing, PreviewShowsOnePage) {
    // Queued in advance to close the preview, which would otherwise wait for the user.
    TestDialogs::cancel();
    ASSERT_TRUE(chooseMenuItem(frame(), ID_FILE_PRINT_PREVIEW));
    settle();
    EXPECT_EQ(TestDialogs::last().kind, TestDialogs::Shown::PrintPreview);
    EXPECT_EQ(TestDialogs::last().text, L"pages 1");
}

} // namespace
