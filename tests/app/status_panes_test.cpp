// The status bar's panes: the caret's line of the line count, its column, and whether the text
// changed or was saved, as the idle updates set them.

#include "tests/app/quill_fixture.h"

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "editor/app/resource_ids.h"
#include "platform/framework/ids.h"
#include "platform/testing/dialogs.h"
#include "platform/testing/harness.h"

namespace {

using StatusPanes = QuillTest;

// Drives Quill by keys, menu commands and dialog answers, and compares the pane texts after each
// step. Reading through pane() runs the idle updates first, so a check sees the effect of the last
// action. Lines and columns are shown counting from one, while the second number of the line pane
// is the document's own line count, 0 for an empty text. The state pane turns to Changed on an
// edit and to Saved on a save, and goes blank when another text replaces the current one.
TEST_F(StatusPanes, ShowLineOneOfNoLinesAndColumnOneOnAnEmptyDocument) {
    ASSERT_TRUE(start());
    EXPECT_EQ(pane(ID_INDICATOR_LINE), L"Line 1 / 0");
    EXPECT_EQ(pane(ID_INDICATOR_COL), L"Col 1");
    EXPECT_EQ(pane(ID_INDICATOR_STATE), L"");
}

// Every line and column up to 2^31 - 1 is shown whole, in the pane's font at any scale (the
// scaled runs of these tests): a digit cut off at the pane's edge reads as another number.
TEST_F(StatusPanes, ShowTheLargestLineAndColumnWhole) {
    ASSERT_TRUE(start());
    setText(std::string(12344, 'x') + "|");
    ASSERT_EQ(pane(ID_INDICATOR_COL), L"Col 12345");
    CStatusBar& bar = frame()->statusBar;
    EXPECT_TRUE(bar.paneTextFits(bar.CommandToIndex(ID_INDICATOR_COL)));
    // Every digit, nine times over, and the largest number itself.
    std::vector<int> numbers = {INT_MAX, 1000000000};
    for (int digit = 1; digit <= 9; ++digit)
        numbers.push_back(1000000000 + digit * 111111111);
    for (int n : numbers) {
        const std::wstring number = std::to_wstring(n);
        for (const auto& [id, text] :
             {std::pair{ID_INDICATOR_LINE, L"Line " + number + L" / " + number},
              std::pair{ID_INDICATOR_COL, L"Col " + number}}) {
            const int index = bar.CommandToIndex(id);
            bar.SetPaneText(index, text.c_str());
            EXPECT_TRUE(bar.paneTextFits(index)) << text;
        }
    }
}

// A button's or item's prompt in the message pane goes when the mouse leaves the button, and
// when the dialog it opened closes, wherever the mouse is then: no prompt outlives its dialog.
TEST_F(StatusPanes, TheMessagePaneIsReadyAgainWhenTheMouseLeavesAButtonOrADialogCloses) {
    const std::wstring aboutPrompt = L"Display program information, version number and copyright";
    ASSERT_TRUE(start());
    CToolBar& bar = frame()->toolBar;
    int about = -1;
    for (int i = 0; i < bar.GetCount(); ++i)
        if (bar.GetItemID(i) == ID_APP_ABOUT) about = i;
    ASSERT_GE(about, 0);

    bar.pointAtButton(about, true);
    EXPECT_EQ(pane(ID_SEPARATOR), aboutPrompt);
    bar.pointAtButton(about, false);
    EXPECT_EQ(pane(ID_SEPARATOR), L"Ready") << "the mouse left the button";

    bar.pointAtButton(about, true);
    TestDialogs::press(IDOK);
    bar.clickButton(about);
    TestDriver::pump();
    ASSERT_EQ(TestDialogs::shownCount(), 1u) << "no About box";
    EXPECT_EQ(pane(ID_SEPARATOR), L"Ready") << "the About box closed";

    hoverMenuItem(frame(), ID_FILE_PRINT_PREVIEW);
    EXPECT_EQ(pane(ID_SEPARATOR), L"Display full pages");
    TestDialogs::cancel();
    ASSERT_TRUE(chooseMenuItem(frame(), ID_FILE_PRINT_PREVIEW));
    ASSERT_EQ(TestDialogs::shownCount(), 2u) << "no preview";
    EXPECT_EQ(pane(ID_SEPARATOR), L"Ready") << "the preview closed";
}

TEST_F(StatusPanes, ShowTheLineAfterTheLastOnTheEndOfTextRow) {
    ASSERT_TRUE(start({wide(makeFile("three.txt", "one\r\ntwo\r\nthree\r\n"))}));
    EXPECT_EQ(pane(ID_INDICATOR_LINE), L"Line 1 / 3");
    press("Ctrl+End");
    // The caret may stand on the row below the last line, so the line number can exceed the count
    // by one.
    EXPECT_EQ(pane(ID_INDICATOR_LINE), L"Line 4 / 3");
    EXPECT_EQ(pane(ID_INDICATOR_COL), L"Col 1");
}

TEST_F(StatusPanes, FollowTheCaretAsItMoves) {
    ASSERT_TRUE(start({wide(makeFile("moves.txt", "alpha\r\nbeta\r\n"))}));
    press("Down");
    press("End");
    EXPECT_EQ(pane(ID_INDICATOR_LINE), L"Line 2 / 2");
    // "beta" has four characters, and End puts the caret after them, at column 5.
    EXPECT_EQ(pane(ID_INDICATOR_COL), L"Col 5");
    // Columns past the end of the line count on.
    press("Right");
    press("Right");
    EXPECT_EQ(pane(ID_INDICATOR_COL), L"Col 7");
    press("Return");
    EXPECT_EQ(pane(ID_INDICATOR_LINE), L"Line 3 / 3");
    EXPECT_EQ(pane(ID_INDICATOR_COL), L"Col 1");
}

TEST_F(StatusPanes, ShowSavedAfterASaveChangedAfterTheNextEditAndNothingAfterNew) {
    const auto path = makeFile("states.txt", "text\r\n");
    ASSERT_TRUE(start({wide(path)}));
    EXPECT_EQ(pane(ID_INDICATOR_STATE), L"");
    type(L"x");
    EXPECT_EQ(pane(ID_INDICATOR_STATE), L"Changed");
    press("Ctrl+s");
    EXPECT_EQ(pane(ID_INDICATOR_STATE), L"Saved");
    press("End");
    EXPECT_EQ(pane(ID_INDICATOR_STATE), L"Saved") << "a movement changes nothing";
    type(L"y");
    EXPECT_EQ(pane(ID_INDICATOR_STATE), L"Changed");
    press("Ctrl+s");
    EXPECT_EQ(pane(ID_INDICATOR_STATE), L"Saved");
    press("Ctrl+n");
    EXPECT_EQ(pane(ID_INDICATOR_STATE), L"");
    EXPECT_EQ(pane(ID_INDICATOR_LINE), L"Line 1 / 0");
}

TEST_F(StatusPanes, ShowNothingAfterOpenAndTheMessagePaneSaysEditAText) {
    const auto other = makeFile("opened.txt", "one\r\n");
    ASSERT_TRUE(start({wide(makeFile("saved.txt", "text\r\n"))}));
    // Nothing was edited, yet the save still turns the pane to Saved, giving the open below
    // something to clear.
    press("Ctrl+s");
    ASSERT_EQ(pane(ID_INDICATOR_STATE), L"Saved");
    TestDialogs::choose(wide(other));
    press("Ctrl+o");
    EXPECT_EQ(pane(ID_INDICATOR_STATE), L"");
    EXPECT_EQ(pane(ID_SEPARATOR), L"Edit a text");
    EXPECT_EQ(pane(ID_INDICATOR_LINE), L"Line 1 / 1");
}

TEST_F(StatusPanes, ShowLineOneAfterAFileFromTheRecentListReplacesAScrolledText) {
    std::string manyLines;
    for (int i = 0; i < 200; ++i)
        manyLines += "line\r\n";
    const auto other = makeFile("recent-short.txt", "a\r\nb\r\n");
    ASSERT_TRUE(start({wide(makeFile("recent-long.txt", manyLines))}));
    press("Ctrl+End");
    // The 200 lines fill rows 0 to 199; the caret is on row 200, shown as 201.
    ASSERT_EQ(pane(ID_INDICATOR_LINE), L"Line 201 / 200");
    app->AddToRecentFileList(wide(other).c_str());
    ASSERT_TRUE(chooseMenuItem(frame(), ID_FILE_MRU_FILE1));
    EXPECT_EQ(pane(ID_INDICATOR_LINE), L"Line 1 / 2");
    EXPECT_EQ(pane(ID_INDICATOR_COL), L"Col 1");
    // The scroll position has to be reset along with the caret, or the short text would be shown
    // from a row it does not have.
    EXPECT_EQ(view()->viewport().topRow, 0);
}

TEST_F(StatusPanes, KeepTheirTextWhileThereIsNoActiveView) {
    ASSERT_TRUE(start());
    ASSERT_EQ(pane(ID_INDICATOR_COL), L"Col 1");
    CView* shown = frame()->GetActiveView();
    frame()->SetActiveView(nullptr);
    // Column 7 of row 0: the caret moves while the panes keep their old text, and column 8 appears
    // once the view is active again.
    view()->placeCaret(7, 0);
    EXPECT_EQ(pane(ID_INDICATOR_COL), L"Col 1");
    EXPECT_EQ(pane(ID_INDICATOR_LINE), L"Line 1 / 0");
    frame()->SetActiveView(shown);
    EXPECT_EQ(pane(ID_INDICATOR_COL), L"Col 8");
}

} // namespace
