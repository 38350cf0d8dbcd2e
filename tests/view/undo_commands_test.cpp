// Edit > Undo and Redo as the user reaches them: the keys through the frame's accelerators, the
// menu items and their idle updates, which presses make one step, the text counting as
// unchanged again when undo brings back the saved one, and the history a new text starts.
// Locale: the keys type ASCII letters, the same bytes in every locale.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/app/resource_ids.h"
#include "platform/framework/ids.h"
#include "platform/testing/dialogs.h"
#include "platform/testing/driver.h"
#include "platform/testing/harness.h"
#include "platform/testing/scratch_home.h"
#include "tests/app/quill_fixture.h"
#include "tests/view/caret_text.h"

namespace {

// What the ID_INDICATOR_STATE pane must show. Undoing to the text as opened gives stateNone,
// undoing to the text as last saved gives stateSaved.
const std::wstring stateChanged = L"Changed", stateSaved = L"Saved", stateNone = L"";

class UndoCommands : public EditorTest {
protected:
    void keys(const std::vector<std::string>& names) {
        for (const std::string& name : names)
            key(name);
    }
    // These ask for the state of the command, not of document()->edits, so a history that is right
    // but not passed on to the menu fails too.
    bool undoEnabled() { return commandEnabled(ID_EDIT_UNDO); }
    bool redoEnabled() { return commandEnabled(ID_EDIT_REDO); }
};

// Every key that undoes or redoes, from the same text: "ab", Enter, "cd" typed.
struct StepKey {
    const char* keys;
    // True for a key that redoes; the test must then undo a step first, or there would be nothing
    // to make again.
    bool redoes;
};

class UndoKeys : public UndoCommands, public ::testing::WithParamInterface<StepKey> {};

// The five presses make three steps: "ab", the Enter and "cd". An undo key pressed twice therefore
// takes back "cd", then the line break.
TEST_P(UndoKeys, TakeBackOrMakeAgainTheLastStep) {
    keys({"a", "b", "Return", "c", "d"});
    ASSERT_EQ(text(), "ab\ncd|\n");
    if (GetParam().redoes) {
        key("Ctrl+z");
        ASSERT_EQ(text(), "ab\n|\n");
        key(GetParam().keys);
        EXPECT_EQ(text(), "ab\ncd|\n");
        // Only one step was undone, so a single redo uses up all there is.
        EXPECT_FALSE(redoEnabled());
    } else {
        key(GetParam().keys);
        EXPECT_EQ(text(), "ab\n|\n");
        key(GetParam().keys);
        EXPECT_EQ(text(), "ab|\n");
        EXPECT_TRUE(redoEnabled());
    }
    EXPECT_EQ(TestDialogs::shownCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Each, UndoKeys,
                         ::testing::Values(StepKey{"Ctrl+z", false},
                                           StepKey{"Alt+BackSpace", false}, StepKey{"Ctrl+y", true},
                                           StepKey{"Ctrl+Shift+z", true}),
                         [](const auto& info) {
                             // gtest allows only letters, digits and underscores in these names,
                             // so Ctrl+Shift+z becomes CtrlShiftz.
                             std::string name = info.param.keys;
                             std::erase(name, '+');
                             return name;
                         });

TEST_F(UndoCommands, TheMenuItemsAreEnabledExactlyWhenThereIsAStepAndRunIt) {
    EXPECT_FALSE(undoEnabled());
    EXPECT_FALSE(redoEnabled());
    keys({"x", "y"});
    EXPECT_TRUE(undoEnabled());
    EXPECT_FALSE(redoEnabled());
    ASSERT_TRUE(chooseMenuItem(frame(), ID_EDIT_UNDO));
    TestDriver::pump();
    // An empty text has no line at all, only the caret's row, hence no "\n" here but one after the
    // redo.
    EXPECT_EQ(text(), "|");
    EXPECT_FALSE(undoEnabled());
    EXPECT_TRUE(redoEnabled());
    ASSERT_TRUE(chooseMenuItem(frame(), ID_EDIT_REDO));
    TestDriver::pump();
    EXPECT_EQ(text(), "xy|\n");
    EXPECT_TRUE(undoEnabled());
    EXPECT_FALSE(redoEnabled());
    // A key that changes nothing leaves nothing to undo.
    key("Ctrl+z");
    // The undo has emptied the text again, so Delete finds nothing to remove and must not record a
    // step.
    key("Delete");
    EXPECT_FALSE(undoEnabled());
}

// Keys pressed on a text, then undo after undo until none is left: the text after each.
struct GroupCase {
    const char* name;
    // Marked text: | is the caret, and each ~ a column between the line's end and a caret standing
    // past it.
    const char* before;
    std::vector<std::string> keys;
    // In the order of the undos: the first entry lacks only the last step, the last entry is the
    // starting text again.
    std::vector<std::string> afterEachUndo;
};

void PrintTo(const GroupCase& c, std::ostream* os) {
    *os << c.name;
}

class UndoSteps : public UndoCommands, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(UndoSteps, GroupThePressesAsARunOfOneKindOrOneEditEach) {
    const GroupCase& c = GetParam();
    setText(c.before);
    // Makes the starting text the unchanged one, so textChanged must be false once every step is
    // undone.
    document()->changesDropped();
    keys(c.keys);
    const std::string edited = text();
    std::vector<std::string> undone;
    // Stops one undo beyond the expected number: a surplus step makes the lists differ, and a
    // history that never runs out cannot hang the test.
    while (undoEnabled() && undone.size() <= c.afterEachUndo.size()) {
        key("Ctrl+z");
        undone.push_back(text());
    }
    EXPECT_EQ(undone, c.afterEachUndo);
    EXPECT_FALSE(document()->textChanged);
    // Redo walks the same texts back up to the edited one, the caret after each step.
    for (std::size_t i = undone.size(); i-- > 1;) {
        key("Ctrl+y");
        // Only the lines are compared, since the caret may differ: undoing "c" in
        // TypingAfterACaretMoveIsAnother leaves a|b, but "ab" was typed with the caret ending
        // after the b.
        EXPECT_EQ(linesOf(document()->lines), parseCaretText(undone[i - 1]).lines);
    }
    key("Ctrl+y");
    EXPECT_EQ(text(), edited);
}

// In AJoinByDeleteIsOneStep the caret stands one column past "ab", so the first Delete fills the
// gap with a blank and joins, giving "ab |cd"; the second removes the "c". Undo takes these back
// one at a time.
const GroupCase groupCases[] = {
    {"TypingIsOneStep", "|", {"a", "b", "c"}, {"|"}},
    {"TypingAfterACaretMoveIsAnother", "|", {"a", "b", "Left", "c"}, {"a|b\n", "|"}},
    {"ACaretMoveThereAndBackEndsTheRunToo", "|", {"a", "Home", "End", "b"}, {"a|\n", "|"}},
    {"EnterIsAStepOfItsOwn", "|", {"a", "Return", "b"}, {"a\n|\n", "a|\n", "|"}},
    {"BackspacesAreOneStep", "abcd|\n", {"BackSpace", "BackSpace", "BackSpace"}, {"abcd|\n"}},
    {"DeletesAreOneStep", "|abcd\n", {"Delete", "Delete"}, {"|abcd\n"}},
    {"BackspaceThenDeleteAreTwo", "ab|cd\n", {"BackSpace", "Delete"}, {"a|cd\n", "ab|cd\n"}},
    {"TypingThenBackspaceAreTwo", "|", {"a", "b", "BackSpace"}, {"ab|\n", "|"}},
    {"EachLineDeletedIsOne", "|a\nb\n", {"Shift+Delete", "Shift+Delete"}, {"|b\n", "|a\nb\n"}},
    {"EachSpaceInsertedIsOne", "a|b\n", {"Ctrl+Insert", "Ctrl+Insert"}, {"a| b\n", "a|b\n"}},
    {"EachEmptyLineInsertedIsOne", "a|b\n", {"Shift+Insert", "Ctrl+l"}, {"~|\nab\n", "a|b\n"}},
    {"TabSpacesAreOneStepEach", "|ab\n", {"Ctrl+Tab", "Ctrl+Tab"}, {"    |ab\n", "|ab\n"}},
    {"AJoinByBackspaceIsOneStep",
     "ab\n|cd\n",
     {"BackSpace", "BackSpace"},
     {"ab|cd\n", "ab\n|cd\n"}},
    {"AJoinByDeleteIsOneStep", "ab~|\ncd\n", {"Delete", "Delete"}, {"ab |cd\n", "ab~|\ncd\n"}},
    {"BlanksTypedAtTheEndBelongToTheRun", "|", {"a", "space", "space", "b"}, {"|"}},
};

INSTANTIATE_TEST_SUITE_P(Table, UndoSteps, ::testing::ValuesIn(groupCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UndoCommands, UndoingBackToTheOpenedTextCountsAsUnchangedAndQuitDoesNotAsk) {
    // An editor is already running here, as the tests that type at once show; it is stopped so
    // that the next can start with a file.
    stop();
    ASSERT_TRUE(start({wide(makeFile("kept.txt", "one\r\n"))}));
    key("x");
    EXPECT_EQ(pane(ID_INDICATOR_STATE), stateChanged);
    EXPECT_TRUE(commandEnabled(ID_FILE_SAVE));
    key("Ctrl+z");
    EXPECT_EQ(pane(ID_INDICATOR_STATE), stateNone);
    EXPECT_FALSE(commandEnabled(ID_FILE_SAVE));
    EXPECT_FALSE(buttonEnabled(ID_FILE_SAVE));
    key("Ctrl+q");
    EXPECT_FALSE(frameOpen());
    EXPECT_EQ(TestDialogs::shownCount(), 0u);
}

TEST_F(UndoCommands, TheSavedTextCountsAsUnchangedAndUndoingPastItAsChanged) {
    stop();
    const auto path = makeFile("saved.txt", "one\r\n");
    ASSERT_TRUE(start({wide(path)}));
    // The save parts the typing into two steps, so one undo removes just the "b" and lands on the
    // saved text.
    keys({"a", "Ctrl+s", "b"});
    ASSERT_EQ(bytesOf(path), "aone\r\n");
    key("Ctrl+z");
    EXPECT_EQ(text(), "a|one\n");
    EXPECT_EQ(pane(ID_INDICATOR_STATE), stateSaved);
    EXPECT_FALSE(commandEnabled(ID_FILE_SAVE));
    key("Ctrl+z");
    EXPECT_EQ(text(), "|one\n");
    // This is the text as first opened, but the file now holds "aone", so it counts as changed.
    EXPECT_EQ(pane(ID_INDICATOR_STATE), stateChanged);
    EXPECT_TRUE(commandEnabled(ID_FILE_SAVE));
    key("Ctrl+y");
    EXPECT_EQ(pane(ID_INDICATOR_STATE), stateSaved);
    key("Ctrl+n");
    EXPECT_EQ(TestDialogs::shownCount(), 0u) << "the saved text needs no query";
}

TEST_F(UndoCommands, ANewOrOpenedTextStartsAnEmptyHistoryAndAFailedOpenKeepsIt) {
    keys({"a", "b"});
    key("Ctrl+z");
    ASSERT_TRUE(redoEnabled());
    // The undo brought back the unchanged starting text, so no query comes up and no answer is
    // prepared.
    key("Ctrl+n");
    EXPECT_FALSE(undoEnabled());
    EXPECT_FALSE(redoEnabled());

    keys({"a", "b"});
    // This leaves the steps in place, as the check after the failed open relies on.
    document()->changesDropped(); // no query before the open
    // The answers are set before the key that brings up the dialogs: first the file to choose,
    // then OK for the message that it cannot be opened.
    TestDialogs::choose(wide(scratchFiles() / "missing.txt"));
    TestDialogs::press(IDOK);
    key("Ctrl+o");
    EXPECT_TRUE(undoEnabled()) << "the text the open did not replace keeps its history";

    TestDialogs::choose(wide(makeFile("other.txt", "other\r\n")));
    key("Ctrl+o");
    ASSERT_EQ(text(), "|other\n");
    EXPECT_FALSE(undoEnabled());
    EXPECT_FALSE(redoEnabled());
}

TEST_F(UndoCommands, DroppingTheOldestStepsIsToldOnceInTheStatusBar) {
    document()->edits.setHistoryBound(4096);
    // Inserting a line and typing are different kinds of edit, so no two presses merge: 120 steps,
    // meant to outgrow the 4096 bytes.
    for (int i = 0; i < 60; ++i)
        keys({"Shift+Insert", "x"});
    EXPECT_NE(messageText().find(L"undo"), std::wstring::npos) << messageText();
    EXPECT_LE(document()->edits.historyBytes(), 4096u);
    // Undo reaches back as far as the history goes, and the text stays whole.
    while (undoEnabled())
        key("Ctrl+z");
    EXPECT_GT(document()->lines.count, 0);
    // With the oldest steps dropped, undo stops short of the empty starting text, so lines remain
    // and the text still counts as changed.
    EXPECT_TRUE(document()->textChanged);
}

} // namespace
