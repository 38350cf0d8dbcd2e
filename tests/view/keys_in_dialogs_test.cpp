// While one of the program's own dialogs is open, its keys are the dialog's: Enter presses the
// default button, Tab and the arrows move between the buttons, Escape cancels, and no key of
// the editor's table (nor an accelerator) acts on the text behind it.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <vector>

#include "editor/app/resource_ids.h"
#include "platform/framework/app.h"
#include "tests/app/quill_fixture.h"
#include "tests/platform/base/file_test_support.h"

namespace {

// The keys pressed inside, the last of which ends the dialog, and the result each dialog
// gives: the save query (Yes 1, No 1000, Cancel 2, in the order they are seen and Tab goes), the
// About box (OK only) and a message box with an OK button.
struct DialogKeysCase {
    std::vector<const char*> keys;
    std::intptr_t query, about, message;
};

void PrintTo(const DialogKeysCase& c, std::ostream* os) {
    for (const char* k : c.keys)
        *os << k << " ";
}

const DialogKeysCase dialogKeysCases[] = {
    {{"Return"}, 1, IDOK, IDOK},
    {{"KP_Enter"}, 1, IDOK, IDOK},
    {{"space"}, 1, IDOK, IDOK},
    {{"Escape"}, IDCANCEL, IDCANCEL, IDOK},
    {{"Tab", "Return"}, 1000, IDOK, IDOK},
    {{"Tab", "Tab", "Return"}, IDCANCEL, IDOK, IDOK},
    {{"Tab", "Tab", "space"}, IDCANCEL, IDOK, IDOK},
    {{"Tab", "Tab", "Tab", "Return"}, 1, IDOK, IDOK},
    {{"Shift+Tab", "Return"}, IDCANCEL, IDOK, IDOK},
    {{"Shift+Tab", "Shift+Tab", "Return"}, 1000, IDOK, IDOK},
    {{"Tab", "Shift+Tab", "Return"}, 1, IDOK, IDOK},
    {{"Right", "Return"}, 1000, IDOK, IDOK},
    {{"Right", "Right", "space"}, IDCANCEL, IDOK, IDOK},
    {{"Right", "Right", "Right", "Return"}, 1, IDOK, IDOK},
    {{"Down", "Return"}, 1000, IDOK, IDOK},
    {{"Down", "Down", "Return"}, IDCANCEL, IDOK, IDOK},
    {{"KP_Down", "space"}, 1000, IDOK, IDOK},
    {{"Left", "Return"}, IDCANCEL, IDOK, IDOK},
    {{"Left", "Left", "Return"}, 1000, IDOK, IDOK},
    {{"Up", "Return"}, IDCANCEL, IDOK, IDOK},
    {{"Up", "Up", "space"}, 1000, IDOK, IDOK},
    {{"Down", "Down", "Up", "Return"}, 1000, IDOK, IDOK},
    {{"Right", "Left", "Return"}, 1, IDOK, IDOK},
    // Keys of the table that edit or move the caret, and letters: nothing happens.
    {{"BackSpace", "Delete", "Shift+Delete", "Insert", "Shift+Insert", "x", "y", "Ctrl+k", "Ctrl+l",
      "Ctrl+Tab", "Home", "End", "Prior", "Next", "Ctrl+Home", "Ctrl+End", "Escape"},
     IDCANCEL,
     IDCANCEL,
     IDOK},
    // The table's file commands and the accelerators: no command runs behind the dialog.
    {{"Ctrl+s", "Ctrl+Shift+s", "Ctrl+n", "Ctrl+q", "Ctrl+o", "Ctrl+p", "Escape"},
     IDCANCEL,
     IDCANCEL,
     IDOK},
};

class KeysInADialog : public EditorTest, public ::testing::WithParamInterface<DialogKeysCase> {
protected:
    static constexpr const char* before = "ab|cd\nef\n";

    void SetUp() override {
        EditorTest::SetUp();
        TestDriver::setNumLock(false);
        writeBytes(file, "old\r\n");
        document()->splitPath(widePath(file).c_str());
        setText(before);
    }

    // Presses the case's keys inside the dialog; after each one the text, the caret, the
    // flags and the file are as they were, and no other dialog opened.
    void pressInside(bool changed) {
        TestDialogs::whileOpen([this, changed] {
            for (const char* k : GetParam().keys) {
                TestDriver::key(k);
                EXPECT_EQ(text(), before) << "after " << k;
                EXPECT_EQ(document()->textChanged, changed) << "after " << k;
                EXPECT_FALSE(document()->textSaved) << "after " << k;
                EXPECT_EQ(readBytes(file), "old\r\n") << "after " << k;
                EXPECT_EQ(TestDialogs::shownCount(), 1u) << "after " << k;
            }
        });
    }

    // The panes tell the caret and the state as they are.
    void expectTruePanes() {
        EXPECT_EQ(pane(ID_INDICATOR_LINE), L"Line 1 / 2");
        EXPECT_EQ(pane(ID_INDICATOR_COL), L"Col 3");
        EXPECT_EQ(pane(ID_INDICATOR_STATE), document()->textChanged ? L"Changed" : L"");
    }

    ScratchFolder folder;
    const std::filesystem::path file = folder / "a.txt";
};

TEST_P(KeysInADialog, WorkTheSaveQueryAndNeverTheTextBehindIt) {
    document()->textEdited();
    expectTruePanes();
    pressInside(true);
    key("Ctrl+n"); // New asks first
    ASSERT_EQ(TestDialogs::shownCount(), 1u);
    EXPECT_EQ(TestDialogs::last().templateId, 130u);
    const std::intptr_t result = TestDialogs::last().result;
    EXPECT_EQ(result, GetParam().query);
    // Yes saved the text exactly as it was; only Cancel keeps it on screen.
    EXPECT_EQ(readBytes(file), result == 1 ? "abcd\r\nef\r\n" : "old\r\n");
    if (result == IDCANCEL) {
        EXPECT_EQ(text(), before);
        EXPECT_TRUE(document()->textChanged);
        expectTruePanes();
    } else {
        EXPECT_EQ(text(), "|");
    }
    EXPECT_TRUE(frameOpen());
}

TEST_P(KeysInADialog, WorkTheAboutBoxAndNeverTheTextBehindIt) {
    document()->changesDropped();
    pressInside(false);
    app->OnAppAbout();
    TestDriver::pump();
    ASSERT_EQ(TestDialogs::shownCount(), 1u);
    EXPECT_EQ(TestDialogs::last().templateId, IDD_ABOUTBOX);
    EXPECT_EQ(TestDialogs::last().result, GetParam().about);
    EXPECT_EQ(text(), before);
    EXPECT_FALSE(document()->textChanged);
    EXPECT_EQ(readBytes(file), "old\r\n");
    expectTruePanes();
    EXPECT_TRUE(frameOpen());
}

TEST_P(KeysInADialog, WorkAMessageBoxAndNeverTheTextBehindIt) {
    document()->textEdited();
    pressInside(true);
    const int result = AfxMessageBox(L"Could not save a text.");
    TestDriver::pump();
    ASSERT_EQ(TestDialogs::shownCount(), 1u);
    EXPECT_EQ(result, GetParam().message);
    EXPECT_EQ(text(), before);
    expectTruePanes();
}

INSTANTIATE_TEST_SUITE_P(Table, KeysInADialog, ::testing::ValuesIn(dialogKeysCases));

// A quit asked for while New's save query is open waits until New has ended: the view must
// outlive the command that is still running. (Ctrl+Q itself is the dialog's key there.)
TEST_F(EditorTest, AQuitInsideTheSaveQueryClosesTheFrameOnlyAfterTheCommandEnded) {
    setText("ab|c\n");
    document()->textEdited();
    TestDialogs::whileOpen([this] { view()->OnQuit(); }); // New's query
    TestDialogs::press(1000);                             // Quit's query: No
    TestDialogs::press(1000);                             // New's query: No
    view()->OnFileNew();
    EXPECT_TRUE(frameOpen()) << "closed under the running command";
    TestDriver::pump();
    EXPECT_EQ(TestDialogs::shownCount(), 2u);
    EXPECT_TRUE(TestDialogs::allAnswered());
    EXPECT_FALSE(frameOpen());
}

} // namespace
