/*
 * Checks the list of text lines as a ring closed by a header node that lies inside the list object
 * and holds no text. The cursor is a pointer and an index that must agree: index i stands for line
 * i, and an index equal to the count stands for the header, the position behind the last line. The
 * fixture fills a list, moves the cursor, runs one operation and then compares texts, cursor and
 * destroyed lines. Failing operations must leave all of these as they were, and swapping must
 * close each ring on its new owner's header.
 */
#include "editor/text/l2_list_exception.h"
#include "editor/text/text_list.h"
#include "tests/text/text_support.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

using textsupport::append;
using textsupport::Lines;
using textsupport::linesOf;

namespace {

// A line that reports its destruction, so a test sees the list destroy it through its base.
struct CountedLine : TextLine {
    // The counter belongs to the caller and must outlive the line, because the destructor writes
    // through this pointer.
    CountedLine(const char* text, int* destroyed) : TextLine(text), destroyed_(destroyed) {}
    ~CountedLine() override { ++*destroyed_; }
    int* destroyed_;
};

class TextListTest : public testing::Test {
protected:
    // A list of n lines named "0", "1", ...
    void fillWith(int n) {
        // This relies on the cursor being at the end, where insertBefore appends and leaves it.
        // After n insertions the cursor is still at the end, with index n.
        for (int i = 0; i < n; ++i)
            list.insertBefore(new CountedLine(std::to_string(i).c_str(), &destroyed));
    }
    std::string currentText() const {
        // The header is a bare L2ListHeader, so it has to be ruled out before the cast to
        // TextLine.
        return list.current == &list.header ? "<end>" : static_cast<TextLine*>(list.current)->text;
    }
    // Checks both halves of the cursor, since an operation could update the index and forget the
    // pointer, or the reverse.
    void expectCursor(int index, const std::string& text) {
        EXPECT_EQ(list.currentIndex, index);
        EXPECT_EQ(currentText(), text);
    }

    // Declared ahead of the list because members are destroyed in reverse order: the list's lines
    // still count themselves here while the fixture goes away.
    int destroyed = 0;
    TextList list;
};

TEST_F(TextListTest, StartsEmptyWithTheCursorAtTheEndAndTabStopsOf8) {
    EXPECT_EQ(list.header.next, &list.header);
    EXPECT_EQ(list.header.prev, &list.header);
    EXPECT_EQ(list.current, &list.header);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.currentIndex, 0);
    EXPECT_EQ(list.tabSize, 8);
    EXPECT_EQ(list.currentLine(), nullptr);
}

TEST_F(TextListTest, MovesNowhereOnAnEmptyList) {
    // With no lines, position 0 is also the end, so targets below, at and above it all give index
    // 0 and the header.
    for (int target : {-1, 0, 1, 7}) {
        EXPECT_EQ(list.moveTo(target), 0);
        EXPECT_EQ(list.current, &list.header);
    }
}

TEST_F(TextListTest, MovesToAnyTargetAndStopsAtBothEnds) {
    fillWith(5);
    // With five lines the positions run from 0 to 5. Target 9 is cut to 5 and -3 to 0, and both
    // count as ordinary moves, not errors.
    struct Step {
        int target;
        int reached;
        const char* current;
    };
    // From wherever the previous step left the cursor.
    const Step steps[] = {{5, 5, "<end>"}, {9, 5, "<end>"}, {4, 4, "4"}, {-3, 0, "0"},
                          {2, 2, "2"},     {4, 4, "4"},     {1, 1, "1"}, {0, 0, "0"},
                          {0, 0, "0"},     {5, 5, "<end>"}, {0, 0, "0"}};
    // The fill leaves the cursor at 5, so without this the first step to 5 would not move at all.
    list.moveTo(0);
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << "moveTo " << step.target);
        EXPECT_EQ(list.moveTo(step.target), step.reached);
        expectCursor(step.reached, step.current);
    }
}

TEST_F(TextListTest, ReachesEveryTargetFromEveryStartWhicheverEndIsNearer) {
    fillWith(7);
    // Eight starts and twelve targets cover short and long moves in both directions, including
    // targets two places outside either end.
    for (int start = 0; start <= 7; ++start)
        for (int target = -2; target <= 9; ++target) {
            SCOPED_TRACE(testing::Message() << "from " << start << " to " << target);
            list.moveTo(start);
            ASSERT_EQ(list.currentIndex, start);
            // The expected position is the target cut to 0..7: -2 gives 0, and 9 gives 7, the end
            // position.
            int reached = std::clamp(target, 0, 7);
            EXPECT_EQ(list.moveTo(target), reached);
            expectCursor(reached, reached == 7 ? "<end>" : std::to_string(reached));
            // The cursor still works from where it landed.
            if (reached > 0) {
                // Stepping back follows the link of the node the cursor really points to, so it
                // shows a pointer that disagrees with the index. From 7 it must reach line "6".
                // The next round calls moveTo(start) first, so this extra step does no harm.
                list.moveBack();
                expectCursor(reached - 1, std::to_string(reached - 1));
            }
        }
}

TEST_F(TextListTest, InsertBeforeAtTheEndAppendsAndKeepsTheCursorAtTheEnd) {
    fillWith(2);
    list.insertBefore(new TextLine("new"));
    EXPECT_EQ(linesOf(list), (Lines{"0", "1", "new"}));
    EXPECT_EQ(list.count, 3);
    // The cursor still points to the header, but its index grows from 2 to 3 because a line now
    // precedes it.
    expectCursor(3, "<end>");
}

TEST_F(TextListTest, InsertAfterAtTheEndAppendsAndMakesTheNewLineCurrent) {
    fillWith(2);
    list.insertAfter(new TextLine("new"));
    EXPECT_EQ(linesOf(list), (Lines{"0", "1", "new"}));
    EXPECT_EQ(list.count, 3);
    // Here the index stays 2 and the pointer moves from the header to the new line, which took
    // that position.
    expectCursor(2, "new");
}

TEST_F(TextListTest, InsertsInTheMiddleAroundTheCursor) {
    fillWith(3);
    list.moveTo(1);
    list.insertBefore(new TextLine("before"));
    expectCursor(2, "1");
    // The new line goes in front of the current one here too. The current line "1" is at 2;
    // "after" takes index 2 and "1" moves to 3. The two insertions differ only in which line is
    // current afterwards.
    list.insertAfter(new TextLine("after"));
    expectCursor(2, "after");
    EXPECT_EQ(linesOf(list), (Lines{"0", "before", "after", "1", "2"}));
}

TEST_F(TextListTest, InsertsIntoAnEmptyListTheOnlyLine) {
    list.insertAfter(new TextLine("only"));
    EXPECT_EQ(linesOf(list), (Lines{"only"}));
    expectCursor(0, "only");
    // One node is both first and last. An empty ring would pass this as well, so the text
    // comparison above is needed.
    EXPECT_EQ(list.header.next, list.header.prev);
}

TEST_F(TextListTest, RemovingTheLastLineLeavesTheCursorAtTheEnd) {
    fillWith(3);
    list.moveTo(2);
    // removeAfter destroys the current line itself, and the node behind it becomes current under
    // the same index. For the last line that node is the header.
    list.removeAfter();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(linesOf(list), (Lines{"0", "1"}));
    expectCursor(2, "<end>");
    EXPECT_EQ(list.currentIndex, list.count);
}

TEST_F(TextListTest, RemovingTheFirstLineMakesTheSecondCurrent) {
    fillWith(3);
    list.moveTo(0);
    list.removeAfter();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(linesOf(list), (Lines{"1", "2"}));
    expectCursor(0, "1");
}

TEST_F(TextListTest, ClearDestroysEveryLineAndEmptiesTheRing) {
    fillWith(3);
    // The cursor is put on a line that is about to be destroyed, so clear must also bring it back
    // to the header.
    list.moveTo(1);
    list.clear();
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.currentIndex, 0);
    EXPECT_EQ(list.header.next, &list.header);
    EXPECT_EQ(list.header.prev, &list.header);
    EXPECT_EQ(list.current, &list.header);
}

TEST(TextListLifetime, DestroyingTheListDestroysItsLines) {
    // Lives outside the inner block so that it can still be read once the list is gone.
    int destroyed = 0;
    {
        TextList list;
        for (int i = 0; i < 4; ++i)
            list.insertBefore(new CountedLine("x", &destroyed));
    }
    EXPECT_EQ(destroyed, 4);
}

struct FailedCheck {
    const char* name;
    int lines;
    int cursor;
    // The operations that can fail take no arguments and return nothing, so one member pointer
    // type fits each row.
    void (TextList::*operation)();
    const char* message;
};

TEST_F(TextListTest, FailedChecksRaiseTheirMessageAndChangeNothing) {
    const FailedCheck checks[] = {
        {"moveForward at the end", 2, 2, &TextList::moveForward, "moveForward: End of list"},
        {"moveForward on an empty list", 0, 0, &TextList::moveForward, "moveForward: End of list"},
        {"moveBack at the first line", 2, 0, &TextList::moveBack, "moveBack: Beginning of list"},
        {"moveBack on an empty list", 0, 0, &TextList::moveBack, "moveBack: Beginning of list"},
        {"removeAfter at the end", 2, 2, &TextList::removeAfter, "removeAfter: End of list"},
        {"removeAfter on an empty list", 0, 0, &TextList::removeAfter, "removeAfter: End of list"},
    };
    for (const auto& check : checks) {
        SCOPED_TRACE(check.name);
        // The rows share one list. Clearing it resets the cursor to the end, which fillWith needs
        // to append in order.
        list.clear();
        fillWith(check.lines);
        list.moveTo(check.cursor);
        L2ListHeader* current = list.current;
        Lines before = linesOf(list);
        // Taken after the refill, since clearing the previous row's lines has already raised the
        // counter.
        int destroyedBefore = destroyed;
        try {
            (list.*check.operation)();
            // Records the failure without leaving the test, so the state checks below and the
            // remaining rows still run.
            ADD_FAILURE() << "no exception";
        } catch (const L2ListException& e) {
            EXPECT_STREQ(e.message, check.message);
        }
        EXPECT_EQ(list.current, current);
        EXPECT_EQ(list.currentIndex, check.cursor);
        EXPECT_EQ(linesOf(list), before);
        EXPECT_EQ(destroyed, destroyedBefore);
    }
}

TEST_F(TextListTest, StepsForwardAndBackOneLineAtATime) {
    fillWith(2);
    list.moveTo(2);
    list.moveBack();
    expectCursor(1, "1");
    list.moveBack();
    expectCursor(0, "0");
    list.moveForward();
    list.moveForward();
    expectCursor(2, "<end>");
}

} // namespace

TEST(TextListSwap, ExchangesTextsAndCursorsAndKeepsBothRingsWhole) {
    TextList a, b;
    a.insertBefore(new TextLine("a1"));
    a.insertBefore(new TextLine("a2"));
    a.moveTo(1);
    b.insertBefore(new TextLine("b1"));

    // Both cursors have index 1 here, a on "a2" and b at its end, so only the pointers show
    // whether they were exchanged. A cursor at b's end must become a's own header, not keep
    // pointing to b's.
    a.swap(b);

    // Stops the test if the ring is empty, because the casts below would then treat a header as a
    // line.
    ASSERT_EQ(a.count, 1);
    EXPECT_EQ(a.currentIndex, 1);
    EXPECT_EQ(a.current, &a.header);
    EXPECT_STREQ(static_cast<TextLine*>(a.header.next)->text, "b1");
    EXPECT_EQ(a.header.next->next, &a.header);
    EXPECT_EQ(a.header.prev->prev, &a.header);
    ASSERT_EQ(b.count, 2);
    EXPECT_EQ(b.currentIndex, 1);
    EXPECT_STREQ(static_cast<TextLine*>(b.current)->text, "a2");
    EXPECT_EQ(b.header.prev, b.current);
    EXPECT_EQ(b.current->next, &b.header);
    EXPECT_EQ(b.header.next->prev, &b.header);
}

TEST(TextListSwap, WithAnEmptyListLeavesThatListWithTheText) {
    TextList full, empty;
    full.insertBefore(new TextLine("x"));
    full.moveTo(0);

    // The emptied list has to link its header to itself. Copying the other header's links
    // unchanged would leave it pointing into the other list.
    full.swap(empty);

    EXPECT_EQ(full.count, 0);
    EXPECT_EQ(full.header.next, &full.header);
    EXPECT_EQ(full.current, &full.header);
    ASSERT_EQ(empty.count, 1);
    EXPECT_EQ(empty.current, empty.header.next);
    EXPECT_EQ(empty.current->next, &empty.header);
}
