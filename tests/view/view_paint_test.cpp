// The pixels of the page, the end-of-text row and the block caret, with the metrics measured
// from the real font and with the initial ones.

#include <gtest/gtest.h>

#include "platform/framework/frame.h"
#include "tests/view/view_fixture.h"

namespace {

enum class Metrics { measured, initial };

std::string metricsName(const ::testing::TestParamInfo<Metrics>& info) {
    return info.param == Metrics::measured ? "MeasuredMetrics" : "InitialMetrics";
}

// Each TEST_P here runs twice, once per Metrics value, on the same 800 x 500 client.
class Painting : public ViewTest, public ::testing::WithParamInterface<Metrics> {
protected:
    void SetUp() override {
        if (GetParam() == Metrics::initial)
            useInitialMetrics(800, 500);
        else
            resize(800, 500);
    }

    // Pixels of a block, row by row.
    std::vector<COLORREF> block(int x, int y, int w, int h) const {
        std::vector<COLORREF> out;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                out.push_back(pixel(i, j));
        return out;
    }
    // The pixels of one row of the page, gap included.
    std::vector<COLORREF> rowBand(int row) const {
        // Starts at x 0 and spans the client, so the left margin is included and two bands compare
        // only at equal client widths.
        return block(0, cellY(row), clientWidth(), view->metrics().linePitch);
    }
    bool blockIsBackground(int x, int y, int w, int h) const {
        for (COLORREF c : block(x, y, w, h))
            if (c != CQuillView::backColor) return false;
        return true;
    }
    // The horizontal pixel range a row's text covers: the font's own step per character.
    int inkRight(int characters) const {
        // Text advances by the font's step even when the column pitch is wider. With the initial
        // metrics 17 characters end at 4 + 17 * 11 = 191, while 17 cells would end at 4 + 17 * 16
        // = 276.
        return view->metrics().marginLeft + characters * RealMetrics::charWidth;
    }
};

TEST_P(Painting, TheCaretCellIsExactlyOneCellOfTheCaretColour) {
    // The caret stands at column 5, past the two bytes of its row, so no glyph interrupts the
    // solid colour.
    setText("ab\ncd~~~|\nef\n");
    int purple = 0;
    const int x0 = cellX(5), y0 = cellY(1);
    for (int y = 0; y < clientHeight(); ++y) {
        for (int x = 0; x < clientWidth(); ++x) {
            const bool inCell = x >= x0 && x < x0 + view->metrics().charWidth && y >= y0 &&
                                y < y0 + view->metrics().charHeight;
            const COLORREF c = pixel(x, y);
            // Counted over the whole client, so a caret pixel outside the cell makes the total too
            // large. With the initial metrics the total is 16 * 24 = 384.
            if (c == CQuillView::caretColor) ++purple;
            if (inCell) {
                ASSERT_EQ(c, CQuillView::caretColor) << "at " << x << ", " << y;
            }
        }
    }
    EXPECT_EQ(purple, view->metrics().charWidth * view->metrics().charHeight);
    EXPECT_TRUE(blockIsBackground(x0, y0 + view->metrics().charHeight, view->metrics().charWidth,
                                  view->metrics().lineGap))
        << "the gap below the caret cell keeps the background";
}

TEST_P(Painting, TheCaretShowsItsCharacterInWhiteWithTheGlyphOfThePlainCell) {
    setText("a|Wc\n");
    const int x0 = cellX(1), y0 = cellY(0), w = view->metrics().charWidth,
              h = view->metrics().charHeight;
    // The caret look has to be captured before hideCaret redraws the same cell plain.
    const std::vector<COLORREF> caret = block(x0, y0, w, h);
    view->hideCaret();
    const std::vector<COLORREF> plain = block(x0, y0, w, h);
    int white = 0;
    for (std::size_t i = 0; i < caret.size(); ++i) {
        const bool ink = plain[i] == RGB(0, 0, 0);
        // Ink must be pure black or background, otherwise the mapping to white and caret colour
        // below would have no single answer.
        ASSERT_TRUE(ink || plain[i] == CQuillView::backColor) << "no antialiasing fringes";
        EXPECT_EQ(caret[i], ink ? RGB(255, 255, 255) : CQuillView::caretColor);
        white += ink;
    }
    // Keeps a blank cell from passing, since the loop alone would accept one without any ink.
    EXPECT_GT(white, 10);
}

TEST_P(Painting, AnEmptyTextShowsOnlyTheEndOfTextRow) {
    setText("|");
    // A visible caret would cover the first cell of row 0 and spoil the band kept for comparison.
    view->hideCaret();
    repaintAll();
    const std::vector<COLORREF> marker = rowBand(0);
    EXPECT_TRUE(blockIsBackground(0, cellY(1), clientWidth(), clientHeight() - cellY(1)));
    // The same 17 characters are now an ordinary line in row 0, with the caret on the row below.
    setText("[* End of text *]\n|");
    view->hideCaret();
    repaintAll();
    EXPECT_EQ(rowBand(0), marker) << "row 0 shows the marker text as a line would show it";
    EXPECT_FALSE(blockIsBackground(view->metrics().marginLeft, cellY(0),
                                   inkRight(17) - view->metrics().marginLeft,
                                   view->metrics().charHeight));
    EXPECT_TRUE(blockIsBackground(inkRight(17), cellY(0), clientWidth() - inkRight(17),
                                  view->metrics().linePitch));
}

TEST_P(Painting, TheEndOfTextRowShowsNothingFromColumnSeventeen) {
    // The origin is set before the text. The tildes put the caret to the right of column 17,
    // inside the page, so placing it does not scroll back and bring the marker's 17 characters
    // into view.
    view->setViewportOrigin(17, 0);
    setText("~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~|");
    view->hideCaret();
    EXPECT_TRUE(blockIsBackground(0, 0, clientWidth(), clientHeight()));
}

TEST_P(Painting, ARowIsCutAtTheFirstVisibleColumn) {
    view->setViewportOrigin(3, 0);
    // With leftCol 3 the first row shows "defghij", and "xy", only two bytes long, shows nothing.
    // The caret waits in row 2, outside both bands.
    setText("abcdefghij\nxy\n~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~|");
    const std::vector<COLORREF> cut = rowBand(0);
    const std::vector<COLORREF> shortRow = rowBand(1);
    view->setViewportOrigin(0, 0);
    // The reference is the visible remainder typed out at column 0, with an empty line standing
    // for the short row.
    setText("defghij\n\n~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~|");
    EXPECT_EQ(cut, rowBand(0));
    EXPECT_EQ(shortRow, rowBand(1)) << "a row no longer than leftCol shows nothing";
}

TEST_P(Painting, APageWiderThan512ColumnsDrawsTheFirst512BytesOfARow) {
    // Room for 600 columns and a little more: with the initial metrics 4 + 600 * 16 + 20 = 9624
    // pixels.
    const int width = view->metrics().marginLeft + 600 * view->metrics().colPitch + 20;
    resize(width, 200);
    if (GetParam() == Metrics::initial) useInitialMetrics(width, 200);
    // The page must be wider than the 600 bytes, so that blank pixels after byte 512 come from the
    // cut and not from the page's edge.
    ASSERT_GT(view->viewport().pageCols, 600);
    setText(std::string(600, 'W') + "\n~|");
    // Byte 512 ends at 4 + 512 * 11 = 5636 with either metrics, as the text keeps the font's step.
    const int right = inkRight(512);
    EXPECT_FALSE(blockIsBackground(right - RealMetrics::charWidth, cellY(0), RealMetrics::charWidth,
                                   view->metrics().charHeight));
    EXPECT_TRUE(blockIsBackground(right, cellY(0), width - right, view->metrics().linePitch));
}

TEST_P(Painting, DeactivationTurnsTheCaretIntoAPlainCellUntilActivation) {
    setText("abc~~|\n"); // a bare cell: the same in both looks' geometry at any pitch
    const std::vector<COLORREF> shown = snapshot();
    TestDriver::deactivate(view->GetParentFrame());
    settle();
    EXPECT_TRUE(view->caret().caretHidden);
    // Sampled one pixel inside the cell, which holds no character and so shows only its fill.
    EXPECT_NE(pixel(cellX(5) + 1, cellY(0) + 1), CQuillView::caretColor);
    repaintAll();
    EXPECT_NE(pixel(cellX(5) + 1, cellY(0) + 1), CQuillView::caretColor)
        << "a repaint does not bring the caret back";
    // Comes from a full repaint, so the last check compares hideCaret's drawing of one cell with a
    // repaint of everything.
    const std::vector<COLORREF> hidden = snapshot();
    TestDriver::activate(view->GetParentFrame());
    settle();
    EXPECT_FALSE(view->caret().caretHidden);
    EXPECT_EQ(snapshot(), shown);
    view->hideCaret();
    EXPECT_EQ(snapshot(), hidden) << "hiding restores exactly what a repaint draws";
}

INSTANTIATE_TEST_SUITE_P(Both, Painting, ::testing::Values(Metrics::measured, Metrics::initial),
                         metricsName);

// With the font's own step as the column pitch, a cell drawn alone shows exactly what the row
// shows there, for every byte: the caret can be switched off anywhere without a repaint. Each
// byte stands between blanks, since a few glyphs of the font (the tails of Cyrillic shcha)
// reach a pixel into the next cell, which a cell drawn alone then covers.
TEST_F(ViewTest, EveryByteDrawnAloneMatchesItsRow) {
    constexpr int perRow = 64;
    // Room for 128 columns, a byte and a blank 64 times, and five rows: four of bytes and one for
    // the caret.
    resize(4 + 2 * perRow * RealMetrics::charWidth + 10, 4 + 5 * RealMetrics::linePitch);
    std::vector<std::string> rows(4);
    // Byte b goes to row (b - 1) / 64, column 2 * ((b - 1) % 64): byte 65 opens row 1 and byte 255
    // stands at column 124 of row 3. Byte 0 is left out.
    for (int b = 1; b < 256; ++b)
        (rows[(b - 1) / perRow] += char(b)) += ' ';
    setLines(rows);
    // Below the four rows of bytes, so the caret is in none of the cells drawn by hand.
    view->placeCaret(0, 4);
    repaintAll();
    const std::vector<COLORREF> full = snapshot();
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 2 * perRow; col += 2) {
            // The caret look goes first, so the plain look has to undo it completely. The last
            // cell, column 126 of row 3, lies past the end of its line.
            view->drawCaretCell(col, row, CellLook::caret);
            view->drawCaretCell(col, row, CellLook::plain);
        }
    }
    const std::vector<COLORREF> after = snapshot();
    const int w = clientWidth();
    for (std::size_t i = 0; i < full.size(); ++i) {
        if (full[i] != after[i]) {
            const int x = int(i % w), y = int(i / w);
            const int col = (x - 4) / view->metrics().colPitch,
                      row = (y - 4) / view->metrics().linePitch;
            // Inverts the layout above: row 1, column 0 gives 1 * 64 + 0 + 1 = 65.
            ADD_FAILURE() << "byte " << row * perRow + col / 2 + 1
                          << " drawn alone differs from its row at (" << x << ", " << y << ")";
            return;
        }
    }
}

TEST_F(ViewTest, PaintingLeavesTheListCursorOnTheLastRowRead) {
    resize(400, 4 + 5 * RealMetrics::linePitch);
    ASSERT_EQ(view->viewport().pageRows, 5);
    setText("a\nb\n|c\nd\ne\nf\ng\nh\n");
    EXPECT_EQ(doc->lines.currentIndex, 2) << "the caret cell is painted last";
    view->hideCaret();
    repaintAll();
    // Without a caret cell to paint, the last row read is the page's fifth, index 4.
    EXPECT_EQ(doc->lines.currentIndex, 4);
    expectListIsSound();
}

} // namespace
