/*
 * Checks how a window gathers, erases and paints its damaged area, scrolls, takes posted messages
 * and relates to its children and dialogs. Most tests start from a fresh window of 400 by 300 with
 * nothing waiting and its counters at zero; the last ones make their own windows for the cases of
 * no size, no creation and a dialog. A request changes the update region and the paint log at
 * once, while the paint itself waits for UpdateWindow or TestDriver::pump. A test therefore looks
 * at the region before the paint, and at pixels, counters and the clip box after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "recording_window.h"
#include "region_helpers.h"

namespace {

constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF blue = RGB(0, 0, 255);
constexpr COLORREF grey = RGB(200, 200, 200);

class WindowPaintTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestDriver::init();
        ASSERT_TRUE(TestDriver::createWindow(window, 400, 300));
        // Creating the window has already painted it once, so the log and the counters are cleared
        // after that.
        TestDriver::clearPaintLog(&window);
        window.paints = window.erases = 0;
    }
    // The filter a test sets holds references to that test's locals, so it is taken away before
    // another test pumps messages.
    void TearDown() override { TestDriver::setMessageFilter({}); }

    // Paints every row y in its own shade, so moved pixels can be told apart.
    void paintStripes() {
        // Shades repeat after 256 rows, so row 290 looks like row 34, with red 34 and green 221;
        // rows to be told apart must lie closer than that. The hook stays set, so a test that
        // wants no more stripes has to clear it.
        window.paint = [](CDC& dc) {
            for (int y = 0; y < 300; ++y) {
                CRect row(0, y, 400, y + 1);
                dc.FillSolidRect(&row, RGB(BYTE(y), BYTE(255 - y % 256), 0));
            }
        };
        window.Invalidate(FALSE);
        TestDriver::pump();
    }

    RecordingWindow window;
};

} // namespace

TEST_F(WindowPaintTest, InvalidationsGatherInTheUpdateRegionUntilThePaint) {
    CRect a(10, 10, 30, 20), b(25, 15, 50, 40);
    window.InvalidateRect(&a, FALSE);
    window.InvalidateRect(&b, FALSE);
    auto region = TestDriver::updateRegion(&window);
    // 200 and 625 pixels less the 25 they share, x from 25 to 30 and y from 15 to 20, make 800: a
    // pixel asked for twice counts once.
    EXPECT_EQ(regionArea(region), 20 * 10 + 25 * 25 - 5 * 5);
    EXPECT_EQ(regionBounds(region), CRect(10, 10, 50, 40));
    EXPECT_FALSE(TestDriver::erasePending(&window));
    EXPECT_EQ(window.paints, 0);

    TestDriver::pump();
    EXPECT_EQ(window.paints, 1);
    EXPECT_TRUE(TestDriver::updateRegion(&window).empty());
    EXPECT_EQ(window.lastClipBox, CRect(10, 10, 50, 40));
}

TEST_F(WindowPaintTest, ThePaintErasesFirstWhenAnyInvalidationAskedAndDrawsOnlyInTheRegion) {
    std::vector<char> order;
    window.erase = [&](CDC& dc) {
        order.push_back('e');
        CRect all(0, 0, 400, 300);
        dc.FillSolidRect(&all, grey);
    };
    window.paint = [&](CDC& dc) {
        order.push_back('p');
        CRect all(0, 0, 400, 300);
        dc.FillSolidRect(&all, red);
    };
    CRect a(0, 0, 10, 10), b(100, 100, 120, 110);
    window.InvalidateRect(&a, FALSE);
    // One request with TRUE is enough for an erase, although the other said FALSE. It runs once
    // and before the paint, or the grey would cover the red.
    window.InvalidateRect(&b, TRUE);
    TestDriver::pump();
    EXPECT_EQ(order, (std::vector<char>{'e', 'p'}));
    EXPECT_EQ(TestDriver::pixel(&window, 5, 5), red);
    EXPECT_EQ(TestDriver::pixel(&window, 110, 105), red);
    // Outside the region nothing changed: the first paint's white erase is still there.
    EXPECT_EQ(TestDriver::pixel(&window, 50, 50), RGB(255, 255, 255));
    EXPECT_EQ(TestDriver::pixel(&window, 120, 105), RGB(255, 255, 255));

    order.clear();
    window.InvalidateRect(&a, FALSE);
    TestDriver::pump();
    EXPECT_EQ(order, (std::vector<char>{'p'}));
}

TEST_F(WindowPaintTest, WhatThePaintInvalidatesWaitsForTheNextPaint) {
    CRect later(0, 0, 5, 5);
    bool first = true;
    window.paint = [&](CDC&) {
        // Asked for only once, or every paint would call for another. The region being painted is
        // already taken when the hook runs, so the new rectangle is neither drawn now nor lost
        // when the paint ends.
        if (first) window.InvalidateRect(&later, TRUE);
        first = false;
    };
    window.Invalidate(FALSE);
    window.UpdateWindow();
    EXPECT_EQ(window.paints, 1);
    EXPECT_EQ(TestDriver::updateRegion(&window), std::vector<CRect>{later});
    EXPECT_TRUE(TestDriver::erasePending(&window));
    TestDriver::pump();
    EXPECT_EQ(window.paints, 2);
    EXPECT_EQ(window.lastClipBox, later);
}

TEST_F(WindowPaintTest, UpdateWindowPaintsNowAndOnlyWhenSomethingWaits) {
    window.UpdateWindow();
    EXPECT_EQ(window.paints, 0);
    CRect r(1, 1, 2, 2);
    window.InvalidateRect(&r, TRUE);
    window.UpdateWindow();
    EXPECT_EQ(window.paints, 1);
    EXPECT_EQ(window.erases, 1);
    // From inside the paint it does nothing: no paint within a paint.
    window.paint = [&](CDC&) {
        // The request comes first so that something does wait; it is being inside a paint that
        // keeps UpdateWindow from painting, and the count ends at 2 instead of climbing.
        window.InvalidateRect(&r, FALSE);
        window.UpdateWindow();
    };
    window.InvalidateRect(&r, FALSE);
    window.UpdateWindow();
    EXPECT_EQ(window.paints, 2);
}

TEST_F(WindowPaintTest, ScrollingMovesThePixelsAndMarksTheUncoveredStripForErasing) {
    paintStripes();
    const COLORREF row60 = TestDriver::pixel(&window, 100, 60);
    const COLORREF row5 = TestDriver::pixel(&window, 100, 5);
    TestDriver::clearPaintLog(&window);
    window.paint = nullptr;

    CRect page(0, 0, 400, 280);
    // The content moves up by 20, so row 60 arrives at 40, and the last 20 rows of the page, from
    // 260 to 280, have nothing to move into them and become the update region.
    window.ScrollWindow(0, -20, &page, &page);
    EXPECT_EQ(TestDriver::pixel(&window, 100, 40), row60);
    // Below the page nothing moved.
    EXPECT_EQ(TestDriver::pixel(&window, 100, 290), RGB(34, 255 - 290 % 256, 0));
    // Pixels from above the scroll rectangle do not come in.
    EXPECT_NE(TestDriver::pixel(&window, 100, 0), row5);

    auto region = TestDriver::updateRegion(&window);
    EXPECT_EQ(region, std::vector<CRect>{CRect(0, 260, 400, 280)});
    EXPECT_TRUE(TestDriver::erasePending(&window));

    const auto& log = TestDriver::paintLog(&window);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].kind, PaintLogEntry::Scroll);
    EXPECT_EQ(log[0].dy, -20);
    EXPECT_EQ(log[0].scrollRect, page);
    EXPECT_EQ(log[0].clipRect, page);
}

TEST_F(WindowPaintTest, APendingInvalidationMovesWithTheScrollAndKeepsItsOldPlace) {
    CRect cell(40, 100, 60, 120);
    window.InvalidateRect(&cell, TRUE);
    CRect outside(0, 290, 10, 300);
    window.InvalidateRect(&outside, FALSE);
    CRect page(0, 0, 400, 280);
    // The cell moves by 16 and -30 to x from 56 to 76 and y from 70 to 90, so (75, 89) is its last
    // pixel and (77, 75) lies outside. The strips uncovered are x from 0 to 16 and y from 250 to
    // 280.
    window.ScrollWindow(16, -30, &page, &page);

    auto region = TestDriver::updateRegion(&window);
    EXPECT_TRUE(regionCovers(region, 45, 105)); // the old place
    EXPECT_TRUE(regionCovers(region, 61, 75));  // moved with its pixels
    EXPECT_TRUE(regionCovers(region, 75, 89));
    EXPECT_FALSE(regionCovers(region, 77, 75));
    EXPECT_TRUE(regionCovers(region, 5, 295));   // outside the scroll rectangle: stays
    EXPECT_FALSE(regionCovers(region, 5, 285));  // and does not move
    EXPECT_TRUE(regionCovers(region, 10, 10));   // the strip uncovered on the left
    EXPECT_TRUE(regionCovers(region, 200, 255)); // and at the bottom of the page
    EXPECT_FALSE(regionCovers(region, 200, 200));
}

TEST_F(WindowPaintTest, AScrollLargerThanTheWindowUncoversTheWholeScrollRectangle) {
    paintStripes();
    window.paint = nullptr;
    CRect page(0, 0, 400, 280);
    window.ScrollWindow(0, -100000, &page, &page);
    // Adding INT_MAX to a positive coordinate or negating INT_MIN would overflow an int, so
    // distances this large must be limited before any arithmetic. Without rectangles the whole
    // client area scrolls, which adds the 20 rows below the page to the region.
    window.ScrollWindow(INT_MAX, INT_MIN, nullptr, nullptr);
    auto region = TestDriver::updateRegion(&window);
    EXPECT_EQ(regionBounds(region), CRect(0, 0, 400, 300));
    EXPECT_EQ(regionArea(region), 400L * 300);
}

TEST_F(WindowPaintTest, AClientContextDrawsAtOnceWithoutAPaint) {
    {
        CClientDC dc(&window);
        CBrush brush(blue);
        CRect cell(20, 20, 36, 44);
        dc.FillRect(&cell, &brush);
        CRect beyond(390, 290, 1000, 1000);
        dc.FillRect(&beyond, &brush);
    }
    EXPECT_EQ(TestDriver::pixel(&window, 20, 20), blue);
    EXPECT_EQ(TestDriver::pixel(&window, 35, 43), blue);
    EXPECT_EQ(TestDriver::pixel(&window, 36, 43), RGB(255, 255, 255));
    EXPECT_EQ(TestDriver::pixel(&window, 399, 299), blue);
    EXPECT_EQ(window.paints, 0);
    EXPECT_TRUE(TestDriver::updateRegion(&window).empty());
}

TEST_F(WindowPaintTest, APaintContextOutsideThePaintDrawsNothing) {
    {
        // Nothing waits to be painted and no paint is running, so this context has no area to draw
        // in; the fill and the text must vanish and leave the white of the first paint.
        CPaintDC dc(&window);
        CRect all(0, 0, 400, 300);
        dc.FillSolidRect(&all, red);
        dc.TextOut(0, 0, L"nothing", -1);
    }
    EXPECT_EQ(TestDriver::pixel(&window, 5, 5), RGB(255, 255, 255));
    EXPECT_EQ(window.erases, 0);
}

TEST_F(WindowPaintTest, AChangeOfSizeRepaintsTheWholeWindowErasing) {
    TestDriver::resizeClient(&window, 300, 200);
    auto sizes = window.only(WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back().lParam, LPARAM(300 | (200 << 16)));
    RECT client;
    window.GetClientRect(&client);
    EXPECT_EQ(CRect(client), CRect(0, 0, 300, 200));
    EXPECT_EQ(window.erases, 1);
    EXPECT_EQ(window.paints, 1);
    EXPECT_EQ(window.lastClipBox, CRect(0, 0, 300, 200));

    // No pump is needed after either resize, as the paint has run by the time the call returns.
    // Only 200 columns are new, yet the clip box must cover all 500.
    TestDriver::resizeClient(&window, 500, 200);
    EXPECT_EQ(window.lastClipBox, CRect(0, 0, 500, 200));
    EXPECT_EQ(window.erases, 2);
}

TEST_F(WindowPaintTest, PostedMessagesArriveLaterInOrderThroughTheFilter) {
    std::vector<WPARAM> filtered;
    TestDriver::setMessageFilter([&](MSG& msg) {
        // Other messages may pass through the filter too and must be let on, so it answers false
        // for them. True for the second message stops it there: the filter sees 1, 2 and 3, the
        // window 1 and 3.
        if (msg.message != RecordingWindow::WM_USER_TEST) return false;
        filtered.push_back(msg.wParam);
        return msg.wParam == 2; // the filter may consume a posted message
    });
    EXPECT_TRUE(window.PostMessage(RecordingWindow::WM_USER_TEST, 1, 10));
    EXPECT_TRUE(PostMessageW(&window, RecordingWindow::WM_USER_TEST, 2, 20));
    EXPECT_TRUE(window.PostMessage(RecordingWindow::WM_USER_TEST, 3, 30));
    EXPECT_TRUE(window.only(RecordingWindow::WM_USER_TEST).empty());
    TestDriver::pump();
    auto got = window.only(RecordingWindow::WM_USER_TEST);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].wParam, 1u);
    EXPECT_EQ(got[1].wParam, 3u);
    EXPECT_EQ(got[1].lParam, 30);
    EXPECT_EQ(filtered, (std::vector<WPARAM>{1, 2, 3}));
}

TEST_F(WindowPaintTest, AMessagePostedToADestroyedWindowIsDropped) {
    auto* doomed = new RecordingWindow;
    ASSERT_TRUE(TestDriver::createWindow(*doomed, 50, 50));
    doomed->PostMessage(RecordingWindow::WM_USER_TEST, 1, 0);
    // The message is still queued when the window dies, so it must be dropped, or pump would
    // deliver it to freed memory. A window that was never created refuses the post at once.
    delete doomed;
    TestDriver::pump();
    RecordingWindow never;
    EXPECT_FALSE(never.PostMessage(RecordingWindow::WM_USER_TEST));
}

TEST_F(WindowPaintTest, AChildKnowsItsParentAndItsOwnClientArea) {
    RecordingWindow child;
    ASSERT_TRUE(child.CreateChild(&window, CRect(10, 20, 110, 70), 7));
    EXPECT_EQ(child.GetParent(), &window);
    EXPECT_EQ(GetParent(&child), &window);
    EXPECT_EQ(window.GetParent(), nullptr);
    EXPECT_EQ(child.GetDlgCtrlID(), 7u);
    RECT client;
    GetClientRect(&child, &client);
    EXPECT_EQ(CRect(client), CRect(0, 0, 100, 50));
    auto sizes = child.only(WM_SIZE);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].lParam, LPARAM(100 | (50 << 16)));
}

TEST_F(WindowPaintTest, AWindowHoldsItsChildrenButNotTheDialogItOwns) {
    RecordingWindow child, grandchild;
    ASSERT_TRUE(child.CreateChild(&window, CRect(10, 20, 110, 70), 7));
    ASSERT_TRUE(grandchild.CreateChild(&child, CRect(0, 0, 20, 20), 8));
    EXPECT_TRUE(window.IsChild(&child));
    EXPECT_TRUE(window.IsChild(&grandchild));
    EXPECT_FALSE(child.IsChild(&window));
    EXPECT_FALSE(window.IsChild(&window));
    EXPECT_FALSE(window.IsChild(nullptr));
    RecordingWindow dialog;
    // Both start with the wrong answer, so the checks below fail if the function given to the
    // dialog never runs.
    bool ownedChild = true;
    CWnd* owner = nullptr;
    TestDriver::activate(&window);
    TestDriver::withModalDialog(
        [&] {
            owner = dialog.GetParent();
            ownedChild = window.IsChild(&dialog);
        },
        &dialog);
    EXPECT_EQ(owner, &window) << "the dialog's owner";
    EXPECT_FALSE(ownedChild) << "a dialog over the window is a window of its own";
}

TEST_F(WindowPaintTest, ALeftClickArrivesWithItsFlagsAndClientPosition) {
    TestDriver::click(&window, 30, 45);
    auto clicks = window.only(WM_LBUTTONDOWN);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].wParam, WPARAM(MK_LBUTTON));
    EXPECT_EQ(clicks[0].lParam, LPARAM(30 | (45 << 16)));
}

TEST_F(WindowPaintTest, ThePaintLogKeepsEveryRequestAsGiven) {
    // An inverted rectangle marks nothing, but the log keeps it unchanged; a null one is logged as
    // whole, with the client area filled in.
    CRect odd(50, 50, 10, 10);
    window.InvalidateRect(&odd, FALSE);
    window.InvalidateRect(nullptr, TRUE);
    CRect r(1, 2, 3, 4);
    window.ValidateRect(&r);
    const auto& log = TestDriver::paintLog(&window);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].kind, PaintLogEntry::Invalidate);
    EXPECT_EQ(log[0].rect, odd);
    EXPECT_FALSE(log[0].whole);
    EXPECT_TRUE(log[1].whole);
    EXPECT_TRUE(log[1].erase);
    EXPECT_EQ(log[1].rect, CRect(0, 0, 400, 300));
    EXPECT_EQ(log[2].kind, PaintLogEntry::Validate);
    EXPECT_FALSE(regionCovers(TestDriver::updateRegion(&window), 2, 3));
    window.ValidateRect(nullptr);
    EXPECT_TRUE(TestDriver::updateRegion(&window).empty());
    EXPECT_FALSE(TestDriver::erasePending(&window));
}

TEST_F(WindowPaintTest, BadRectanglesMarkAndDrawNothingOutsideTheWindow) {
    // In order: inverted, wholly left of and above the window, starting at the corner just outside
    // it, as large as int allows, and of no width. The width of the huge one does not fit in an
    // int, so it must be clipped before it is measured.
    const CRect bad[] = {CRect(50, 50, 10, 10), CRect(-100, -100, -1, -1),
                         CRect(400, 300, 500, 400), CRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX),
                         CRect(10, 10, 10, 20)};
    for (const CRect& r : bad)
        window.InvalidateRect(&r, TRUE);
    auto region = TestDriver::updateRegion(&window);
    EXPECT_EQ(regionBounds(region), CRect(0, 0, 400, 300)); // only the huge one, clipped
    TestDriver::pump();
    CClientDC dc(&window);
    CBrush brush(red);
    // From here on the calls need only return: what the bad rectangles and null arguments draw or
    // scroll is not compared with anything.
    for (const CRect& r : bad)
        dc.FillRect(&r, &brush);
    dc.FillRect(nullptr, &brush);
    dc.FillRect(&bad[0], nullptr);
    window.ScrollWindow(5, 5, &bad[0], &bad[1]);
    window.ScrollWindow(5, 5, &bad[3], &bad[3]);
    SUCCEED();
}

TEST(WindowEdgeCases, AZeroSizeWindowTakesEveryRequestWithoutEffect) {
    TestDriver::init();
    RecordingWindow window;
    ASSERT_TRUE(TestDriver::createWindow(window, 0, 0));
    window.Invalidate();
    window.ScrollWindow(0, -20, nullptr, nullptr);
    window.UpdateWindow();
    {
        CClientDC dc(&window);
        CRect r(0, 0, 10, 10);
        dc.FillSolidRect(&r, red);
        dc.TextOut(0, 0, L"text", 4);
    }
    TestDriver::pump();
    // No size means no area to mark, so not even creation leads to a paint, and reading a pixel
    // gives the invalid colour.
    EXPECT_EQ(window.paints, 0);
    EXPECT_EQ(TestDriver::pixel(&window, 0, 0), COLORREF(0xFFFFFFFF));
}

TEST(WindowEdgeCases, AWindowNotYetCreatedIgnoresEverything) {
    TestDriver::init();
    RecordingWindow window;
    window.Invalidate();
    window.UpdateWindow();
    window.ScrollWindow(1, 1);
    // Filled with other values first, to show that GetClientRect writes zeros and does not leave
    // the rectangle as it was.
    RECT client{1, 2, 3, 4};
    window.GetClientRect(&client);
    EXPECT_EQ(CRect(client), CRect(0, 0, 0, 0));
    CClientDC dc(&window);
    CRect r(0, 0, 10, 10);
    dc.FillSolidRect(&r, red);
    EXPECT_FALSE(window.hasWindow());
}

TEST(AdoptedWindow, AWidgetOfTheFrameworkGivesItsWindowTheSameMessages) {
    TestDriver::init();
    RecordingWindow owner;
    ASSERT_TRUE(TestDriver::createWindow(owner, 300, 200));
    RecordingWindow dialog;
    TestDriver::withModalDialog(
        [&] {
            auto sizes = dialog.only(WM_SIZE);
            // A failed ASSERT leaves only this lambda, not the test, so the check on the owner
            // after withModalDialog still runs.
            ASSERT_FALSE(sizes.empty());
            EXPECT_EQ(sizes.back().lParam, LPARAM(200 | (100 << 16)));
            TestDriver::click(&dialog, 12, 34);
            auto clicks = dialog.only(WM_LBUTTONDOWN);
            ASSERT_EQ(clicks.size(), 1u);
            EXPECT_EQ(clicks[0].lParam, LPARAM(12 | (34 << 16)));
            RECT client;
            dialog.GetClientRect(&client);
            EXPECT_EQ(CRect(client), CRect(0, 0, 200, 100));
            // Invalidating a widget Qt paints only asks Qt to repaint it.
            dialog.Invalidate();
            EXPECT_TRUE(TestDriver::updateRegion(&dialog).empty());
        },
        &dialog);
    EXPECT_TRUE(owner.only(WM_LBUTTONDOWN).empty());
}
