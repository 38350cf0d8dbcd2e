// Where a window's pixels live: a shown window draws straight into the toolkit's backing store,
// so what it painted, drew through a client context or scrolled must be what the toolkit shows,
// across hiding, showing and resizing.

#include <gtest/gtest.h>

#include "platform/drawing/dc.h"
#include "recording_window.h"

namespace {

constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF green = RGB(0, 160, 0);
constexpr COLORREF blue = RGB(0, 0, 255);

class WindowSurfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestDriver::init();
        window.paint = [this](CDC& dc) {
            RECT all;
            window.GetClientRect(&all);
            dc.FillSolidRect(&all, background);
        };
        ASSERT_TRUE(TestDriver::createWindow(window, 400, 300));
    }

    // The same colour at every sample point, on the surface and as the toolkit shows it.
    void expectEverywhere(COLORREF color) {
        for (int y : {0, 150, 299})
            for (int x : {0, 200, 399}) {
                EXPECT_EQ(TestDriver::pixel(&window, x, y), color) << x << ',' << y;
                EXPECT_EQ(TestDriver::shownPixel(&window, x, y), color) << x << ',' << y;
            }
    }

    COLORREF background = green;
    RecordingWindow window;
};

} // namespace

TEST_F(WindowSurfaceTest, WhatThePaintDrewIsWhatTheToolkitShows) {
    TestDriver::pump();
    expectEverywhere(green);
}

TEST_F(WindowSurfaceTest, AClientContextShowsWhatItDrawsWithoutAPaint) {
    TestDriver::pump();
    const int paints = window.paints;
    {
        CClientDC dc(&window);
        CRect cell(10, 20, 21, 40);
        dc.FillSolidRect(&cell, red);
    }
    TestDriver::pump();
    EXPECT_EQ(window.paints, paints);
    EXPECT_EQ(TestDriver::shownPixel(&window, 15, 30), red);
    EXPECT_EQ(TestDriver::shownPixel(&window, 25, 30), green);
}

TEST_F(WindowSurfaceTest, AScrollMovesThePixelsTheToolkitShowsOnce) {
    TestDriver::pump();
    {
        CClientDC dc(&window);
        CRect mark(100, 100, 110, 110);
        dc.FillSolidRect(&mark, red);
    }
    TestDriver::pump();
    // The strip the scroll uncovers is painted blue: what moved must not be painted again.
    background = blue;
    window.ScrollWindow(0, -24, nullptr, nullptr);
    TestDriver::pump();
    EXPECT_EQ(TestDriver::shownPixel(&window, 105, 80), red);
    EXPECT_EQ(TestDriver::shownPixel(&window, 105, 100), green);
    EXPECT_EQ(TestDriver::shownPixel(&window, 105, 290), blue);
    EXPECT_EQ(TestDriver::pixel(&window, 105, 80), red);
}

TEST_F(WindowSurfaceTest, AGrabOfTheWidgetSeesTheSurfaceToo) {
    TestDriver::pump();
    {
        CClientDC dc(&window);
        CRect mark(0, 0, 5, 5);
        dc.FillSolidRect(&mark, red);
    }
    EXPECT_TRUE(TestDriver::savePng(&window, ::testing::TempDir() + "surface.png"));
    EXPECT_EQ(TestDriver::pixel(&window, 2, 2), red);
}

TEST_F(WindowSurfaceTest, HiddenAndShownAgainTheWindowIsPaintedAfresh) {
    TestDriver::pump();
    window.ShowWindow(SW_HIDE);
    TestDriver::pump();
    // Nothing to paint on while hidden: the paint waits for the window to be shown.
    background = blue;
    window.Invalidate(TRUE);
    const int paints = window.paints;
    TestDriver::pump();
    EXPECT_EQ(window.paints, paints);
    window.ShowWindow(SW_SHOW);
    TestDriver::pump();
    EXPECT_GT(window.paints, paints);
    expectEverywhere(blue);
}

TEST_F(WindowSurfaceTest, ResizedTheWholeWindowIsRepaintedIntoTheNewStore) {
    TestDriver::pump();
    background = red;
    TestDriver::resizeClient(&window, 500, 350);
    TestDriver::pump();
    for (int y : {0, 200, 349})
        for (int x : {0, 450, 499})
            EXPECT_EQ(TestDriver::shownPixel(&window, x, y), red) << x << ',' << y;
}

TEST_F(WindowSurfaceTest, AContextKeptOpenWhileTheStoreIsReplacedDrawsIntoTheNewOne) {
    TestDriver::pump();
    CClientDC dc(&window);
    CRect before(0, 0, 10, 10);
    dc.FillSolidRect(&before, red);
    // The toolkit frees the old store's memory here: the open context must follow the surface.
    TestDriver::resizeClient(&window, 600, 400);
    CRect after(200, 150, 210, 160);
    dc.FillSolidRect(&after, blue);
    EXPECT_EQ(TestDriver::pixel(&window, 205, 155), blue);
    // In the store, what the context draws is on the screen at once and the new part is
    // painted as soon as the toolkit shows it; an image of its own (a scaled display) is shown
    // at the next paint and follows the new size once the context is done.
    if (TestDriver::drawsIntoBackingStore(&window)) {
        EXPECT_EQ(TestDriver::shownPixel(&window, 205, 155), blue);
        EXPECT_EQ(TestDriver::shownPixel(&window, 505, 305), green);
    }
}

TEST_F(WindowSurfaceTest, ResizedUnderAClosedContextTheNewPartIsPainted) {
    TestDriver::pump();
    {
        CClientDC dc(&window);
        TestDriver::resizeClient(&window, 600, 400);
        CRect mark(20, 20, 30, 30);
        dc.FillSolidRect(&mark, red);
    }
    TestDriver::pump();
    EXPECT_EQ(TestDriver::shownPixel(&window, 505, 305), green);
    EXPECT_EQ(TestDriver::shownPixel(&window, 599, 399), green);
}
