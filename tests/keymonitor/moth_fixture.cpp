/*
 * Runs a whole Moth program for each test and gives the tests ways to send keys, read the recorded
 * values and inspect the painted pixels. Input goes through the test driver, and settling then
 * delivers the messages and paints, so values and pixels are current when a test reads them. The
 * pixel helpers build on the line layout computed here, which has to agree with how the view
 * places its lines.
 */
#include "moth_fixture.h"

#include <algorithm>
#include <ostream>

#include "platform/drawing/dc.h"
#include "platform/testing/harness.h"

void MothTest::SetUpTestSuite() {
    TestDriver::init();
}

// The view belongs to the running program; the fixture just borrows the pointer. The lock keys are
// set so that a state left by an earlier test cannot change what a key produces.
void MothTest::SetUp() {
    app = std::make_unique<CMothApp>();
    ASSERT_TRUE(startProgram(*app));
    ASSERT_NE(app->monitorView, nullptr);
    view = app->monitorView;
    TestDriver::setNumLock(false);
    TestDriver::setCapsLock(false);
    settle();
}

void MothTest::TearDown() {
    // TearDown also runs after a failed SetUp, so there may be no program to stop. Stopping needs
    // the application object alive, hence the reset comes last.
    if (!app) return;
    stopProgram(*app);
    app.reset();
}

void MothTest::press(const std::string& keys, int repeats) {
    TestDriver::key(keys, repeats);
    settle();
}

void MothTest::settle() {
    // Messages go first, because handling them is what marks parts of the view for repainting;
    // UpdateWindow then paints those at once.
    TestDriver::pump();
    if (view) view->UpdateWindow();
}

MonitorValues valuesOf(const CMothView& v) {
    return {{v.charCode, v.charRepeat, v.charFlags, v.keyCode, v.keyRepeat, v.keyFlags, v.sysCode,
             v.sysRepeat, v.sysFlags, v.preMessage, v.preWParam, v.preLParam, v.preShift,
             v.preControl, v.preAlt}};
}

std::ostream& operator<<(std::ostream& out, const MonitorValues& values) {
    out << std::hex;
    for (UINT value : values.values)
        out << " 0x" << value;
    return out << std::dec;
}

LineLayout layoutOf(CMothView* view) {
    LineLayout layout{};
    CClientDC dc(view);
    // Lines start 4 pixels down with 4 pixels between them: for a text height of 16 the tops are
    // 4, 24, 44 and 64.
    int top = 4;
    for (int i = 0; i < 4; ++i) {
        const CString text = view->lineText(MonitorLine(i));
        SIZE size{};
        GetTextExtentPoint32W(&dc, text.c_str(), int(text.size()), &size);
        layout.top[i] = top;
        layout.height[i] = size.cy;
        top += size.cy + 4;
    }
    return layout;
}

namespace {

CRect clientOf(CWnd* wnd) {
    CRect client;
    wnd->GetClientRect(&client);
    return client;
}

std::vector<COLORREF> bandPixels(CWnd* wnd, int top, int height) {
    const CRect client = clientOf(wnd);
    std::vector<COLORREF> pixels;
    // Clips the band to the client area, so callers may pass a height of 1000 for "the rest", and
    // an empty window gives no pixels.
    for (int y = std::max(0, top); y < std::min<int>(client.bottom, top + height); ++y)
        for (int x = 0; x < client.right; ++x)
            pixels.push_back(TestDriver::pixel(wnd, x, y));
    return pixels;
}

// The colour the view erases to: its bottom right corner, where no line reaches.
COLORREF backgroundOf(CWnd* wnd) {
    const CRect client = clientOf(wnd);
    return TestDriver::pixel(wnd, client.right - 1, client.bottom - 1);
}

int differences(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
    if (a.size() != b.size()) return int(std::max(a.size(), b.size()));
    int count = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        count += a[i] != b[i];
    return count;
}

} // namespace

int pixelsDifferingFrom(CMothView* view, int top, int height, const CString& text) {
    // The view's own pixels must be read before the expected text is drawn over them in the same
    // window.
    const std::vector<COLORREF> shown = bandPixels(view, top, height);
    const COLORREF background = backgroundOf(view);
    {
        CClientDC dc(view);
        const CRect client = clientOf(view);
        const CRect band(0, top, client.right, top + height);
        dc.FillSolidRect(&band, background);
        dc.TextOut(4, top, text.c_str(), int(text.size()));
    }
    const std::vector<COLORREF> expected = bandPixels(view, top, height);
    // Erases the drawing made for the comparison and lets the view paint itself again, so later
    // checks see its real output.
    view->Invalidate(TRUE);
    view->UpdateWindow();
    return differences(shown, expected);
}

int inkIn(CMothView* view, int top, int height) {
    const std::vector<COLORREF> shown = bandPixels(view, top, height);
    return differences(shown, std::vector<COLORREF>(shown.size(), backgroundOf(view)));
}
