// Repaint costs of a 1000 x 700 window showing 30 rows of 80 characters in the editor's font,
// drawn one row per call as the editor's view draws them. Each case includes presenting the
// result (the pump that blits the surface).

#include <benchmark/benchmark.h>

#include <string>

#include "platform/drawing/dc.h"
#include "platform/testing/driver.h"
#include "platform/windows/wnd.h"

namespace {

constexpr int width = 1000, height = 700;
constexpr int rows = 30, columns = 80;
constexpr int margin = 4, linePitch = 24, charWidth = 11;

// The text is made once, in the constructor, and the font and brush are kept as members, so that a
// timed repaint pays for drawing and not for setting these up.
class TextWindow : public CWnd {
public:
    TextWindow() : background(RGB(235, 235, 230)) {
        font.CreateFont(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, L"Courier New");
        for (int r = 0; r < rows; ++r) {
            std::wstring line;
            // Even rows run through 90 ASCII characters from '!' to 'z', odd rows through the 64
            // Cyrillic letters from U+0410. Row 2 starts with '/' (33 + 14 = 47), row 1 with the
            // second Cyrillic letter.
            for (int c = 0; c < columns; ++c)
                line.push_back(wchar_t(r % 2 ? L'А' + (r + c) % 64 : L'!' + (r * 7 + c) % 90));
            lines.push_back(line);
        }
    }

    CFont font;
    CBrush background;
    std::vector<std::wstring> lines;

protected:
    BOOL OnEraseBkgnd(CDC* dc) override {
        RECT client;
        GetClientRect(&client);
        FillRect(dc, &client, &background);
        return TRUE;
    }
    void OnPaint() override {
        CPaintDC dc(this);
        RECT client;
        GetClientRect(&client);
        FillRect(&dc, &client, &background);
        CFont* old = dc.SelectObject(&font);
        // Otherwise the text calls would paint their own background over the brush's fill.
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(0, 0, 0));
        int y = margin;
        for (const std::wstring& line : lines) {
            SIZE extent;
            // Measuring is part of the timed work. The rectangle fits the text's extent, while the
            // step to the next row is the fixed pitch.
            GetTextExtentPoint32W(&dc, line.c_str(), int(line.size()), &extent);
            RECT r{margin, y, margin + extent.cx, y + extent.cy};
            DrawTextW(&dc, line.c_str(), int(line.size()), &r, 0);
            y += linePitch;
        }
        dc.SelectObject(old);
    }
};

// The benchmarks share one window, built on the first call after the driver is initialised. It is
// never deleted, so its destructor does not run at exit.
TextWindow& window() {
    static TextWindow* w = [] {
        TestDriver::init();
        auto* created = new TextWindow;
        TestDriver::createWindow(*created, width, height);
        return created;
    }();
    return *w;
}

void BM_FullRepaint(benchmark::State& state) {
    TextWindow& w = window();
    for (auto _ : state) {
        // Invalidate only marks the area; UpdateWindow has it painted at once, before the pump
        // presents it.
        w.Invalidate(TRUE);
        w.UpdateWindow();
        TestDriver::pump();
    }
}
BENCHMARK(BM_FullRepaint)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_ScrollOneRowAndRepaintStrip(benchmark::State& state) {
    TextWindow& w = window();
    // The page is the first 28 rows, y from 4 to 676. Moving it up by 24 uncovers 652 to 676; the
    // strip starts at 652 and reaches down to 700. OnPaint does not look at the invalid area, so
    // it still makes its calls for all 30 rows.
    const RECT page{margin, margin, margin + columns * charWidth, margin + 28 * linePitch};
    const RECT strip{0, margin + 27 * linePitch, width, height};
    for (auto _ : state) {
        w.ScrollWindow(0, -linePitch, &page, &page);
        w.InvalidateRect(&strip, TRUE);
        w.UpdateWindow();
        TestDriver::pump();
    }
}
BENCHMARK(BM_ScrollOneRowAndRepaintStrip)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_ClientDCCellFill(benchmark::State& state) {
    TextWindow& w = window();
    CBrush caret(RGB(80, 0, 160));
    // Column 10 of row 5: x from 114 to 125, y from 124 to 144.
    const RECT cell{margin + 10 * charWidth, margin + 5 * linePitch, margin + 11 * charWidth,
                    margin + 5 * linePitch + 20};
    for (auto _ : state) {
        {
            // The inner block destroys the DC before the pump presents what it drew.
            CClientDC dc(&w);
            dc.FillRect(&cell, &caret);
        }
        TestDriver::pump();
    }
}
BENCHMARK(BM_ClientDCCellFill)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
