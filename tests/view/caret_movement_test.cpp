// The caret movements and the placement of the caret by a click.

#include <gtest/gtest.h>

#include "tests/view/view_fixture.h"

namespace {

// In these texts "|" is the caret, "\n" ends a line and each "~" is a column between the line's
// end and the caret. What follows the last "\n" is the end-of-text row, so "ab\n~|" is one line
// with the caret at column 1 of row 1.
struct MoveCase {
    const char* before;
    ViewOp op;
    const char* after;
};

// GoogleTest finds this by argument lookup and prints the case in a failure; without it the struct
// would appear as raw bytes.
void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << '"' << c.before << "\" " << c.op.name() << " -> \"" << c.after << '"';
}

class CaretMovement : public ViewTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(CaretMovement, MovesTheCaretAndNeverTheText) {
    const MoveCase& c = GetParam();
    setText(c.before);
    press(c.op);
    // The string holds both the text and the caret, so one comparison covers where the caret went
    // and that no character changed.
    EXPECT_EQ(text(), c.after);
    EXPECT_FALSE(doc->textChanged);
    EXPECT_EQ(doc->lines.currentIndex, view->caret().caretRow) << "the cursor follows the caret";
}

// Up and down keep the column even where the line is shorter, and the lowest row reached is the
// end-of-text row. Line end goes back to the last character's right side from beyond it. Tab stops
// lie at multiples of 4 and a tab always leaves its stop: from 5 it goes right to 8 or left to 4,
// and from 8 left to 4.
const MoveCase moveCases[] = {
    {"a|b\ncd\n", op::caretDown, "ab\nc|d\n"},
    {"abcdefgh|\nab\n", op::caretDown, "abcdefgh\nab~~~~~~|\n"},
    {"ab|\n", op::caretDown, "ab\n~~|"},
    {"ab\n~|", op::caretDown, "ab\n~|"},
    {"~~|", op::caretDown, "~~|"},
    {"ab\nc|d\n", op::caretUp, "a|b\ncd\n"},
    {"a|b\n", op::caretUp, "a|b\n"},
    {"ab\n~~~|", op::caretUp, "ab~|\n"},
    {"a|b\n", op::caretLeft, "|ab\n"},
    {"|ab\n", op::caretLeft, "|ab\n"},
    {"ab~~|\n", op::caretLeft, "ab~|\n"},
    {"a|b\n", op::caretRight, "ab|\n"},
    {"ab|\n", op::caretRight, "ab~|\n"},
    {"ab~~~|\n", op::caretRight, "ab~~~~|\n"},
    {"ab\n|", op::caretRight, "ab\n~|"},
    {"ab~~|\n", op::caretLineStart, "|ab\n"},
    {"ab\n~~|", op::caretLineStart, "ab\n|"},
    {"a|bcdefg\n", op::caretLineEnd, "abcdefg|\n"},
    {"abcdefg~~~|\n", op::caretLineEnd, "abcdefg|\n"},
    {"~~|\nab\n", op::caretLineEnd, "|\nab\n"},
    {"ab\n~~~|", op::caretLineEnd, "ab\n|"},
    {"ab\ncd~|\n", op::caretTextStart, "|ab\ncd\n"},
    {"a|b\ncd\n", op::caretTextEnd, "ab\ncd\n|"},
    {"~~|", op::caretTextEnd, "|"},
    {"|", op::caretTabRight, "~~~~|"},
    {"~~~|", op::caretTabRight, "~~~~|"},
    {"~~~~|", op::caretTabRight, "~~~~~~~~|"},
    {"~~~~~|", op::caretTabRight, "~~~~~~~~|"},
    {"ab|cdef\n", op::caretTabRight, "abcd|ef\n"},
    {"|", op::caretTabLeft, "|"},
    {"~|", op::caretTabLeft, "|"},
    {"~~~~|", op::caretTabLeft, "|"},
    {"~~~~~|", op::caretTabLeft, "~~~~|"},
    {"~~~~~~~~|", op::caretTabLeft, "~~~~|"},
    {"abcdef|gh\n", op::caretTabLeft, "abcd|efgh\n"},
    {"~~|", op::caretPageDown, "~~|"},
    {"~~|", op::caretPageUp, "~~|"},
};

INSTANTIATE_TEST_SUITE_P(Rows, CaretMovement, ::testing::ValuesIn(moveCases));

class PageMovement : public ViewTest {
protected:
    void SetUp() override {
        useInitialMetrics(fullPageWidth, fullPageHeight); // 25 rows
        setLines(std::vector<std::string>(100, "some text"));
    }
    void place(int col, int row) { view->placeCaret(col, row); }
};

TEST_F(PageMovement, PageDownMovesAPageOfRowsAndKeepsTheColumn) {
    // Column 30 lies far beyond the nine characters of each line, so this also shows that paging
    // does not pull the caret back to the text.
    place(30, 50);
    press(op::caretPageDown);
    EXPECT_EQ(view->caret().caretRow, 75);
    EXPECT_EQ(view->caret().caretCol, 30);
}

TEST_F(PageMovement, PageDownCloseToTheEndLandsOnTheEndOfTextRow) {
    place(3, 90);
    // 90 + 25 would be 115, which is cut to 100.
    press(op::caretPageDown);
    EXPECT_EQ(view->caret().caretRow, 100);
    EXPECT_EQ(view->caret().caretCol, 3);
}

TEST_F(PageMovement, PageUpCloseToTheTopLandsOnRowZero) {
    // Going to row 60 first scrolls the page down, so row 10 is then reached from below and the
    // page has to come back up. A page up from there would give -15, which is cut to 0.
    place(3, 60);
    place(3, 10);
    press(op::caretPageUp);
    EXPECT_EQ(view->caret().caretRow, 0);
    EXPECT_EQ(view->caret().caretCol, 3);
}

// The caret starts at row 0 and lands on row 25, one below the visible rows 0 to 24. The page
// follows by the single row needed and does not jump a whole page.
TEST_F(PageMovement, PageDownFromThePagesTopRowScrollsByOneRowOnly) {
    clearLog();
    press(op::caretPageDown);
    EXPECT_EQ(view->caret().caretRow, 25);
    EXPECT_EQ(view->viewport().topRow, 1);
    EXPECT_EQ(view->caret().caretRow, view->viewport().topRow + view->viewport().pageRows - 1);
}

// Clicks on an 80 x 25 page with the initial metrics: cells 16 x 32 from (4, 4).
struct ClickCase {
    // The click in window pixels, then the page's origin in cells, then the cell expected for the
    // caret.
    int x, y;
    int leftCol, topRow;
    int col, row;
};

void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << "click (" << c.x << ", " << c.y << ") on page at (" << c.leftCol << ", " << c.topRow
        << ") -> (" << c.col << ", " << c.row << ")";
}

class Click : public ViewTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(Click, PutsTheCaretOnTheClickedCell) {
    const ClickCase& c = GetParam();
    useInitialMetrics(fullPageWidth, fullPageHeight);
    setLines(std::vector<std::string>(40, "abc"));
    view->setViewportOrigin(c.leftCol, c.topRow);
    // Placing the caret on the page's first cell keeps it in view, so the origin set just before
    // is not scrolled away.
    view->placeCaret(c.leftCol, c.topRow);
    repaintAll();
    TestDriver::click(view, c.x, c.y);
    settle();
    EXPECT_EQ(view->caret().caretCol, c.col);
    EXPECT_EQ(view->caret().caretRow, c.row);
    EXPECT_FALSE(view->caret().caretHidden);
    EXPECT_FALSE(doc->textChanged);
    EXPECT_EQ(view->viewport().leftCol, c.leftCol) << "a click never scrolls";
    EXPECT_EQ(view->viewport().topRow, c.topRow);
    expectListIsSound();
}

// The cell is the origin plus (x - 4) / 16 and (y - 4) / 32, kept within the whole cells of the
// page and at most on the end-of-text row. In the first case 37 / 16 gives column 2 and 42 / 32
// gives row 1. At x = 1286 the division gives 80, which is cut to 79. Twenty rows below row 30
// would be 50, which is cut to 40.
const ClickCase clickCases[] = {
    {4 + 2 * 16 + 5, 4 + 1 * 32 + 10, 0, 0, 2, 1},
    {4 + 10 * 16, 4, 0, 0, 10, 0},               // right of the line's end
    {4 + 15, 4 + 31, 0, 0, 0, 0},                // a cell's last pixel
    {4 + 16, 4 + 32, 0, 0, 1, 1},                // the next cell's first pixel
    {1, 2, 0, 0, 0, 0},                          // the margins
    {1286, 808, 0, 0, 79, 24},                   // the partly visible column and row
    {4 + 3 * 16, 4 + 5 * 32, 100, 10, 103, 15},  // a scrolled page
    {4 + 3 * 16, 4 + 20 * 32, 0, 30, 3, 40},     // below the last line: the end-of-text row
    {4 + 3 * 16, 4 + 2 * 32 + 30, 0, 39, 3, 40}, // the gap below the last row of text
};

INSTANTIATE_TEST_SUITE_P(Rows, Click, ::testing::ValuesIn(clickCases));

TEST_F(ViewTest, AClickWhileTheCaretIsHiddenLeavesTheCaretWhereItWas) {
    useInitialMetrics(fullPageWidth, fullPageHeight);
    setText("ab\n|cd\n");
    view->hideCaret();
    // Aims at column 5 of row 0, away from the caret at column 0 of row 1, so a caret that moved
    // would be noticed.
    TestDriver::click(view, 4 + 5 * 16, 4);
    settle();
    if (view->caret().caretHidden) { // unless the click activated the frame first, which shows it
        EXPECT_EQ(view->caret().caretCol, 0);
        EXPECT_EQ(view->caret().caretRow, 1);
    }
}

TEST_F(ViewTest, AClickRepaintsOnlyTheTwoCaretCellsDirectly) {
    resize(400, 300);
    setText("abc\nd|ef\n");
    clearLog();
    TestDriver::click(view, cellX(2), cellY(0));
    // Read before any settling, so the pixels checked below come from drawing done during the
    // click itself.
    EXPECT_TRUE(log().empty()) << "nothing is marked for repaint";
    EXPECT_EQ(pixel(cellX(2), cellY(0)), CQuillView::caretColor);
    EXPECT_EQ(pixel(cellX(1), cellY(1)), CQuillView::backColor);
    expectSameAsFullRepaint();
}

TEST_F(ViewTest, AClickOnAPageWithNoWholeCellLandsOnThePagesFirstCell) {
    setText("abc\nde|f\n");
    resize(3, 3);
    // Resizing may have scrolled towards the caret at column 2 of row 1; this makes column 0 of
    // row 0 the page's first cell again.
    view->setViewportOrigin(0, 0);
    ASSERT_EQ(view->viewport().pageCols, 0);
    ASSERT_EQ(view->viewport().pageRows, 0);
    // With no whole cell, limiting the click to the page's last column or row would give -1, so 0
    // has to win.
    TestDriver::click(view, 2, 2);
    settle();
    EXPECT_EQ(view->caret().caretCol, 0);
    EXPECT_EQ(view->caret().caretRow, 0);
}

} // namespace
