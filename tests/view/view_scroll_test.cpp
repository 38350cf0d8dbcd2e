// The page following the caret, checked in the repaint log against the cells and pixels worked
// out by hand, with the initial metrics: cells 16 x 32 from (4, 4) on an 80 x 25 page in a
// 1290 x 810 client area (page rectangle 4, 4, 1284, 804).

#include <gtest/gtest.h>

#include "tests/view/view_fixture.h"

namespace {

const CRect page(4, 4, 1284, 804);

class Scrolling : public ViewTest {
protected:
    // The 200 lines are several pages long, so the tests can scroll far down. Line i holds its own
    // number, which ties text to row.
    void SetUp() override {
        useInitialMetrics(fullPageWidth, fullPageHeight);
        ASSERT_EQ(view->viewport().pageCols, 80);
        ASSERT_EQ(view->viewport().pageRows, 25);
        std::vector<std::string> text;
        for (int i = 0; i < 200; ++i)
            text.push_back("line " + std::to_string(i) + " of text");
        setLines(text);
    }
    // The caret at a cell, then the page brought to it as after a key.
    void moveCaretTo(int col, int row) { view->placeCaret(col, row); }
    // dx and dy are the movement of the pixels, opposite to that of the page: a page going right
    // gives a negative dx. The margins stay outside both rectangles.
    void expectScroll(const PaintLogEntry& e, int dx, int dy) {
        EXPECT_EQ(e.kind, PaintLogEntry::Scroll);
        EXPECT_EQ(e.dx, dx);
        EXPECT_EQ(e.dy, dy);
        EXPECT_EQ(e.scrollRect, page);
        EXPECT_EQ(e.clipRect, page);
    }
    // The erase flag is required too, so that old ink in the marked area is cleared before the row
    // is drawn again.
    void expectMarked(const PaintLogEntry& e, const CRect& rect) {
        EXPECT_EQ(e.kind, PaintLogEntry::Invalidate);
        EXPECT_FALSE(e.whole);
        EXPECT_TRUE(e.erase);
        EXPECT_EQ(e.rect, rect);
    }
    void expectAllMarked(const PaintLogEntry& e) {
        EXPECT_EQ(e.kind, PaintLogEntry::Invalidate);
        EXPECT_TRUE(e.whole);
        EXPECT_TRUE(e.erase);
    }
};

TEST_F(Scrolling, ACaretInsideThePageScrollsNothingAndMovesTheCursorToItsRow) {
    moveCaretTo(5, 3);
    // Puts the list's cursor far from the caret, so the last check proves that the key brought it
    // back to row 3.
    doc->lines.moveTo(20);
    clearLog();
    press(op::caretRight);
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(view->viewport().leftCol, 0);
    EXPECT_EQ(view->viewport().topRow, 0);
    EXPECT_EQ(doc->lines.currentIndex, 3);
}

TEST_F(Scrolling, OneColumnPastTheRightEdgeMovesThePixelsLeftByOneColumn) {
    moveCaretTo(79, 0);
    clearLog();
    press(op::caretRight);
    EXPECT_EQ(view->viewport().leftCol, 1);
    ASSERT_EQ(log().size(), 2u);
    expectScroll(log()[0], -16, 0);
    // The uncovered strip starts at column 79, x 1268, and runs to the client's edges, so it takes
    // in the margins that the scroll leaves alone.
    expectMarked(log()[1], CRect(4 + 79 * 16, 0, 1290, 810));
}

TEST_F(Scrolling, OneColumnPastTheLeftEdgeMovesThePixelsRight) {
    moveCaretTo(100, 0);
    // The page moves just far enough to show the caret: 100 - 79 = 21. Column 21 is then the
    // leftmost visible one, and a caret there scrolls nothing.
    ASSERT_EQ(view->viewport().leftCol, 21);
    moveCaretTo(21, 0);
    clearLog();
    press(op::caretLeft);
    EXPECT_EQ(view->viewport().leftCol, 20);
    ASSERT_EQ(log().size(), 2u);
    expectScroll(log()[0], 16, 0);
    expectMarked(log()[1], CRect(0, 0, 4 + 16, 810));
}

TEST_F(Scrolling, AJumpOfMoreThanHalfThePageWidthRepaintsEverything) {
    clearLog();
    // The page has to move 41 columns, one more than half of its 80, so a single whole mark
    // replaces the scroll and its strip.
    moveCaretTo(79 + 41, 0);
    EXPECT_EQ(view->viewport().leftCol, 41);
    ASSERT_EQ(log().size(), 1u);
    expectAllMarked(log()[0]);
}

TEST_F(Scrolling, AJumpOfHalfThePageWidthScrolls) {
    clearLog();
    // Exactly 40 columns is still within the limit. The pixels move 640 to the left and the strip
    // starts at x 644.
    moveCaretTo(79 + 40, 0);
    EXPECT_EQ(view->viewport().leftCol, 40);
    ASSERT_EQ(log().size(), 2u);
    expectScroll(log()[0], -40 * 16, 0);
    expectMarked(log()[1], CRect(4 + 40 * 16, 0, 1290, 810));
}

TEST_F(Scrolling, OneRowBelowThePageMovesThePixelsUpByOneRow) {
    moveCaretTo(0, 24);
    clearLog();
    press(op::caretDown);
    EXPECT_EQ(view->viewport().topRow, 1);
    ASSERT_EQ(log().size(), 2u);
    expectScroll(log()[0], 0, -32);
    // The strip starts at the last row of the page, y 772, and reaches down through the bottom
    // margin.
    expectMarked(log()[1], CRect(0, 4 + 24 * 32, 1290, 810));
}

TEST_F(Scrolling, OneRowAboveThePageMovesThePixelsDown) {
    moveCaretTo(0, 60);
    // Row 60 brought the page to row 36, so this puts the caret on the top visible row, ready to
    // step off it.
    moveCaretTo(0, 36);
    ASSERT_EQ(view->viewport().topRow, 36);
    clearLog();
    press(op::caretUp);
    EXPECT_EQ(view->viewport().topRow, 35);
    ASSERT_EQ(log().size(), 2u);
    expectScroll(log()[0], 0, 32);
    expectMarked(log()[1], CRect(0, 0, 1290, 4 + 32));
}

TEST_F(Scrolling, ThirtyRowsDownStillScrollsSinceTheLimitIsHalfThePageWidth) {
    clearLog();
    moveCaretTo(0, 24 + 30);
    EXPECT_EQ(view->viewport().topRow, 30);
    ASSERT_EQ(log().size(), 2u);
    expectScroll(log()[0], 0, -30 * 32);
    // Thirty rows exceed the 25 on the page, so the strip's top is 4 - 5 * 32 = -156. The log
    // holds the rectangle as worked out, not cut to the client.
    expectMarked(log()[1], CRect(0, 4 + (25 - 30) * 32, 1290, 810));
}

TEST_F(Scrolling, ANarrowPageRepaintsEverythingForSixRows) {
    // The client is 170 pixels wide and holds 10 whole columns, so the limit for rows drops to 5
    // although the page is as tall as before.
    useInitialMetrics(4 + 10 * 16 + 6, fullPageHeight);
    ASSERT_EQ(view->viewport().pageCols, 10);
    clearLog();
    moveCaretTo(0, 24 + 5);
    ASSERT_EQ(log().size(), 2u);
    EXPECT_EQ(log()[0].kind, PaintLogEntry::Scroll);
    clearLog();
    // The page now ends at row 29, so this caret needs 6 more rows, one above the limit. The
    // previous move needed exactly 5 and scrolled.
    moveCaretTo(0, 29 + 6);
    EXPECT_EQ(view->viewport().topRow, 11);
    ASSERT_EQ(log().size(), 1u);
    expectAllMarked(log()[0]);
}

TEST_F(Scrolling, ScrollingLeftFurtherThanTheOriginStopsAtColumnZero) {
    view->setViewportOrigin(10, 0);
    repaintAll();
    clearLog();
    // Only 10 columns lie to the left, so pixels and strip follow the 10 really moved and not the
    // 20 asked for.
    view->scrollLeft(20);
    EXPECT_EQ(view->viewport().leftCol, 0);
    ASSERT_EQ(log().size(), 2u);
    expectScroll(log()[0], 10 * 16, 0);
    expectMarked(log()[1], CRect(0, 0, 4 + 10 * 16, 810));
}

TEST_F(Scrolling, ScrollingUpFurtherThanTheOriginStopsAtRowZero) {
    view->setViewportOrigin(0, 3);
    repaintAll();
    clearLog();
    // Cut to the 3 rows above the page: the pixels move 96 down and the strip ends at y 100.
    view->scrollUp(7);
    EXPECT_EQ(view->viewport().topRow, 0);
    ASSERT_EQ(log().size(), 2u);
    expectScroll(log()[0], 0, 3 * 32);
    expectMarked(log()[1], CRect(0, 0, 1290, 4 + 3 * 32));
}

TEST_F(Scrolling, AScrollOfNothingChangesNothing) {
    clearLog();
    view->scrollLeft(0);
    view->scrollRight(0);
    view->scrollUp(0);
    view->scrollDown(0);
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(view->viewport().leftCol, 0);
    EXPECT_EQ(view->viewport().topRow, 0);
}

TEST_F(Scrolling, ACaretOffToTheRightAndBelowScrollsTwiceHorizontalFirst) {
    moveCaretTo(79, 24);
    clearLog();
    // Each direction logs its own scroll and strip, columns before rows, and the order of the four
    // entries is part of the check.
    view->placeCaret(80, 25);
    EXPECT_EQ(view->viewport().leftCol, 1);
    EXPECT_EQ(view->viewport().topRow, 1);
    ASSERT_EQ(log().size(), 4u);
    expectScroll(log()[0], -16, 0);
    expectMarked(log()[1], CRect(4 + 79 * 16, 0, 1290, 810));
    expectScroll(log()[2], 0, -32);
    expectMarked(log()[3], CRect(0, 4 + 24 * 32, 1290, 810));
}

// The same moves with the font's measured metrics, where a cell is exactly one character step
// wide: after every scroll the pixels equal those of a repaint of everything. 80 x 25 cells.
class ScrolledPixels : public Scrolling {
protected:
    // Replaces the base SetUp without calling it, so the measured metrics stay in use. The 6 spare
    // pixels each way are less than a cell and leave the page at 80 x 25.
    void SetUp() override {
        resize(4 + 80 * RealMetrics::charWidth + 6, 4 + 25 * RealMetrics::linePitch + 6);
        ASSERT_EQ(view->metrics().colPitch, RealMetrics::charWidth);
        ASSERT_EQ(view->viewport().pageCols, 80);
        ASSERT_EQ(view->viewport().pageRows, 25);
        std::vector<std::string> text;
        // Every line is longer than the page is wide, and the number at its end varies, so
        // misplaced rows or columns show up as different pixels.
        for (int i = 0; i < 200; ++i)
            text.push_back("line " + std::to_string(i) + " of text, long enough to reach past " +
                           "the right edge of the page so that scrolls move ink " +
                           std::to_string(i * 7919));
        setLines(text);
        repaintAll();
    }
    // Rectangles exclude their right and bottom edges. Ask before settling, since the pump paints
    // the region and nothing is left waiting.
    bool waitsForRepaint(int x, int y) const {
        for (const CRect& r : TestDriver::updateRegion(view))
            if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
        return false;
    }
};

TEST_F(ScrolledPixels, StepsInEveryDirectionShowWhatARepaintShows) {
    // Mixes moves inside the page, single steps and larger scrolls. Going to column 120 moves the
    // page 41 columns, past the limit of 40, so whole repaints are covered as well.
    const std::pair<int, int> caretPath[] = {{79, 0},  {80, 0},   {81, 24}, {60, 25},
                                             {10, 25}, {10, 5},   {9, 0},   {0, 30},
                                             {40, 60}, {120, 60}, {0, 0}};
    for (auto [col, row] : caretPath) {
        moveCaretTo(col, row);
        expectSameAsFullRepaint();
        // The pixel check returns normally after a failure, so this names the step and stops
        // before later steps add noise.
        if (HasFailure()) {
            ADD_FAILURE() << "after the caret went to " << col << ", " << row;
            return;
        }
    }
}

TEST_F(ScrolledPixels, ACaretOnTheMovedPixelsIsDrawnInItsCell) {
    moveCaretTo(79, 3);
    press(op::caretRight);
    settle();
    EXPECT_EQ(pixel(cellX(80), cellY(3)), CQuillView::caretColor);
    // The cell to the left held the caret before the key. Background here shows that the old caret
    // was not carried along with the moved pixels.
    EXPECT_EQ(pixel(cellX(80) - 1, cellY(3)), CQuillView::backColor);
    expectSameAsFullRepaint();
}

// Cells that an edit marked, in the same key as a scroll, move with the pixels: they show the
// new text, never pixels of the old text moved out of the marked area.
TEST_F(ScrolledPixels, TypingInTheLastColumnShowsTheNewByteAfterTheScroll) {
    moveCaretTo(79, 0);
    settle();
    press(typeByte('X'));
    EXPECT_EQ(view->viewport().leftCol, 1);
    // cellX uses the new leftCol, so column 79 is now at screen column 78. The mark made there
    // before the scroll must have moved with it.
    EXPECT_TRUE(waitsForRepaint(cellX(79) + 1, cellY(0) + 1))
        << "the byte's cell, now one column further left, still waits for its repaint";
    expectSameAsFullRepaint();
}

TEST_F(ScrolledPixels, SplittingTheLastRowShowsBothHalvesAfterTheScroll) {
    moveCaretTo(3, 24);
    settle();
    // "lin" stays in row 24 and the rest becomes row 25, below the page, so the split also scrolls
    // by one row.
    press(op::splitLine);
    EXPECT_EQ(view->viewport().topRow, 1);
    EXPECT_EQ(lines()[24], "lin");
    // Column 10 is past the three bytes left in row 24, where the old text still has to be erased.
    EXPECT_TRUE(waitsForRepaint(cellX(10), cellY(24) + 1));
    expectSameAsFullRepaint();
}

TEST_F(ScrolledPixels, DeletingABytePastTheLeftEdgeShowsTheShiftedRowAfterTheScroll) {
    moveCaretTo(100, 0);
    // The caret is on the leftmost visible column, so the byte to delete, at column 20, is just
    // outside the page.
    moveCaretTo(21, 0);
    settle();
    press(op::deletePrevChar);
    EXPECT_EQ(view->viewport().leftCol, 20);
    expectSameAsFullRepaint();
}

TEST_F(ScrolledPixels, AnEmptyLineAtTheBottomThenADownStepShowsTheMovedRows) {
    moveCaretTo(5, 24);
    settle();
    press(op::insertEmptyLine);
    // No settle between the two keys: the marks from the new line are still pending when this step
    // scrolls.
    press(op::caretDown);
    EXPECT_EQ(view->viewport().topRow, 1);
    expectSameAsFullRepaint();
}

// invalidateCells on its own.
struct CellsCase {
    // The first two fields place the page, the next three are the arguments, and rect counts only
    // when marks is true.
    int leftCol, topRow;
    int col, row, rowCount;
    bool marks;
    CRect rect;
};

// googletest finds this by argument type and prints a failing case in words instead of raw bytes.
void PrintTo(const CellsCase& c, std::ostream* os) {
    *os << "page at (" << c.leftCol << ", " << c.topRow << "), cells from (" << c.col << ", "
        << c.row << "), " << c.rowCount << " rows";
}

class InvalidateCells : public Scrolling, public ::testing::WithParamInterface<CellsCase> {};

TEST_P(InvalidateCells, MarksTheBlockToThePagesRightEdge) {
    const CellsCase& c = GetParam();
    view->setViewportOrigin(c.leftCol, c.topRow);
    // Drops whatever moving the origin logged, so the log holds only what invalidateCells adds.
    clearLog();
    view->invalidateCells(c.col, c.row, c.rowCount);
    if (!c.marks) {
        EXPECT_TRUE(log().empty());
        return;
    }
    ASSERT_EQ(log().size(), 1u);
    expectMarked(log()[0], c.rect);
}

constexpr int all = CQuillView::allRows;

// Blocks are cut to the page on every side. In the fourth case rows 4 to 11 meet a page starting
// at row 10, which leaves two rows, y 4 to 68. The cases using all - 1 check that row plus count
// may pass the integer limit without wrapping.
const CellsCase cellsCases[] = {
    {0, 0, 5, 2, 1, true, CRect(4 + 5 * 16, 4 + 2 * 32, 1284, 4 + 3 * 32)},
    {0, 0, 0, 3, all, true, CRect(4, 4 + 3 * 32, 1284, 804)},
    {5, 0, 2, 1, 1, true, CRect(4, 4 + 32, 1284, 4 + 2 * 32)}, // left of the page
    {0, 10, 0, 4, 8, true, CRect(4, 4, 1284, 4 + 2 * 32)},     // starts above the page
    {0, 0, 0, 20, 10, true, CRect(4, 4 + 20 * 32, 1284, 804)}, // ends below the page
    {0, 0, 80, 0, 1, false, {}},                               // right of the page
    {0, 0, 0, 25, 1, false, {}},                               // below the page
    {0, 0, 0, 3, 0, false, {}},                                // no rows
    {0, 10, 0, 2, 3, false, {}},                               // ends above the page
    {0, 0, 3, all - 1, 5, false, {}},                          // end past the 32-bit limit
    {0, 0, 3, 2, all - 1, true, CRect(4 + 3 * 16, 4 + 2 * 32, 1284, 804)},
};

INSTANTIATE_TEST_SUITE_P(Rows, InvalidateCells, ::testing::ValuesIn(cellsCases));

TEST_F(ViewTest, MarkedCellsAreClippedToTheClientArea) {
    // Before the font is measured the page keeps 80 x 25 cells, larger than this client area.
    useInitialMetrics(1000, 700);
    // Default metrics bring back the unmeasured state, after the client has been sized.
    view->useMetrics(CellMetrics{});
    clearLog();
    view->invalidateCells(50, 20, CQuillView::allRows);
    // Column 70 starts at 4 + 70 * 16 = 1124, beyond the 1000 pixel client, so nothing is left to
    // mark and the log keeps one entry.
    view->invalidateCells(70, 0, 1);
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0].rect, CRect(4 + 50 * 16, 4 + 20 * 32, 1000, 700));
}

} // namespace
