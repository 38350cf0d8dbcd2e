// The text's verbs and their history, without any window: what each verb makes of the lines,
// the one change it announces, and that undo gives back the lines before and redo those after;
// steps of several verbs, the bound of the history and the saved text. Locale: none is used;
// the lines are code page 1251 bytes, line-end bytes among them.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "editor/text/text_edits.h"
#include "tests/text/text_support.h"

namespace {

using textsupport::Lines;
using textsupport::linesOf;

// Runs TextEdits on a bare TextList, with this watcher in the place of a window to collect the
// changes announced. The table verbCases feeds the Verbs test, which runs one verb, compares the
// lines and the change, then undoes and redoes it. The later tests use the Edits fixture directly
// for lines taken over from another list, steps of several verbs, runs of typing, the bound of the
// history and failures. Each begins with start, which fills the list without passing through the
// history.
struct Recorder : TextWatcher {
    std::vector<TextChange> changes;
    void onTextChange(const TextChange& change) noexcept override { changes.push_back(change); }
};

class Edits : public ::testing::Test {
protected:
    void start(const Lines& text) {
        lines.clear();
        textsupport::append(lines, text);
        // The lines were just put in behind the history's back, so steps kept from an earlier text
        // would no longer fit them.
        edits.forget();
        watcher.changes.clear();
    }

    TextList lines;
    Recorder watcher;
    // Declared last because it is built from the two members above and must go before them.
    TextEdits edits{lines, watcher};
};

// For insertBytes and removeBytes, col is the column asked for, even past the end of the line:
// removing at 5 in "ab" announces 5. For splits, joins and whole rows it is -1. A rowsBefore of 0
// means that rows were only added.
struct VerbCase {
    // Also the test's name in the suite, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    Lines before;
    std::function<void(TextEdits&)> verb;
    Lines after;
    // The one change announced: its first row, the rows before and after, and the column.
    int row, rowsBefore, rowsAfter, col;
};

// GoogleTest finds this by argument lookup and prints the name of a failing case instead of the
// bytes of the struct.
void PrintTo(const VerbCase& c, std::ostream* os) {
    *os << c.name;
}

class Verbs : public Edits, public ::testing::WithParamInterface<VerbCase> {};

TEST_P(Verbs, ChangeTheLinesAnnounceOneChangeAndUndoAndRedoExactly) {
    const VerbCase& c = GetParam();
    start(c.before);
    c.verb(edits);
    EXPECT_EQ(linesOf(lines), c.after);
    ASSERT_EQ(watcher.changes.size(), 1u);
    const TextChange& change = watcher.changes.front();
    EXPECT_EQ(change.row, c.row);
    EXPECT_EQ(change.rowsBefore, c.rowsBefore);
    EXPECT_EQ(change.rowsAfter, c.rowsAfter);
    EXPECT_EQ(change.col, c.col);
    EXPECT_FALSE(change.placesCaret);
    // Padding and trimming can cancel a verb: a blank added to "ab" is trimmed away again. The
    // change is still announced as one row for one row, but there is nothing to undo.
    if (c.after == c.before) {
        EXPECT_FALSE(edits.canUndo()) << "a verb that changed nothing is no step";
        return;
    }
    ASSERT_TRUE(edits.canUndo());
    EXPECT_TRUE(edits.undo());
    EXPECT_EQ(linesOf(lines), c.before);
    EXPECT_FALSE(edits.canUndo());
    EXPECT_TRUE(edits.redo());
    EXPECT_EQ(linesOf(lines), c.after);
    // Undo and redo tell the watcher where the caret goes; the verb itself, checked above, leaves
    // the caret to its caller.
    EXPECT_TRUE(watcher.changes.back().placesCaret);
}

// Stands before the table because globals of one source file are initialized in order, and the
// table copies it.
const std::string bigLine(300, 'L');

// Two rules run through the expected lines. A column past the end is filled with blanks, so "x" at
// 4 in "ab" gives "ab  x", and blanks left at the end of a changed line go, so "abc def" split at
// 4 gives "abc" and "def". The row just after the last line is valid for inserting and splitting,
// and gets a line of its own.
const VerbCase verbCases[] = {
    {"InsertInALine",
     {"abc"},
     [](TextEdits& e) { e.insertBytes(0, 1, "XY"); },
     {"aXYbc"},
     0,
     1,
     1,
     1},
    {"InsertPastTheEnd",
     {"ab"},
     [](TextEdits& e) { e.insertBytes(0, 4, "x"); },
     {"ab  x"},
     0,
     1,
     1,
     4},
    {"InsertABlankAtTheEnd",
     {"ab"},
     [](TextEdits& e) { e.insertBytes(0, 2, " "); },
     {"ab"},
     0,
     1,
     1,
     2},
    {"InsertOnTheEndOfTextRow",
     {"ab"},
     [](TextEdits& e) { e.insertBytes(1, 2, "x"); },
     {"ab", "  x"},
     1,
     0,
     1,
     2},
    {"InsertLineEndBytes",
     {"ab"},
     [](TextEdits& e) { e.insertBytes(0, 1, "\n\r"); },
     {"a\n\rb"},
     0,
     1,
     1,
     1},
    {"RemoveInALine", {"abcd"}, [](TextEdits& e) { e.removeBytes(0, 1, 2); }, {"ad"}, 0, 1, 1, 1},
    {"RemoveLeavingABlankLast",
     {"ab c"},
     [](TextEdits& e) { e.removeBytes(0, 3, 1); },
     {"ab"},
     0,
     1,
     1,
     3},
    {"RemovePastTheEnd", {"ab"}, [](TextEdits& e) { e.removeBytes(0, 5, 1); }, {"ab"}, 0, 1, 1, 5},
    {"SplitInside",
     {"abc def"},
     [](TextEdits& e) { e.splitLine(0, 4); },
     {"abc", "def"},
     0,
     1,
     2,
     -1},
    {"SplitAtTheEnd",
     {"ab", "c"},
     [](TextEdits& e) { e.splitLine(0, 7); },
     {"ab", "", "c"},
     0,
     1,
     2,
     -1},
    {"SplitOnTheEndOfTextRow",
     {"ab"},
     [](TextEdits& e) { e.splitLine(1, 3); },
     {"ab", ""},
     1,
     0,
     1,
     -1},
    {"SplitALongLine",
     {bigLine + bigLine},
     [](TextEdits& e) { e.splitLine(0, 300); },
     {bigLine, bigLine},
     0,
     1,
     2,
     -1},
    {"JoinAtTheEnd",
     {"ab", "cd", "e"},
     [](TextEdits& e) { e.joinLines(0, 2); },
     {"abcd", "e"},
     0,
     2,
     1,
     -1},
    {"JoinPastTheEnd",
     {"ab", "cd"},
     [](TextEdits& e) { e.joinLines(0, 4); },
     {"ab  cd"},
     0,
     2,
     1,
     -1},
    {"JoinABlankLine", {"ab", "   "}, [](TextEdits& e) { e.joinLines(0, 5); }, {"ab"}, 0, 2, 1, -1},
    {"InsertALine",
     {"a", "b"},
     [](TextEdits& e) { e.insertLine(1, "new"); },
     {"a", "new", "b"},
     1,
     0,
     1,
     -1},
    {"InsertALineAtTheEnd", {"a"}, [](TextEdits& e) { e.insertLine(1); }, {"a", ""}, 1, 0, 1, -1},
    {"RemoveALine",
     {"a", "b", "c"},
     [](TextEdits& e) { e.removeLine(1); },
     {"a", "c"},
     1,
     1,
     0,
     -1},
    {"RemoveTheOnlyLine", {"a"}, [](TextEdits& e) { e.removeLine(0); }, {}, 0, 1, 0, -1},
    {"ReplaceRows",
     {"a", "b", "c", "d"},
     [](TextEdits& e) {
         const std::string_view rows[] = {"x", "y", "z"};
         // Rows 1 and 2 go and three come in, so "d" moves from row 3 to row 4.
         e.replaceRows(1, 2, rows);
     },
     {"a", "x", "y", "z", "d"},
     1,
     2,
     3,
     -1},
    {"ReplaceNoRows",
     {"a"},
     [](TextEdits& e) {
         const std::string_view rows[] = {"x"};
         // A count of 0 removes nothing and puts the rows in before row 0.
         e.replaceRows(0, 0, rows);
     },
     {"x", "a"},
     0,
     0,
     1,
     -1},
    {"ReplaceRowsWithLinesBuiltAside",
     {"a", "b", "c", "d"},
     [](TextEdits& e) {
         TextList made;
         textsupport::append(made, {"x", "", "z"});
         e.replaceRows(1, 2, made);
         // The lines now belong to the text. The list they came from must be a closed, empty ring,
         // or its destructor would reach lines it no longer owns.
         EXPECT_EQ(made.count, 0);
         EXPECT_EQ(made.header.next, &made.header);
     },
     {"a", "x", "", "z", "d"},
     1,
     2,
     3,
     -1},
    {"ReplaceNoRowsWithLinesBuiltAsideOnTheEndOfTextRow",
     {"a"},
     [](TextEdits& e) {
         TextList made;
         textsupport::append(made, {"x", "y"});
         e.replaceRows(1, 0, made);
     },
     {"a", "x", "y"},
     1,
     0,
     2,
     -1},
    {"ReplaceTheLastRowWithNoLinesBuiltAside",
     {"a", "b"},
     [](TextEdits& e) {
         TextList made;
         // An empty list as the replacement makes this a plain removal, announced as one row
         // before and none after.
         e.replaceRows(1, 1, made);
     },
     {"a"},
     1,
     1,
     0,
     -1},
};

INSTANTIATE_TEST_SUITE_P(Each, Verbs, ::testing::ValuesIn(verbCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Lines built aside in storage of their own, as another thread builds them, go into the text
// with that storage: they outlive the list they were built in, through undo and redo.
TEST_F(Edits, LinesBuiltAsideInTheirOwnArenaStayWithTheText) {
    start({"a", "b"});
    {
        TextList made;
        auto arena = std::make_unique<blockpool::Arena>();
        // The pointer is taken before the arena is moved away, since the unique_ptr is null
        // afterwards. The move leaves the arena itself at the same address, so it stays valid
        // here.
        blockpool::Using own(arena.get());
        made.keep(std::move(arena));
        textsupport::append(made, {"x", std::string(300, 'y'), ""});
        edits.replaceRows(1, 1, made);
    }
    EXPECT_EQ(linesOf(lines), (Lines{"a", "x", std::string(300, 'y'), ""}));
    EXPECT_TRUE(edits.undo());
    EXPECT_EQ(linesOf(lines), (Lines{"a", "b"}));
    EXPECT_TRUE(edits.redo());
    EXPECT_EQ(linesOf(lines), (Lines{"a", "x", std::string(300, 'y'), ""}));
    lines.clear();
    EXPECT_EQ(lines.count, 0);
}

// Rows linked in as built are kept only in the text until an undo takes their bytes: edits after
// them, undone first, leave the rows as they came, and undo and redo go on as often as asked.
TEST_F(Edits, LinesBuiltAsideAreTakenBackByTheirUndoAfterTheEditsThatFollowed) {
    start({"a", "b", "c"});
    {
        TextList made;
        textsupport::append(made, {"x", "", "yy"});
        edits.replaceRows(1, 1, made);
    }
    const Lines pasted{"a", "x", "", "yy", "c"};
    ASSERT_EQ(linesOf(lines), pasted);
    // Rows linked in as they were built are only flagged: the change carries no bytes for them.
    EXPECT_TRUE(watcher.changes.back().insertedRows);
    EXPECT_TRUE(watcher.changes.back().inserted.empty());
    // Row 3 is "yy" and becomes "yZy"; then row 1, "x", goes. Both edits touch pasted rows, so
    // both must be undone before the paste can be.
    edits.insertBytes(3, 1, "Z");
    edits.removeLine(1);
    const Lines edited{"a", "", "yZy", "c"};
    ASSERT_EQ(linesOf(lines), edited);
    // The second round starts from rows that redo made out of bytes, no longer from the lines
    // linked in at first.
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(edits.undo());
        EXPECT_TRUE(edits.undo());
        EXPECT_EQ(linesOf(lines), pasted);
        EXPECT_TRUE(edits.undo());
        EXPECT_EQ(linesOf(lines), (Lines{"a", "b", "c"}));
        // Each row's bytes are followed by a NUL: "x", the empty row and "yy" take 2 + 1 + 3 = 6
        // bytes. The length is given because a plain literal would end at the first NUL.
        EXPECT_EQ(watcher.changes.back().removed, std::string_view("x\0\0yy\0", 6));
        EXPECT_FALSE(watcher.changes.back().insertedRows);
        EXPECT_TRUE(edits.redo());
        EXPECT_EQ(linesOf(lines), pasted);
        EXPECT_EQ(watcher.changes.back().inserted, std::string_view("x\0\0yy\0", 6));
        EXPECT_TRUE(edits.redo());
        EXPECT_TRUE(edits.redo());
        EXPECT_EQ(linesOf(lines), edited);
    }
}

TEST_F(Edits, AStepOfSeveralVerbsIsUndoneAndRedoneAsOne) {
    start({"one", "two"});
    {
        // A place is column first, then row. This one is where undo puts the caret, column 1 of
        // row 0.
        TextEdits::Step step(edits, EditKind::other, {1, 0});
        // "one" becomes "oabcne", the split makes "oa" and "bcne", "more" goes in as row 2, and
        // "two", by then row 3, is removed.
        edits.insertBytes(0, 1, "abc");
        edits.splitLine(0, 2);
        edits.insertLine(2, "more");
        edits.removeLine(3);
        step.done({0, 2});
    }
    const Lines pasted{"oa", "bcne", "more"};
    ASSERT_EQ(linesOf(lines), pasted);
    EXPECT_EQ(watcher.changes.size(), 4u) << "each verb announces its own change";
    EXPECT_TRUE(edits.undo());
    EXPECT_EQ(linesOf(lines), (Lines{"one", "two"}));
    EXPECT_FALSE(edits.canUndo());
    EXPECT_EQ(watcher.changes.back().caretAfter, (TextPlace{1, 0}));
    EXPECT_TRUE(edits.redo());
    EXPECT_EQ(linesOf(lines), pasted);
    EXPECT_EQ(watcher.changes.back().caretAfter, (TextPlace{0, 2}));
}

TEST_F(Edits, TheWholeTextIsReplacedAndGivenBack) {
    start({"old", "text"});
    TextList fresh;
    textsupport::append(fresh, {"new"});
    // The text takes the lines over and leaves fresh empty. The change is marked as the whole
    // text, with two rows before and one after.
    edits.replaceText(fresh);
    EXPECT_EQ(linesOf(lines), (Lines{"new"}));
    EXPECT_EQ(fresh.count, 0);
    ASSERT_EQ(watcher.changes.size(), 1u);
    EXPECT_TRUE(watcher.changes[0].wholeText);
    EXPECT_EQ(watcher.changes[0].rowsBefore, 2);
    EXPECT_EQ(watcher.changes[0].rowsAfter, 1);
    EXPECT_TRUE(edits.undo());
    EXPECT_EQ(linesOf(lines), (Lines{"old", "text"}));
    EXPECT_TRUE(edits.redo());
    EXPECT_EQ(linesOf(lines), (Lines{"new"}));
}

TEST_F(Edits, RunsOfOneKindJoinOnlyWhereTheLastLeftTheCaret) {
    start({""});
    // Types one byte as a step of its own that starts at col and leaves the caret one further. The
    // step joins the one before it if that was of the same kind and ended at this place: 'b'
    // starts at 1, where 'a' ended.
    auto type = [&](int col, char byte) {
        TextEdits::Step step(edits, EditKind::typing, {col, 0});
        edits.insertBytes(0, col, std::string_view(&byte, 1));
        step.done({col + 1, 0});
    };
    type(0, 'a');
    type(1, 'b');
    type(2, 'c');
    EXPECT_EQ(edits.stepCount(), 1u);
    type(1, 'X'); // elsewhere: a new step
    EXPECT_EQ(edits.stepCount(), 2u);
    edits.breakRun();
    type(2, 'Y'); // where the last left the caret, but after a break
    EXPECT_EQ(edits.stepCount(), 3u);
    EXPECT_EQ(linesOf(lines), (Lines{"aXYbc"}));
    edits.markSaved();
    type(3, 'Z'); // the saved text ends a run too
    EXPECT_EQ(edits.stepCount(), 4u);
    // Only 'Z' came after the save, so one undo reaches the saved text and the next one, which
    // takes 'Y' back, leaves it.
    EXPECT_TRUE(edits.undo());
    EXPECT_TRUE(edits.atSavedState());
    EXPECT_TRUE(edits.undo());
    EXPECT_FALSE(edits.atSavedState());
    // A new edit drops the saved text's step: it cannot be reached again.
    type(0, 'q');
    EXPECT_FALSE(edits.canRedo());
    // The steps left are "abc", 'X' and 'q'. The saved text also held 'Y', whose step is gone, so
    // no undo may report it.
    while (edits.undo()) {
        EXPECT_FALSE(edits.atSavedState());
    }
    EXPECT_EQ(linesOf(lines), (Lines{""}));
}

TEST_F(Edits, TheBoundDropsTheOldestStepsAndKeepsAnOversizedOneAlone) {
    start({"x"});
    edits.setHistoryBound(2000);
    // The text alone is only 400 bytes. The bound of 2000 is passed because a step counts for more
    // than the bytes of its line.
    for (int i = 0; i < 100; ++i)
        edits.insertLine(0, "line");
    EXPECT_LE(edits.historyBytes(), 2000u);
    EXPECT_LT(edits.stepCount(), 100u);
    EXPECT_TRUE(edits.takeDroppedNotice());
    EXPECT_FALSE(edits.takeDroppedNotice()) << "told once";
    for (int i = 0; i < 100; ++i)
        edits.insertLine(0, "line");
    EXPECT_FALSE(edits.takeDroppedNotice()) << "told once a history";
    const std::string huge(5000, 'h');
    // This step is larger than the whole bound. The older ones are dropped for it, but the newest
    // stays, so the last edit can still be undone.
    edits.insertLine(0, huge);
    EXPECT_EQ(edits.stepCount(), 1u);
    EXPECT_TRUE(edits.undo());
    // The first line and the two hundred inserted ones: dropping a step forgets how to undo it but
    // leaves its edit in the text.
    EXPECT_EQ(lines.count, 201);
    // The text before the first kept step stays the text: nothing more to undo.
    EXPECT_FALSE(edits.canUndo());
}

TEST_F(Edits, TheHistoryKeepsTenThousandStepsOfTyping) {
    start({""});
    for (int i = 0; i < 10'000; ++i) {
        // Ends the run before each byte, so that none of them can join the step before it. The
        // column never passes the end of the line, so no blanks are filled in.
        edits.breakRun();
        edits.insertBytes(0, i % 100, "x");
    }
    EXPECT_EQ(edits.stepCount(), 10'000u);
    EXPECT_FALSE(edits.takeDroppedNotice());
    int undone = 0;
    while (edits.undo())
        ++undone;
    EXPECT_EQ(undone, 10'000);
    EXPECT_EQ(linesOf(lines), (Lines{""}));
}

TEST_F(Edits, AFailedPatchLeavesTextAndHistoryAsTheyWere) {
    start({"ab"});
    edits.insertBytes(0, 2, "c");
    lines.count = std::numeric_limits<std::int32_t>::max(); // no room for another line
    // The refusal must come before the line is cut: "abc" has to stay whole, not be left as "a".
    EXPECT_THROW(edits.splitLine(0, 1), std::length_error);
    EXPECT_THROW(edits.insertLine(0, "x"), std::length_error);
    // The true count goes back before the checks, as the list still holds its one line and the
    // undo below works on it.
    lines.count = 1;
    EXPECT_EQ(linesOf(lines), (Lines{"abc"}));
    EXPECT_EQ(edits.stepCount(), 1u);
    EXPECT_TRUE(edits.undo());
    EXPECT_EQ(linesOf(lines), (Lines{"ab"}));
}

} // namespace
