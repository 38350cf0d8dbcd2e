/*
 * Draws text and rectangles through device contexts and reads the pixels back from the window, so
 * the results are checked as they appear and not only by return values. The fixture opens an 800
 * by 120 window and prepares a fixed-pitch font whose cells are 11 wide and 20 high; many expected
 * numbers below are multiples of these. A test selects the font into its context, fills the
 * background and then draws, because the pixel counts rely on a known colour underneath. Measuring
 * and drawing are tested against each other, as text redrawn one cell at a time must land where
 * the whole row put it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/base/codepage.h"
#include "recording_window.h"

namespace {

constexpr COLORREF background = RGB(235, 235, 230);
constexpr COLORREF black = RGB(0, 0, 0);

// A positive height asks for the height of the whole cell, so this font is 20 pixels high
// including its internal leading.
HFONT screenFont() {
    return CreateFontW(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, L"Courier New");
}

class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The driver is initialised before the window is made and the font attached.
        TestDriver::init();
        ASSERT_TRUE(TestDriver::createWindow(window, 800, 120));
        font.Attach(screenFont());
    }

    void fill(CDC& dc, const CRect& r, COLORREF c) { dc.FillSolidRect(&r, c); }

    // Every pixel of the rectangle in both windows, as a string of differences.
    static int differingPixels(CWnd* a, CWnd* b, const CRect& r) {
        // Returns how many pixels differ, each unequal pair adding 1. The right and bottom edges
        // are excluded, so neighbouring cells don't share a column.
        int differ = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                differ += TestDriver::pixel(a, x, y) != TestDriver::pixel(b, x, y);
        return differ;
    }

    static int pixelsOf(CWnd* w, const CRect& r, COLORREF c) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += TestDriver::pixel(w, x, y) == c;
        return n;
    }

    RecordingWindow window;
    CFont font;
};

} // namespace

TEST_F(DrawingTest, TheScreenFontHasTheCellItWasAskedForAndWholePixelAdvances) {
    CClientDC dc(&window);
    dc.SelectObject(&font);
    // The empty string is measured as well: it has no width but still a line's height of 20.
    SIZE w, ww, ay, empty;
    GetTextExtentPoint32W(&dc, L"W", 1, &w);
    GetTextExtentPoint32W(&dc, L"WW", 2, &ww);
    GetTextExtentPoint32W(&dc, L"Ay", 2, &ay);
    GetTextExtentPoint32W(&dc, L"", 0, &empty);
    EXPECT_EQ(ay.cy, 20);
    EXPECT_EQ(w.cx, 11);
    EXPECT_EQ(ww.cx, 22);
    EXPECT_EQ(empty.cx, 0);
    EXPECT_EQ(empty.cy, 20);
    // Every character of the code page is one cell of the fixed-pitch face.
    std::wstring all;
    // Bytes 0x20 to 0xFF are 224 characters, so the string must measure 224 * 11 = 2464 pixels.
    // One glyph taken from a fallback font with another advance would break the sum.
    for (int byte = 0x20; byte < 0x100; ++byte) {
        char b = char(byte);
        wchar_t c;
        MultiByteToWideChar(CP_1251, 0, &b, 1, &c, 1);
        all.push_back(c);
    }
    EXPECT_EQ(dc.GetTextExtent(all.c_str(), int(all.size())).cx, 11 * int(all.size()));
}

TEST_F(DrawingTest, ACellHeightAndTheMatchingCharacterHeightGiveTheSameFont) {
    CFont byCharacter;
    // A negative height means the character height without internal leading. Here 18 plus a
    // leading of 2 gives the same cell of 20 that screenFont asks for directly.
    byCharacter.Attach(CreateFontW(-18, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                                   FF_MODERN, L"Courier New"));
    CClientDC dc(&window);
    dc.SelectObject(&byCharacter);
    EXPECT_EQ(dc.GetTextExtent(L"Ay", 2), CSize(22, 20));
}

TEST_F(DrawingTest, OneCharacterRedrawnInItsCellGivesThePixelsItHasInItsRow) {
    // Mixes Latin, Cyrillic, punctuation and pairs such as fi and ffl, which a text engine might
    // join into ligatures or kern, moving them off the grid of cells.
    const std::wstring row = L"Quill [* End of text *] &amp; Привет, мир! ЁёЎў№ «»–—…‰€ "
                             L"|{}~`^_\\/ 0123456789 fi ffl WMW ij;:";
    // The second window has the same size, so the same coordinates can be compared pixel for
    // pixel.
    RecordingWindow cells;
    ASSERT_TRUE(TestDriver::createWindow(cells, 800, 120));
    {
        CClientDC dc(&window);
        fill(dc, CRect(0, 0, 800, 120), background);
        CFont* old = dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(black);
        SIZE extent;
        GetTextExtentPoint32W(&dc, row.c_str(), int(row.size()), &extent);
        CRect r(4, 4, 4 + extent.cx, 4 + extent.cy);
        DrawTextW(&dc, row.c_str(), int(row.size()), &r, 0);
        dc.SelectObject(old);
    }
    {
        CClientDC dc(&cells);
        fill(dc, CRect(0, 0, 800, 120), background);
        dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        for (int i = 0; i < int(row.size()); ++i) {
            // The caret look first, then the plain look over it, as the caret leaves a cell.
            CRect cell(4 + i * 11, 4, 4 + (i + 1) * 11, 24);
            fill(dc, cell, RGB(80, 0, 160));
            dc.SetTextColor(RGB(255, 255, 255));
            DrawTextW(&dc, &row[i], 1, &cell, 0);
            // The fill must wipe the white glyph completely. Ink reaching outside its cell would
            // survive it, or be wiped by the next cell's fill, and show up as a difference.
            fill(dc, cell, background);
            dc.SetTextColor(black);
            DrawTextW(&dc, &row[i], 1, &cell, 0);
        }
    }
    CRect area(0, 0, 800, 30);
    // Guards the comparison below, which two blank windows would also pass.
    EXPECT_GT(pixelsOf(&window, area, black), 500);
    EXPECT_EQ(differingPixels(&window, &cells, area), 0);
}

TEST_F(DrawingTest, TransparentTextKeepsTheFillAndOpaqueTextFillsItsExtent) {
    CClientDC dc(&window);
    dc.SelectObject(&font);
    fill(dc, CRect(0, 0, 800, 120), background);
    dc.SetTextColor(RGB(200, 0, 0));
    EXPECT_EQ(dc.SetBkMode(TRANSPARENT), OPAQUE); // a new context is opaque
    // Four spaces cover 44 by 20 pixels; in transparent mode each of them must still have the
    // fill's colour.
    dc.TextOut(0, 0, L"    ", 4);
    EXPECT_EQ(pixelsOf(&window, CRect(0, 0, 44, 20), background), 44 * 20);

    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(RGB(0, 200, 0));
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    dc.TextOut(0, 40, L"x  ", 3);
    // The two spaces after the x occupy columns 11 to 33, which the opaque mode paints in the
    // background colour: 22 * 20 pixels.
    EXPECT_EQ(pixelsOf(&window, CRect(11, 40, 33, 60), RGB(0, 200, 0)), 22 * 20);
    EXPECT_GT(pixelsOf(&window, CRect(0, 40, 11, 60), RGB(200, 0, 0)), 0);
    // To the right of the third cell the old fill must remain, so the opaque box ends with the
    // text.
    EXPECT_EQ(pixelsOf(&window, CRect(33, 40, 60, 60), background), 27 * 20);
}

TEST_F(DrawingTest, FormatZeroDrawsFromTheTopLeftAndClipsToTheRectangle) {
    CClientDC dc(&window);
    dc.SelectObject(&font);
    fill(dc, CRect(0, 0, 800, 120), background);
    dc.SetBkMode(TRANSPARENT);
    // Room for three cells only, x 10 to 43. The eight letters need 88 pixels, so the last five
    // must be clipped away.
    CRect r(10, 10, 10 + 3 * 11, 30);
    // The return value is the height of the text drawn, one line of 20.
    EXPECT_EQ(dc.DrawText(L"MMMMMMMM", -1, &r, 0), 20);
    EXPECT_GT(pixelsOf(&window, CRect(10, 10, 43, 30), black), 30);
    EXPECT_EQ(pixelsOf(&window, CRect(43, 0, 200, 60), black), 0);
    EXPECT_EQ(pixelsOf(&window, CRect(0, 0, 10, 60), black), 0);

    // A rectangle of no size draws nothing.
    CRect none(100, 50, 90, 40);
    dc.DrawText(L"MMMM", 4, &none, 0);
    EXPECT_EQ(pixelsOf(&window, CRect(60, 20, 200, 120), black), 0);
}

TEST_F(DrawingTest, AmpersandsAndControlCharactersKeepOneCellEach) {
    CClientDC dc(&window);
    dc.SelectObject(&font);
    // Taken literally: no prefix mark, no tab stop, no line break; every unit a cell.
    const wchar_t* texts[] = {L"a&b",
                              L"a&&",
                              L"\t\n\r",
                              L"a\x1b"
                              L"b",
                              L"\x98\xad\x7f",
                              L"\x200b\x0301\xfeff"};
    for (const wchar_t* t : texts)
        EXPECT_EQ(dc.GetTextExtent(t, 3).cx, 33) << int(t[1]);

    // The character after a control character is where it is after any other.
    fill(dc, CRect(0, 0, 800, 120), background);
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(0, 0,
               L"a\x1b"
               L"b",
               3);
    dc.TextOut(0, 40, L"a b", 3);
    // Compares only the third cell, columns 22 to 33, of the two rows drawn 40 pixels apart; the
    // middle cells differ on purpose.
    int differ = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 22; x < 33; ++x)
            differ += TestDriver::pixel(&window, x, y) != TestDriver::pixel(&window, x, y + 40);
    EXPECT_EQ(differ, 0);
    // And the control character shows as something, not as nothing.
    EXPECT_GT(pixelsOf(&window, CRect(11, 0, 22, 20), black), 0);
}

TEST_F(DrawingTest, BrokenStringsDrawWithoutHarm) {
    CClientDC dc(&window);
    dc.SelectObject(&font);
    // Holds surrogates without their partners and a NUL in the middle. With an explicit length of
    // 6 each unit counts as a cell, the NUL too: 66 pixels.
    const wchar_t lone[] = {0xD800, L'a', 0xDC00, 0, L'b', 0xDBFF};
    EXPECT_EQ(dc.GetTextExtent(lone, 6).cx, 66);
    dc.TextOut(0, 0, lone, 6);
    dc.TextOut(0, 0, nullptr, 5);
    // Drawing far outside the window must return normally, also with coordinates close to the
    // limit of an int.
    dc.TextOut(-100000, 2000000000, L"far away", -1);
    EXPECT_EQ(dc.GetTextExtent(L"ab\0cd", -1).cx, 22); // -1 stops at the NUL
    CRect r(0, 0, 100, 100);
    dc.DrawText(nullptr, 3, &r, 0);
    dc.DrawText(L"x", 1, nullptr, 0);
    // Starts at 7 so that a call which leaves the size unwritten is told apart from one that sets
    // the width to 0.
    SIZE s{7, 7};
    EXPECT_EQ(GetTextExtentPoint32W(&dc, lone, -5, &s), TRUE);
    EXPECT_EQ(s.cx, 0);
}

TEST_F(DrawingTest, SelectingAFontReturnsTheOneItReplaces) {
    CClientDC dc(&window);
    // SelectObject hands back the font selected before, here the one the context came with.
    CFont* own = dc.SelectObject(&font);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(dc.SelectObject(own), &font);
    const CSize ownExtent = dc.GetTextExtent(L"Ay", 2);
    EXPECT_GT(ownExtent.cy, 0);
    // An empty font changes nothing.
    CFont empty;
    // Selecting an empty or null font returns the current one and leaves it selected, which the
    // unchanged extent below confirms.
    EXPECT_EQ(dc.SelectObject(&empty), own);
    EXPECT_EQ(dc.SelectObject(nullptr), own);
    EXPECT_EQ(dc.GetTextExtent(L"Ay", 2), ownExtent);
    dc.SelectObject(&font);
    EXPECT_EQ(dc.GetTextExtent(L"Ay", 2), CSize(22, 20));
}

TEST_F(DrawingTest, TheContextsOwnFontDrawsText) {
    CClientDC dc(&window);
    fill(dc, CRect(0, 0, 800, 120), RGB(255, 255, 255));
    CSize extent = dc.GetTextExtent(L"OnKeyDown: nChar=0x41", -1);
    EXPECT_GT(extent.cx, 60);
    EXPECT_GE(extent.cy, 12);
    dc.TextOut(4, 4, L"OnKeyDown: nChar=0x41", -1);
    EXPECT_GT(pixelsOf(&window, CRect(4, 4, 4 + extent.cx, 4 + extent.cy), black), 20);
}

TEST_F(DrawingTest, AControlCharacterInTheContextsOwnFontIsAHollowBoxAsWideAsADigit) {
    CClientDC dc(&window);
    const int digit = dc.GetTextExtent(L"0", 1).cx;
    const int height = dc.GetTextExtent(L"0", 1).cy;
    for (const wchar_t control : {L'\r', L'\x1b', L'\x11'}) {
        SCOPED_TRACE(int(control));
        // The font is proportional, so the width is compared with a digit's and may be off by one
        // pixel from rounding.
        EXPECT_NEAR(dc.GetTextExtent(&control, 1).cx, digit, 1);
        fill(dc, CRect(0, 0, 800, 120), background);
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(10, 10, &control, 1);
        // The ink's columns: a box, not a thin bar, with background inside it.
        int left = 800, right = -1, top = 120, bottom = -1;
        for (int y = 10; y < 10 + height; ++y)
            for (int x = 10; x < 11 + digit; ++x)
                if (TestDriver::pixel(&window, x, y) == black) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_GE(right - left + 1, 4) << "a bar, not a box";
        EXPECT_EQ(TestDriver::pixel(&window, (left + right) / 2, (top + bottom) / 2), background)
            << "the box is hollow";
    }
}

TEST_F(DrawingTest, AFaceThatDoesNotExistStillGivesAFont) {
    CFont missing;
    ASSERT_TRUE(missing.CreateFont(20, 0, 0, 0, FW_BOLD, 1, 1, 1, DEFAULT_CHARSET, 0, 0, 0, 0,
                                   L"No Such Face At All"));
    CFont absurd;
    // A huge height, an odd weight and no face name: the font must be created and draw without a
    // crash, and no size is promised for it.
    ASSERT_TRUE(absurd.CreateFont(-2000000000, 0, 0, 0, 12345, 0, 0, 0, 0, 0, 0, 0, 0xFF, nullptr));
    CClientDC dc(&window);
    dc.SelectObject(&missing);
    EXPECT_EQ(dc.GetTextExtent(L"Ay", 2).cy, 20);
    dc.TextOut(0, 0, L"Ay", 2);
    dc.SelectObject(&absurd);
    dc.TextOut(0, 0, L"A", 1);
    SUCCEED();
}

TEST_F(DrawingTest, FillRectUsesTheBrushAndIgnoresAnEmptyOne) {
    CClientDC dc(&window);
    CBrush brush(RGB(80, 0, 160));
    CRect r(5, 5, 21, 29);
    EXPECT_EQ(FillRect(&dc, &r, &brush), 1);
    // The rectangle is 16 by 24 pixels, with the right and bottom edges left out, so the pixel at
    // 21, 29 is already outside.
    EXPECT_EQ(pixelsOf(&window, CRect(5, 5, 21, 29), RGB(80, 0, 160)), 16 * 24);
    EXPECT_NE(TestDriver::pixel(&window, 21, 29), RGB(80, 0, 160));
    CBrush none;
    CRect all(0, 0, 800, 120);
    // Covers the whole window with an empty brush; the purple pixel of the first fill must
    // survive.
    dc.FillRect(&all, &none);
    EXPECT_EQ(TestDriver::pixel(&window, 5, 5), RGB(80, 0, 160));
}
