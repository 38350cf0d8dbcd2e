// Input at the edges: very long lines, columns near the 32-bit limit, every byte value, a text
// emptied under the caret and a window without area.

#include <cctype>

#include <gtest/gtest.h>

#include "tests/view/reference_model.h"
#include "tests/view/view_fixture.h"

namespace {

// Serves both as the parameter list of EmptiedText and as the loop in the test of a window without
// area. Typing is not an entry, as it needs a byte.
const ViewOp everyOp[] = {
    op::caretDown,      op::caretUp,         op::caretLeft,       op::caretRight,
    op::caretLineStart, op::caretLineEnd,    op::caretTextStart,  op::caretTextEnd,
    op::caretPageUp,    op::caretPageDown,   op::caretTabRight,   op::caretTabLeft,
    op::insertSpace,    op::insertEmptyLine, op::splitLine,       op::deleteChar,
    op::deletePrevChar, op::deleteLine,      op::insertTabSpaces,
};

// Column 1 << 20 is one past the last character of the first line. The split at 1 << 19 leaves two
// halves, the second with the typed "!", and pushes the other lines down by one, so two steps down
// from row 1 reach the long line at row 3.
TEST_F(ViewTest, LinesOfAMegabyteAreEditedAndShown) {
    const std::string mega(1 << 20, 'm');
    setLines({mega, "short", mega + "tail"});
    view->placeCaret(0, 0);
    press(op::caretLineEnd);
    EXPECT_EQ(view->caret().caretCol, 1 << 20);
    // The page scrolls just far enough to put the caret in its last whole column.
    EXPECT_EQ(view->viewport().leftCol, (1 << 20) - view->viewport().pageCols + 1);
    press(typeByte('!'));
    view->placeCaret(1 << 19, 0);
    press(op::splitLine);
    press(op::insertTabSpaces);
    press(op::caretDown);
    press(op::caretDown);
    press(op::caretLineEnd);
    press(op::deletePrevChar);
    const std::vector<std::string> text = lines();
    ASSERT_EQ(text.size(), 4u);
    EXPECT_EQ(text[0], std::string(1 << 19, 'm'));
    EXPECT_EQ(text[1], "    " + std::string(1 << 19, 'm') + "!");
    EXPECT_EQ(text[3], mega + "tai");
    expectListIsSound();
    expectSameAsFullRepaint();
}

class FarColumns : public ViewTest {
protected:
    // Two short lines with the caret on the end-of-text row, so column positions far to the right
    // lie in empty space.
    void SetUp() override { setText("ab\ncd\n|"); }
    void place(int col, int row) { view->placeCaret(col, row); }
};

TEST_F(FarColumns, ACaretPastColumnTwoBillionScrollsAndPaints) {
    place(2'000'000'000, 1);
    EXPECT_EQ(view->viewport().leftCol, 2'000'000'000 - view->viewport().pageCols + 1);
    press(op::caretRight);
    // 2,000,000,000 is a multiple of 4. The step right gives ...001 and the tab goes on to the
    // next stop, ...004; moving up keeps that column.
    press(op::caretTabRight);
    press(op::caretUp);
    EXPECT_EQ(view->caret().caretCol, 2'000'000'004);
    expectSameAsFullRepaint();
    EXPECT_EQ(pixel(cellX(view->caret().caretCol), cellY(view->caret().caretRow)),
              CQuillView::caretColor);
}

TEST_F(FarColumns, TheCaretStopsAtTheLargestColumn) {
    place(CQuillView::maxColumn - 2, 0);
    // Two of the five steps reach the limit, and the remaining three must have no effect instead
    // of running past it.
    for (int i = 0; i < 5; ++i)
        press(op::caretRight);
    EXPECT_EQ(view->caret().caretCol, CQuillView::maxColumn);
    press(op::caretTabRight);
    EXPECT_EQ(view->caret().caretCol, CQuillView::maxColumn);
    press(op::insertTabSpaces);
    EXPECT_EQ(view->caret().caretCol, CQuillView::maxColumn);
    // From three columns before the limit the tab reaches it exactly, and the tab back lands four
    // columns lower. Both fit a limit that is itself a tab stop.
    place(CQuillView::maxColumn - 3, 0);
    press(op::caretTabRight);
    EXPECT_EQ(view->caret().caretCol, CQuillView::maxColumn);
    press(op::caretTabLeft);
    EXPECT_EQ(view->caret().caretCol, CQuillView::maxColumn - 4);
    EXPECT_GE(view->viewport().leftCol, 0);
    EXPECT_LE(view->viewport().leftCol, view->caret().caretCol);
    expectSameAsFullRepaint();
}

// With no column left for the caret to advance into, a typed byte is refused as a whole: the line
// is not padded with spaces up to the caret either.
TEST_F(FarColumns, NothingIsTypedAtTheLargestColumn) {
    place(CQuillView::maxColumn, 1);
    press(typeByte('x'));
    press(op::insertSpace);
    press(op::deleteChar);
    press(op::deletePrevChar);
    EXPECT_EQ(lines(), (std::vector<std::string>{"ab", "cd"}));
    // Of the four operations only deletePrevChar has an effect. There is no character before the
    // caret that far right, so it just steps one column left.
    EXPECT_EQ(view->caret().caretCol, CQuillView::maxColumn - 1);
    // Row 2 is the end-of-text row, where typing would normally start a new line.
    place(CQuillView::maxColumn, 2);
    press(typeByte('x'));
    EXPECT_EQ(doc->lines.count, 2) << "not even an empty line is added";
    EXPECT_EQ(view->caret().caretCol, CQuillView::maxColumn);
}

TEST_F(FarColumns, ClicksAndLineOperationsFarRightStayInRange) {
    place(CQuillView::maxColumn, 0);
    TestDriver::click(view, clientWidth() - 1, 5);
    settle();
    EXPECT_LE(view->caret().caretCol, CQuillView::maxColumn);
    EXPECT_GE(view->caret().caretCol, view->viewport().leftCol);
    // Splitting far behind "ab" leaves that line whole and puts an empty one below it. The
    // inserted line and the deleted line then cancel out, which gives the three lines expected.
    press(op::splitLine);
    press(op::insertEmptyLine);
    press(op::deleteLine);
    EXPECT_EQ(lines(), (std::vector<std::string>{"ab", "", "cd"}));
    // Adding any two of these arguments would overflow 32 bits, so the ranges must be cut before
    // they are summed.
    view->invalidateCells(INT32_MAX, INT32_MAX, INT32_MAX);
    view->invalidateCells(0, 0, CQuillView::allRows);
    expectSameAsFullRepaint();
}

// The model receives the same bytes and splits, so it decides what each byte does, control bytes
// included. A split after every sixteenth byte spreads the results over several lines, which also
// narrows down a mismatch.
TEST_F(ViewTest, EveryByteValueIsTypedAsTheModelSays) {
    ReferenceModel model;
    setText("|");
    for (int b = 0; b < 256; ++b) {
        press(typeByte(char(b)));
        model.type(char(b));
        if (b % 16 == 15) {
            press(op::splitLine);
            model.split();
        }
    }
    EXPECT_EQ(lines(), model.lines);
    EXPECT_EQ(view->caret().caretCol, model.col);
    EXPECT_EQ(view->caret().caretRow, model.row);
    expectSameAsFullRepaint();
}

class EmptiedText : public ViewTest, public ::testing::WithParamInterface<ViewOp> {};

TEST_P(EmptiedText, AnOperationOnATextEmptiedUnderTheCaretKeepsEverythingInRange) {
    // The window is too low for 40 lines, so placing the caret on row 30 has to scroll.
    resize(300, 200);
    std::vector<std::string> text;
    for (int i = 0; i < 40; ++i)
        text.push_back("line " + std::to_string(i));
    setLines(text);
    view->placeCaret(5, 30);
    // Without a scrolled page the test would not cover a top row that lies beyond the emptied
    // text.
    ASSERT_GT(view->viewport().topRow, 0);
    doc->lines.clear(); // as a new text or a file read through the framework does
    repaintAll();
    press(GetParam());
    EXPECT_TRUE(listIsSound(doc->lines));
    // The bound is the current count and not 0, because some of the operations add lines to the
    // empty text.
    EXPECT_LE(view->caret().caretRow, doc->lines.count);
    EXPECT_LE(view->viewport().topRow, view->caret().caretRow);
    EXPECT_GE(view->caret().caretCol, 0);
    expectSameAsFullRepaint();
}

// "delete the caret's line" gives DeleteTheCaretsLine.
std::string opName(const ::testing::TestParamInfo<ViewOp>& info) {
    // Test names may hold only letters, digits and underscores. Spaces start a new capital, while
    // other characters are dropped without starting a word, so "caret's" becomes "Carets".
    std::string name;
    bool wordStart = true;
    for (const char* c = info.param.name(); *c; ++c) {
        if (*c == ' ') {
            wordStart = true;
        } else if (std::isalnum(static_cast<unsigned char>(*c))) {
            // The casts matter because the character functions are undefined for negative char
            // values.
            name += wordStart ? char(std::toupper(static_cast<unsigned char>(*c))) : *c;
            wordStart = false;
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, EmptiedText, ::testing::ValuesIn(everyOp), opName);

// The caret is left at column 3 of row 4 with no rows under it. Typing must bring the row back to
// 0 but keep the column, so the new line gets three spaces before the "x".
TEST_F(ViewTest, TypingOnATextEmptiedUnderTheCaretStartsItsFirstLine) {
    setText("a\nb\nc\nd\n~~~|e\n");
    doc->lines.clear();
    press(typeByte('x'));
    EXPECT_EQ(text(), "   x|\n");
}

TEST_F(ViewTest, AWindowWithoutAreaSurvivesEveryOperation) {
    setText("abc\nd|ef\nghi\n");
    // A page of no columns and no rows makes expressions such as pageCols - 1 negative, and these
    // must not reach the caret or the scroll position.
    resize(0, 0);
    EXPECT_EQ(view->viewport().pageCols, 0);
    EXPECT_EQ(view->viewport().pageRows, 0);
    // Later rounds start from the text and caret that the earlier ones left, so the operations
    // meet more states than the first text offers.
    for (int round = 0; round < 3; ++round) {
        for (const ViewOp& o : everyOp) {
            press(o);
            press(typeByte('z'));
            ASSERT_GE(view->viewport().leftCol, 0);
            ASSERT_GE(view->viewport().topRow, 0);
            ASSERT_GE(view->caret().caretCol, 0);
            ASSERT_GE(view->caret().caretRow, 0);
            ASSERT_LE(view->caret().caretRow, doc->lines.count);
        }
        settle();
    }
    // The handler is called directly, since a window without area has no pixel to click.
    view->OnLButtonDown(0, CPoint(0, 0));
    EXPECT_GE(view->caret().caretCol, 0);
    EXPECT_GE(view->caret().caretRow, 0);
    expectListIsSound();
    // A visible page is needed again before a comparison of pixels can show anything.
    resize(300, 200);
    press(op::caretTextStart);
    expectSameAsFullRepaint();
}

} // namespace
