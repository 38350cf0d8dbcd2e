// The view's record after construction, the screen font, the cell metrics and the page size.

#include <gtest/gtest.h>

#include <cstring>

#include "platform/drawing/dc.h"
#include "tests/view/view_fixture.h"

namespace {

TEST(ViewRecord, StartsWithTheInitialValues) {
    CQuillView view;
    EXPECT_EQ(view.pendingChar(), 0);
    EXPECT_EQ(view.caret().caretCol, 0);
    EXPECT_EQ(view.caret().caretRow, 0);
    EXPECT_FALSE(view.caret().caretHidden);
    EXPECT_EQ(view.viewport().leftCol, 0);
    EXPECT_EQ(view.viewport().topRow, 0);
    EXPECT_EQ(view.viewport().pageCols, 80);
    EXPECT_EQ(view.viewport().pageRows, 25);
    EXPECT_EQ(view.metrics().marginLeft, 4);
    EXPECT_EQ(view.metrics().marginTop, 4);
    EXPECT_EQ(view.metrics().marginRight, 4);
    EXPECT_EQ(view.metrics().marginBottom, 4);
    EXPECT_FALSE(view.metrics().metricsReady);
    // These starting sizes are not what a measurement would give: CellMetrics::measured takes an
    // eighth of the height, at least 4, so a height of 24 would get a gap of 4, not 8. The pitches
    // still add up, 24 + 8 = 32 for a line and 16 for a column.
    EXPECT_EQ(view.metrics().charWidth, 16);
    EXPECT_EQ(view.metrics().charHeight, 24);
    EXPECT_EQ(view.metrics().lineGap, 8);
    EXPECT_EQ(view.metrics().colPitch, 16);
    EXPECT_EQ(view.metrics().linePitch, 32);
    // The length counts the characters without the terminating zero. A wrong length ends the test
    // here, before the text is compared.
    ASSERT_EQ(view.endOfTextLine.length, 17);
    EXPECT_STREQ(view.endOfTextLine.text, "[* End of text *]");
    EXPECT_FALSE(view.screenFont().font);
    EXPECT_FALSE(view.screenFont().fontCreated);
    EXPECT_TRUE(view.brushes().backBrush.isValid());
    EXPECT_EQ(view.brushes().backBrush.color(), 0x00E6EBEBu);
    EXPECT_TRUE(view.brushes().caretBrush.isValid());
    EXPECT_EQ(view.brushes().caretBrush.color(), 0x00A00050u);
    EXPECT_FALSE(view.keyModifiers().shiftDown);
    EXPECT_FALSE(view.keyModifiers().ctrlDown);
    EXPECT_EQ(view.GetDocument(), nullptr);
    EXPECT_STREQ(view.GetRuntimeClass()->m_lpszClassName, "CQuillView");
}

TEST(ViewRecord, RegistersItselfInTheApplicationsSlotForItsLifetime) {
    CQuillView* editView = nullptr;
    // The slot must be set before the view is constructed, because the constructor writes the
    // view's address through it and the destructor writes null.
    CQuillView::editViewSlot = &editView;
    {
        CQuillView view;
        EXPECT_EQ(editView, &view);
    }
    EXPECT_EQ(editView, nullptr);
    // The slot is static and outlives this test, while editView is a local. Left set, it would
    // make a view built later write into a dead stack variable.
    CQuillView::editViewSlot = nullptr;
}

TEST(ViewRecord, IsCreatedByItsClassRecord) {
    // CreateObject hands back an object that the caller owns, hence the delete below. The cast
    // yields null both for a null result and for an object of another class, so one check covers
    // both.
    CObject* made = CQuillView::runtimeClass()->CreateObject();
    EXPECT_NE(dynamic_cast<CQuillView*>(made), nullptr);
    delete made;
}

// The caret starts at 0, 0, so the checks at the end show that none of these calls moved it, and
// reaching them shows that the null document was not dereferenced.
TEST(ViewRecord, WithoutADocumentItsOperationsDoNothing) {
    CQuillView view;
    view.insertByte('a');
    view.insertPendingChar();
    view.insertTabSpaces();
    view.revealCaret();
    view.caretTextEnd();
    view.caretLineEnd();
    view.caretPageDown();
    EXPECT_EQ(view.caret().caretCol, 0);
    EXPECT_EQ(view.caret().caretRow, 0);
    EXPECT_FALSE(view.caret().caretHidden) << "revealCaret leaves the flag without a document";
}

TEST_F(ViewTest, MeasuresTheScreenFontAtTheFirstPaint) {
    EXPECT_TRUE(view->screenFont().fontCreated);
    EXPECT_TRUE(view->screenFont().font);
    ASSERT_TRUE(view->metrics().metricsReady);
    EXPECT_EQ(view->metrics().charWidth, RealMetrics::charWidth);
    EXPECT_EQ(view->metrics().charHeight, RealMetrics::charHeight);
    EXPECT_EQ(view->metrics().lineGap, RealMetrics::lineGap);
    EXPECT_EQ(view->metrics().colPitch, RealMetrics::charWidth);
    EXPECT_EQ(view->metrics().linePitch, RealMetrics::linePitch);
    // Only the 4 pixels before the first cell are taken off, not the right or bottom margin. The
    // division drops a partly visible column.
    EXPECT_EQ(view->viewport().pageCols, (clientWidth() - 4) / view->metrics().colPitch);
    // A gap is added to the height before dividing because the last row needs no gap below it: n
    // rows fit in n * linePitch - lineGap pixels.
    EXPECT_EQ(view->viewport().pageRows,
              (clientHeight() - 4 + view->metrics().lineGap) / view->metrics().linePitch);
}

TEST_F(ViewTest, CreatesTheFontOnceAndMeasuresOnce) {
    const HFONT first = view->screenFont().font.handle();
    view->OnInitialUpdate();
    EXPECT_EQ(view->screenFont().font.handle(), first);
    CellMetrics wider = view->metrics();
    // 99 serves as a marker: a second measurement during the repaint would overwrite it with the
    // font's real width.
    wider.charWidth = 99;
    view->useMetrics(wider);
    repaintAll();
    EXPECT_EQ(view->metrics().charWidth, 99) << "the metrics are never measured again";
}

TEST_F(ViewTest, FollowsTheClientSizeOnceMeasured) {
    // The 5 spare pixels are too few for another column. The height is 4 short of ten full
    // pitches, which the gap below the tenth row absorbs, as lineGap is never less than 4.
    resize(4 + 30 * RealMetrics::charWidth + 5, 4 + 10 * RealMetrics::linePitch - 4);
    EXPECT_EQ(view->viewport().pageCols, 30);
    EXPECT_EQ(view->viewport().pageRows, 10) << "the gap after the last row is not counted";
    EXPECT_EQ(view->viewport().leftCol, 0);
    EXPECT_EQ(view->viewport().topRow, 0);
}

TEST_F(ViewTest, KeepsTheInitialPageUntilTheFontIsMeasured) {
    view->forgetScreenFont(); // as before the first initial update: nothing to measure
    // With the initial cell sizes this client area would hold (500 - 4) / 16 = 31 columns and (300
    // - 4 + 8) / 32 = 9 rows, so a page still at 80 by 25 shows that the size was not used.
    resize(500, 300);
    repaintAll();
    EXPECT_EQ(view->viewport().pageCols, 80);
    EXPECT_EQ(view->viewport().pageRows, 25);
}

struct PageCase {
    int width, height;
    int pageCols, pageRows;
};

// ViewTest already brings in the test base class, so only the parameter interface is added.
// TestWithParam would bring in a second copy of that base.
class PageSize : public ViewTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PageSize, CountsTheWholeCellsRightOfAndBelowTheMargins) {
    const PageCase& c = GetParam();
    useInitialMetrics(c.width, c.height);
    EXPECT_EQ(view->viewport().pageCols, c.pageCols);
    EXPECT_EQ(view->viewport().pageRows, c.pageRows);
}

// With 16 by 32 pitches and a gap of 8, 1000 by 700 gives 996 / 16 = 62 columns and 704 / 32 = 22
// rows. The next two rows sit on either side of the first whole cell: 19 by 27 holds none, 20 by
// 28 exactly one. At 1 by 1 the width less the margin is negative, and the count must still be 0.
const PageCase pageCases[] = {
    {1000, 700, 62, 22},    {4 + 16 - 1, 4 + 24 - 1, 0, 0},
    {4 + 16, 4 + 24, 1, 1}, {1290, 810, 80, 25},
    {1, 1, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Rows, PageSize, ::testing::ValuesIn(pageCases));

TEST_F(ViewTest, UpdatesThePageFromTheRectanglesEdges) {
    // The rectangle starts away from 0, 0 so that the page has to come from its width and height.
    // Taking the right edge alone as the width would count the 100 pixels of offset as columns
    // too.
    view->updatePageSize(CRect(100, 50, 100 + 4 + 7 * view->metrics().colPitch,
                               50 + 4 + 3 * view->metrics().linePitch));
    EXPECT_EQ(view->viewport().pageCols, 7);
    EXPECT_EQ(view->viewport().pageRows, 3);
}

// lineGap is an eighth of the cell height, kept between 4 and 32.
struct GapCase {
    int fontHeight;
    int lineGap;
};

class LineGap : public ViewTest, public ::testing::WithParamInterface<GapCase> {};

TEST_P(LineGap, IsAnEighthOfTheCellHeightWithinBounds) {
    // A positive height asks CreateFontW for a cell height, not a character height. The mapper may
    // pick a slightly different size, which is why charHeight is compared with a tolerance of 1.
    CFont other;
    other.Attach(CreateFontW(GetParam().fontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS,
                             L"Courier New"));
    CClientDC dc(view);
    CFont* kept = dc.SelectObject(&other);
    view->measureMetrics(&dc);
    // The earlier font goes back into the context so that the local font is no longer selected
    // when it is destroyed.
    dc.SelectObject(kept);
    EXPECT_NEAR(view->metrics().charHeight, GetParam().fontHeight, 1) << "the font's cell height";
    EXPECT_EQ(view->metrics().lineGap, GetParam().lineGap);
    EXPECT_EQ(view->metrics().linePitch, view->metrics().charHeight + view->metrics().lineGap);
    EXPECT_EQ(view->metrics().colPitch, view->metrics().charWidth);
}

// An eighth of 20 is 2 and of 12 is 1, both raised to 4; 40 gives 5 unchanged; 300 gives 37, cut
// to 32.
INSTANTIATE_TEST_SUITE_P(Rows, LineGap,
                         ::testing::Values(GapCase{20, 4}, GapCase{12, 4}, GapCase{40, 5},
                                           GapCase{300, 32}));

// The metrics measured from a font's step and cell height: the gap kept within 4 and 32, and a
// step of 0 or less still giving a column 4 pixels while the caret cell keeps the measured width.
struct MeasuredCase {
    int charWidth, charHeight;
    int lineGap, colPitch, linePitch;
};

// measured is a static function of two numbers, so these cases need neither a window nor the view
// fixture.
class MeasuredMetrics : public ::testing::TestWithParam<MeasuredCase> {};

TEST_P(MeasuredMetrics, FollowFromTheCharacterStepAndCellHeight) {
    const MeasuredCase& c = GetParam();
    const CellMetrics m = CellMetrics::measured(c.charWidth, c.charHeight);
    EXPECT_TRUE(m.metricsReady);
    EXPECT_EQ(m.charWidth, c.charWidth);
    EXPECT_EQ(m.charHeight, c.charHeight);
    EXPECT_EQ(m.lineGap, c.lineGap);
    // The page size divides by colPitch, so its lower bound of 4 also keeps a step of 0 from
    // becoming a zero divisor.
    EXPECT_EQ(m.colPitch, c.colPitch);
    EXPECT_EQ(m.linePitch, c.linePitch);
    EXPECT_EQ(m.marginLeft, 4) << "the margins are not measured";
    EXPECT_EQ(m.marginTop, 4);
}

INSTANTIATE_TEST_SUITE_P(Rows, MeasuredMetrics,
                         ::testing::Values(MeasuredCase{11, 20, 4, 11, 24},
                                           MeasuredCase{16, 40, 5, 16, 45},
                                           MeasuredCase{30, 300, 32, 30, 332},
                                           MeasuredCase{0, 20, 4, 4, 24},
                                           MeasuredCase{-3, 20, 4, 4, 24}));

TEST_F(ViewTest, MetricsNotMeasuredKeepTheInitialPageWhateverTheClientSize) {
    useInitialMetrics(300, 200);
    // At 300 pixels the initial metrics give 296 / 16 = 18 columns. Stopping here if the page were
    // already 80 wide keeps the next check from passing without a change.
    ASSERT_NE(view->viewport().pageCols, 80);
    view->useMetrics(CellMetrics{});
    EXPECT_EQ(view->viewport().pageCols, 80);
    EXPECT_EQ(view->viewport().pageRows, 25);
    // useMetrics recomputes the page at once, with no repaint in between. A height of 20 gets a
    // gap of 4 and a pitch of 24, so the page becomes 29 columns by 200 / 24 = 8 rows.
    view->useMetrics(CellMetrics::measured(10, 20));
    EXPECT_EQ(view->viewport().pageCols, (300 - 4) / 10);
    EXPECT_EQ(view->viewport().pageRows, (200 - 4 + 4) / 24);
}

// Placing the caret keeps it on the grid and in the text, and brings the page to it.
struct PlaceCase {
    int col, row;
    int caretCol, caretRow;
};

class PlaceCaret : public ViewTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PlaceCaret, KeepsTheCaretInTheTextAndOnThePage) {
    const PlaceCase& c = GetParam();
    // This makes a page of 80 by 25 cells with a few pixels to spare, so column 200 and row 100
    // can only be on the page after it has scrolled.
    resize(4 + 80 * RealMetrics::charWidth + 6, 4 + 25 * RealMetrics::linePitch + 6);
    setLines(std::vector<std::string>(100, "text"));
    repaintAll();
    view->placeCaret(c.col, c.row);
    EXPECT_EQ(view->caret().caretCol, c.caretCol);
    EXPECT_EQ(view->caret().caretRow, c.caretRow);
    EXPECT_FALSE(view->caret().caretHidden);
    EXPECT_TRUE(view->viewport().holds(c.caretCol, c.caretRow));
    EXPECT_EQ(doc->lines.currentIndex, c.caretRow) << "the cursor follows the caret";
    expectSameAsFullRepaint();
}

// Negative positions become 0. Column 200 stays although each line has four characters, since the
// column is bounded by maxColumn and not by the line's length. Row 150 becomes 100, one past the
// last of the 100 lines, which count from 0.
INSTANTIATE_TEST_SUITE_P(Rows, PlaceCaret,
                         ::testing::Values(PlaceCase{3, 7, 3, 7}, PlaceCase{-5, -1, 0, 0},
                                           PlaceCase{200, 150, 200, 100},
                                           PlaceCase{INT32_MAX, 0, CQuillView::maxColumn, 0}));

TEST_F(ViewTest, AViewportOriginNeverGoesBelowZeroAndRepaintsTheWholeView) {
    setText("abc\n|");
    clearLog();
    view->setViewportOrigin(-3, -1);
    EXPECT_EQ(view->viewport().leftCol, 0);
    EXPECT_EQ(view->viewport().topRow, 0);
    view->setViewportOrigin(2, 0);
    EXPECT_EQ(view->viewport().leftCol, 2);
    // Calling back() on an empty log is undefined, so the test has to stop here if nothing was
    // recorded.
    ASSERT_FALSE(log().empty());
    EXPECT_TRUE(log().back().whole);
    settle();
    expectSameAsFullRepaint();
}

TEST_F(ViewTest, ErasesTheWholeClientAreaInTheBackgroundColour) {
    resize(300, 200);
    setText("|");
    EXPECT_EQ(pixel(0, 0), CQuillView::backColor);
    // Pixels count from 0, so 299, 199 is the last one of a 300 by 200 area. With 0, 0 inside the
    // margin, the checks cover places where no cell is drawn.
    EXPECT_EQ(pixel(299, 199), CQuillView::backColor);
    EXPECT_EQ(pixel(150, 150), CQuillView::backColor);
}

} // namespace
