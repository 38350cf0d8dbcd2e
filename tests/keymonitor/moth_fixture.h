#pragma once
// A fixture that starts the whole of Moth on the test driver for each test, and reads what its
// view drew: where each of the four lines stands and whether its pixels show the expected text.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "keymonitor/moth_app.h"
#include "keymonitor/moth_view.h"
#include "platform/base/cstring.h"
#include "platform/testing/driver.h"

class MothTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Sends a key through the platform's input path and lets every message it makes be handled
    // and painted.
    void press(const std::string& keys, int repeats = 0);
    // Handles what is pending and paints.
    void settle();

    std::unique_ptr<CMothApp> app;
    CMothView* view = nullptr;
};

// The fifteen recorded values, to compare before and after.
struct MonitorValues {
    UINT values[15];
    friend bool operator==(const MonitorValues&, const MonitorValues&) = default;
};
MonitorValues valuesOf(const CMothView& view);
std::ostream& operator<<(std::ostream& out, const MonitorValues& values);

// Where the view's lines stand: the top of each and the height of one, measured with the view's
// default font the way the view measures them.
struct LineLayout {
    int top[4];
    int height[4];
};
LineLayout layoutOf(CMothView* view);

// How many pixels of the band (rows top to top + height, the whole client width) differ from
// the same band with only text drawn at x 4 on the view's background by the view's default
// device context. Draws the reference over the view and repaints the view afterwards.
int pixelsDifferingFrom(CMothView* view, int top, int height, const CString& text);
// How many pixels of the band differ from the view's background.
int inkIn(CMothView* view, int top, int height);
