// The editing operations, as the key dispatch runs them: a table of texts with the caret marked
// before and after, and the cells each operation asks to repaint.

#include <gtest/gtest.h>

#include "tests/view/view_fixture.h"

namespace {

// Presses one editing operation per table row and checks it from two sides: Editing compares the
// text and caret it leaves, EditRepaint the rectangles it invalidates. In both, setText lays out
// the marked text and press runs the row's ViewOp on it. Editing then reads the outcome back in
// the same notation, while EditRepaint reads the paint log. Two tests at the end look into the
// list itself, at its cursor and at the room in a line.
struct EditCase {
    const char* before;
    ViewOp op;
    const char* after;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in EditCase's namespace; without it a failing row is shown as raw bytes.
void PrintTo(const EditCase& c, std::ostream* os) {
    *os << '"' << c.before << "\" " << c.op.name() << " -> \"" << c.after << '"';
}

class Editing : public ViewTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(Editing, GivesTheExpectedTextAndCaret) {
    const EditCase& c = GetParam();
    setText(c.before);
    press(c.op);
    EXPECT_EQ(text(), c.after);
    // Asked of every row, also where the text stays as it was, as with typeByte(0).
    EXPECT_TRUE(doc->textChanged);
    expectListIsSound();
}

// A space or tab typed at the end of a line is not stored; the caret just moves on, so "abc|"
// becomes "abc~|". A letter typed after such a gap turns it into real spaces, giving "abc d|".
// Typing on the end-of-text row makes a line of it. Tab stops lie 4 cells apart: insertTabSpaces
// adds 3 spaces from column 1 and 4 from column 4, but past the text it only moves the caret, from
// 5 to 8 in "abc~~|".
const EditCase editCases[] = {
    // Typing.
    {"|\n", typeByte('a'), "a|\n"},
    {"~~~~~|\n", typeByte('a'), "     a|\n"},
    {"abc|\n", typeByte(' '), "abc~|\n"},
    {"abc~|\n", typeByte('d'), "abc d|\n"},
    {"a|c\n", typeByte('b'), "ab|c\n"},
    {"a|c\n", typeByte(' '), "a |c\n"},
    {"ab\n~~|", typeByte('x'), "ab\n  x|\n"},
    {"|", typeByte('q'), "q|\n"},
    {"ab\n|", typeByte(' '), "ab\n~|\n"},
    {"a|b\n", typeByte('\t'), "a\t|b\n"},
    {"ab|\n", typeByte('\t'), "ab~|\n"},
    {"ab|\n", typeByte(char(0xA0)), "ab\xA0|\n"},
    {"ab|\n", typeByte(0), "ab|\n"},
    // Insert.
    {"a|bc\n", op::insertSpace, "a| bc\n"},
    {"abc|\n", op::insertSpace, "abc|\n"},
    {"abc~~|\n", op::insertSpace, "abc~~|\n"},
    {"abc\n~|", op::insertSpace, "abc\n~|\n"},
    // Empty line.
    {"a|b\ncd\n", op::insertEmptyLine, "~|\nab\ncd\n"},
    {"ab\nc|d\n", op::insertEmptyLine, "ab\n~|\ncd\n"},
    {"ab\n~~|", op::insertEmptyLine, "ab\n~~|\n"},
    {"|", op::insertEmptyLine, "|\n"},
    // Split.
    {"abc |def\n", op::splitLine, "abc\n|def\n"},
    {"abc| def\n", op::splitLine, "abc\n| def\n"},
    {"abc def|\n", op::splitLine, "abc def\n|\n"},
    {"abc def~~|\n", op::splitLine, "abc def\n|\n"},
    {"|  ab\n", op::splitLine, "\n|  ab\n"},
    {"ab  | cd\nx\n", op::splitLine, "ab\n| cd\nx\n"},
    {"ab\n~~~|", op::splitLine, "ab\n\n|"},
    {"|", op::splitLine, "\n|"},
    // Delete.
    {"ab |c\n", op::deleteChar, "ab~|\n"},
    {"a|bc\n", op::deleteChar, "a|c\n"},
    {"ab\n|", op::deleteChar, "ab\n|"},
    // Delete at or past a line's end joins the line below at the caret.
    {"abc|\nde\n", op::deleteChar, "abc|de\n"},
    {"abc~~|\nde\n", op::deleteChar, "abc  |de\n"},
    {"abc~~|\n\nx\n", op::deleteChar, "abc~~|\nx\n"},
    {"abc~|\n   \n", op::deleteChar, "abc~|\n"},
    {"|\n  de\n", op::deleteChar, "|  de\n"},
    {"ab\ncd|\n", op::deleteChar, "ab\ncd|\n"},
    {"ab\ncd~~|\n", op::deleteChar, "ab\ncd~~|\n"},
    // Backspace.
    {"ab|c\n", op::deletePrevChar, "a|c\n"},
    {"|ab\ncd\n", op::deletePrevChar, "|ab\ncd\n"},
    {"ab\n|", op::deletePrevChar, "ab\n|"},
    // Backspace at column 0 joins the line to the one above, at its end.
    {"ab\n|cd\n", op::deletePrevChar, "ab|cd\n"},
    {"ab\n|\nx\n", op::deletePrevChar, "ab|\nx\n"},
    {"\n|  cd\n", op::deletePrevChar, "|  cd\n"},
    {"abcde~~~~|\n", op::deletePrevChar, "abcde~~~|\n"},
    {"ab\n~~|", op::deletePrevChar, "ab\n~~|"},
    {"a |b\n", op::deletePrevChar, "a|b\n"},
    // Delete line.
    {"ab\nc|d\nef\n", op::deleteLine, "ab\ne|f\n"},
    {"ab\ncd~~~|\n", op::deleteLine, "ab\n~~~~~|"},
    {"a|b\n", op::deleteLine, "~|"},
    {"ab\n~|", op::deleteLine, "ab\n~|"},
    // Spaces to the next tab stop.
    {"|abc\n", op::insertTabSpaces, "    |abc\n"},
    {"a|bc\n", op::insertTabSpaces, "a   |bc\n"},
    {"ab|c\n", op::insertTabSpaces, "ab  |c\n"},
    {"abc|d\n", op::insertTabSpaces, "abc |d\n"},
    {"abcd|e\n", op::insertTabSpaces, "abcd    |e\n"},
    {"abc|\n", op::insertTabSpaces, "abc~|\n"},
    {"abc~~|\n", op::insertTabSpaces, "abc~~~~~|\n"},
    {"ab\n~|", op::insertTabSpaces, "ab\n~~~~|\n"},
};

// GoogleTest numbers the rows in table order, so a row put in the middle renumbers the tests after
// it.
INSTANTIATE_TEST_SUITE_P(Rows, Editing, ::testing::ValuesIn(editCases));

// The cells an edit asks to repaint, with the initial metrics on an 80 x 25 page: a block from
// a column to the page's right edge over some rows (rowCount allRows: to the page's bottom).
struct Block {
    int col, row, rowCount;
};

struct RepaintCase {
    const char* before;
    ViewOp op;
    // In the order they are asked for; an empty list says that the edit repaints nothing.
    std::vector<Block> blocks;
};

void PrintTo(const RepaintCase& c, std::ostream* os) {
    *os << '"' << c.before << "\" " << c.op.name();
}

class EditRepaint : public ViewTest, public ::testing::WithParamInterface<RepaintCase> {};

TEST_P(EditRepaint, MarksFromTheChangedCellToThePageEdge) {
    const RepaintCase& c = GetParam();
    useInitialMetrics(fullPageWidth, fullPageHeight);
    // The rectangles below are worked out for this page size, so any other ends the test here.
    ASSERT_EQ(view->viewport().pageCols, 80);
    ASSERT_EQ(view->viewport().pageRows, 25);
    setText(c.before);
    settle();
    // Comes after setText and before press, so that the log holds just what the operation adds.
    clearLog();
    press(c.op);
    std::vector<CRect> expected;
    for (const Block& b : c.blocks) {
        const int endRow =
            b.rowCount == CQuillView::allRows ? 25 : std::min(25, b.row + b.rowCount);
        // Cells are 16 by 32 and the page begins at 4, 4. Block {1, 1, 1} gives left 20, top 36,
        // right 1284 and bottom 68; the right edge is the same for every block.
        expected.emplace_back(4 + b.col * 16, 4 + b.row * 32, 4 + 80 * 16, 4 + endRow * 32);
    }
    std::vector<CRect> marked;
    for (const PaintLogEntry& e : log()) {
        ASSERT_EQ(e.kind, PaintLogEntry::Invalidate) << "an edit inside the page never scrolls";
        ASSERT_FALSE(e.whole);
        EXPECT_TRUE(e.erase);
        marked.push_back(e.rect);
    }
    EXPECT_EQ(marked, expected);
}

// A change inside a line marks one row from the changed cell on. Adding, removing or joining lines
// marks from column 0 to the page's bottom, as the rows below move. Typing on the end-of-text row
// asks for both, the new row first. The cells of a gap are blank already, so typing at column 5
// after "c" marks from 5, not from 1.
const RepaintCase repaintCases[] = {
    {"ab\nc|d\n", typeByte('x'), {{1, 1, 1}}},
    {"ab\nc~~~~|\n", typeByte('x'), {{5, 1, 1}}},
    {"ab\n~~|", typeByte('x'), {{0, 1, CQuillView::allRows}, {2, 1, 1}}},
    {"ab\nc|d\n", typeByte(0), {}},
    {"a|bc\n", op::insertSpace, {{1, 0, 1}}},
    {"ab\nc|d\n", op::insertEmptyLine, {{0, 1, CQuillView::allRows}}},
    {"ab\nc|d\n", op::splitLine, {{0, 1, CQuillView::allRows}}},
    {"ab\nc|d\n", op::deleteChar, {{1, 1, 1}}},
    {"ab\n~|", op::deleteChar, {}},
    {"ab\ncd|\n", op::deletePrevChar, {{1, 1, 1}}},
    {"ab\n|cd\n", op::deletePrevChar, {{0, 0, CQuillView::allRows}}},
    {"ab|\ncd\n", op::deleteChar, {{0, 0, CQuillView::allRows}}},
    {"ab\ncd|\n", op::deleteChar, {{2, 1, 1}}},
    {"ab\nc|d\n", op::deleteLine, {{0, 1, CQuillView::allRows}}},
    {"ab\nc|d\n", op::insertTabSpaces, {{1, 1, 1}}},
    {"ab\ncd~|\n", op::insertTabSpaces, {}},
    {"ab\n~|", op::insertTabSpaces, {{0, 1, CQuillView::allRows}}},
};

INSTANTIATE_TEST_SUITE_P(Rows, EditRepaint, ::testing::ValuesIn(repaintCases));

TEST_F(ViewTest, TypingMovesTheListCursorToTheCaretRowFirst) {
    setText("a\nb\nc\nd|\n");
    doc->lines.moveTo(0); // where a paint may have left it
    press(typeByte('x'));
    // Had the byte gone to the line under the list cursor, row 0 would hold it instead of row 3.
    EXPECT_EQ(text(), "a\nb\nc\ndx|\n");
    EXPECT_EQ(doc->lines.currentIndex, 3);
}

TEST_F(ViewTest, FillingAGapReservesTheRoomOnce) {
    setText(std::string(1000, '~') + "|\n");
    press(typeByte('z'));
    const TextLine& line = *static_cast<const TextLine*>(doc->lines.header.next);
    // The gap's 1000 spaces and the 'z' make 1001, which puts the 'z' at index 1000. The capacity
    // must leave at least one byte beyond them.
    EXPECT_EQ(line.length, 1001);
    EXPECT_EQ(line.text[1000], 'z');
    EXPECT_GE(line.capacity, 1002);
}

} // namespace
