// The view's record after construction, the screen font, the cell metrics and the page size.

#include <gtest/gtest.h>

#include <cstring>

#include "platform/drawing/dc.h"
#include "tests/view/view_fixture.h"

namespace {

TEST(ViewRecord, StartsWithTheInitialValues) {
    CQuillView view;
    EXPECT_EQ(view.pendingChar, 0);
    EXPECT_EQ(view.caretCol, 0);
    EXPECT_EQ(view.caretRow, 0);
    EXPECT_FALSE(view.caretHidden);
    EXPECT_EQ(view.leftCol, 0);
    EXPECT_EQ(view.topRow, 0);
    EXPECT_EQ(view.pageCols, 80);
    EXPECT_EQ(view.pageRows, 25);
    EXPECT_EQ(view.marginLeft, 4);
    EXPECT_EQ(view.marginTop, 4);
    EXPECT_EQ(view.marginRight, 4);
    EXPECT_EQ(view.marginBottom, 4);
    EXPECT_FALSE(view.metricsReady);
    EXPECT_EQ(view.charWidth, 16);
    EXPECT_EQ(view.charHeight, 24);
    EXPECT_EQ(view.lineGap, 8);
    EXPECT_EQ(view.colPitch, 16);
    EXPECT_EQ(view.linePitch, 32);
    ASSERT_EQ(view.endOfTextLine.length, 17);
    EXPECT_STREQ(view.endOfTextLine.text, "[* End of text *]");
    EXPECT_FALSE(view.font);
    EXPECT_FALSE(view.fontCreated);
    EXPECT_TRUE(view.backBrush.isValid());
    EXPECT_EQ(view.backBrush.color(), 0x00E6EBEBu);
    EXPECT_TRUE(view.caretBrush.isValid());
    EXPECT_EQ(view.caretBrush.color(), 0x00A00050u);
    EXPECT_FALSE(view.shiftDown);
    EXPECT_FALSE(view.ctrlDown);
    EXPECT_EQ(view.GetDocument(), nullptr);
    EXPECT_STREQ(view.GetRuntimeClass()->m_lpszClassName, "CQuillView");
}

TEST(ViewRecord, RegistersItselfInTheApplicationsSlotForItsLifetime) {
    CQuillView* editView = nullptr;
    CQuillView::editViewSlot = &editView;
    {
        CQuillView view;
        EXPECT_EQ(editView, &view);
    }
    EXPECT_EQ(editView, nullptr);
    CQuillView::editViewSlot = nullptr;
}

TEST(ViewRecord, IsCreatedByItsClassRecord) {
    CObject* made = CQuillView::runtimeClass()->CreateObject();
    EXPECT_NE(dynamic_cast<CQuillView*>(made), nullptr);
    delete made;
}

TEST(ViewRecord, WithoutADocumentItsOperationsDoNothing) {
    CQuillView view;
    view.pendingChar = 'a';
    view.insertPendingChar();
    view.insertTabSpaces();
    view.revealCaret();
    view.caretTextEnd();
    view.caretLineEnd();
    view.caretPageDown();
    EXPECT_EQ(view.caretCol, 0);
    EXPECT_EQ(view.caretRow, 0);
    EXPECT_FALSE(view.caretHidden) << "revealCaret leaves the flag without a document";
}

TEST_F(ViewTest, MeasuresTheScreenFontAtTheFirstPaint) {
    EXPECT_TRUE(view->fontCreated);
    EXPECT_TRUE(view->font);
    ASSERT_TRUE(view->metricsReady);
    EXPECT_EQ(view->charWidth, RealMetrics::charWidth);
    EXPECT_EQ(view->charHeight, RealMetrics::charHeight);
    EXPECT_EQ(view->lineGap, RealMetrics::lineGap);
    EXPECT_EQ(view->colPitch, RealMetrics::charWidth);
    EXPECT_EQ(view->linePitch, RealMetrics::linePitch);
    EXPECT_EQ(view->pageCols, (clientWidth() - 4) / view->colPitch);
    EXPECT_EQ(view->pageRows, (clientHeight() - 4 + view->lineGap) / view->linePitch);
}

TEST_F(ViewTest, CreatesTheFontOnceAndMeasuresOnce) {
    const HFONT first = view->font.handle();
    view->OnInitialUpdate();
    EXPECT_EQ(view->font.handle(), first);
    view->charWidth = 99;
    repaintAll();
    EXPECT_EQ(view->charWidth, 99) << "the metrics are never measured again";
}

TEST_F(ViewTest, FollowsTheClientSizeOnceMeasured) {
    resize(4 + 30 * RealMetrics::charWidth + 5, 4 + 10 * RealMetrics::linePitch - 4);
    EXPECT_EQ(view->pageCols, 30);
    EXPECT_EQ(view->pageRows, 10) << "the gap after the last row is not counted";
    EXPECT_EQ(view->leftCol, 0);
    EXPECT_EQ(view->topRow, 0);
}

TEST_F(ViewTest, KeepsTheInitialPageUntilTheFontIsMeasured) {
    view->metricsReady = false;
    view->fontCreated = false; // as before the first initial update: nothing to measure
    view->pageCols = 80;
    view->pageRows = 25;
    resize(500, 300);
    repaintAll();
    EXPECT_EQ(view->pageCols, 80);
    EXPECT_EQ(view->pageRows, 25);
}

struct PageCase {
    int width, height;
    int pageCols, pageRows;
};

class PageSize : public ViewTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PageSize, CountsTheWholeCellsRightOfAndBelowTheMargins) {
    const PageCase& c = GetParam();
    useInitialMetrics(c.width, c.height);
    EXPECT_EQ(view->pageCols, c.pageCols);
    EXPECT_EQ(view->pageRows, c.pageRows);
}

const PageCase pageCases[] = {
    {1000, 700, 62, 22},    {4 + 16 - 1, 4 + 24 - 1, 0, 0},
    {4 + 16, 4 + 24, 1, 1}, {1290, 810, 80, 25},
    {1, 1, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Rows, PageSize, ::testing::ValuesIn(pageCases));

TEST_F(ViewTest, UpdatesThePageFromTheRectanglesEdges) {
    view->updatePageSize(
        CRect(100, 50, 100 + 4 + 7 * view->colPitch, 50 + 4 + 3 * view->linePitch));
    EXPECT_EQ(view->pageCols, 7);
    EXPECT_EQ(view->pageRows, 3);
}

// lineGap is an eighth of the cell height, kept between 4 and 32.
struct GapCase {
    int fontHeight;
    int lineGap;
};

class LineGap : public ViewTest, public ::testing::WithParamInterface<GapCase> {};

TEST_P(LineGap, IsAnEighthOfTheCellHeightWithinBounds) {
    CFont other;
    other.Attach(CreateFontW(GetParam().fontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS,
                             L"Courier New"));
    CClientDC dc(view);
    CFont* kept = dc.SelectObject(&other);
    view->measureMetrics(&dc);
    dc.SelectObject(kept);
    EXPECT_NEAR(view->charHeight, GetParam().fontHeight, 1) << "the font's cell height";
    EXPECT_EQ(view->lineGap, GetParam().lineGap);
    EXPECT_EQ(view->linePitch, view->charHeight + view->lineGap);
    EXPECT_EQ(view->colPitch, view->charWidth);
}

INSTANTIATE_TEST_SUITE_P(Rows, LineGap,
                         ::testing::Values(GapCase{20, 4}, GapCase{12, 4}, GapCase{40, 5},
                                           GapCase{300, 32}));

TEST_F(ViewTest, ErasesTheWholeClientAreaInTheBackgroundColour) {
    resize(300, 200);
    setText("|");
    EXPECT_EQ(pixel(0, 0), CQuillView::backColor);
    EXPECT_EQ(pixel(299, 199), CQuillView::backColor);
    EXPECT_EQ(pixel(150, 150), CQuillView::backColor);
}

} // namespace
