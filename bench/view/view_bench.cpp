// Typing into a long text, moving by pages and repainting the whole view, each measured with
// the repaint it causes, on the platform's headless surface.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/testing/driver.h"
#include "tests/view/view_host.h"
#include "tests/view/view_ops.h"

namespace {

void fill(CQuillDoc& doc, int count, const std::string& text) {
    doc.lines.clear();
    for (int i = 0; i < count; ++i) {
        auto* line = new TextLine;
        line->setText(text.data(), int(text.size()));
        doc.lines.insertBefore(line);
    }
}

void place(CQuillView& view, int col, int row) {
    view.placeCaret(col, row);
    view.Invalidate();
    TestDriver::pump();
}

// Typed characters as the character path runs them, each followed by the paint it asked for,
// in the middle of a text of range(0) lines: 10,000 characters in lines of 64, each line typed
// at the start of the next row (the move there is timed too, once per 64 characters). With a
// client, assistive technology listens: each character's insertion and caret move are
// announced and the caret's offset asked again, as the platform's bridge asks; the client read
// the text once first (its length counted, as a screen reader does when the view gets focus).
void typeAcrossLines(benchmark::State& state, bool client) {
    ViewHost host;
    CQuillView& view = host.view();
    TestDriver::resizeClient(&view, 1000, 700);
    const int lines = int(state.range(0));
    fill(host.document(), lines, "a line of text that is neither short nor long");
    TestDriver::listenAccessibility(client);
    place(view, 0, lines / 2);
    if (client) TestDriver::readAccessible(&view);
    int typed = 0;
    for (auto _ : state) {
        runOp(view, typeByte(char('a' + typed % 26)));
        TestDriver::pump();
        if (++typed % 64 == 0) {
            runOp(view, op::caretDown);
            runOp(view, op::caretLineStart);
            TestDriver::pump();
        }
        if (client) TestDriver::takeAccessibleEvents();
    }
    TestDriver::listenAccessibility(false);
    state.counters["lines"] = lines;
}

void BM_TypeCharacterWithRepaint(benchmark::State& state) {
    typeAcrossLines(state, false);
}
BENCHMARK(BM_TypeCharacterWithRepaint)
    ->Arg(100)
    ->Arg(2'000'000)
    ->Iterations(10'000)
    ->Unit(benchmark::kMicrosecond);

void BM_TypeCharacterWithAccessibilityClient(benchmark::State& state) {
    typeAcrossLines(state, true);
}
BENCHMARK(BM_TypeCharacterWithAccessibilityClient)
    ->Arg(100)
    ->Arg(2'000'000)
    ->Iterations(10'000)
    ->Unit(benchmark::kMicrosecond);

// The same characters typed into one line, so that from the page's right edge on every
// character scrolls the page by one column: the pixels move and one column is repainted.
void BM_TypeCharacterScrollingWithRepaint(benchmark::State& state) {
    ViewHost host;
    CQuillView& view = host.view();
    TestDriver::resizeClient(&view, 1000, 700);
    const int lines = int(state.range(0));
    fill(host.document(), lines, "a line of text that is neither short nor long");
    place(view, view.viewport().pageCols - 1, lines / 2);
    int typed = 0;
    for (auto _ : state) {
        runOp(view, typeByte(char('a' + typed++ % 26)));
        TestDriver::pump();
    }
    state.counters["lines"] = lines;
}
BENCHMARK(BM_TypeCharacterScrollingWithRepaint)
    ->Arg(100)
    ->Arg(2'000'000)
    ->Iterations(10'000)
    ->Unit(benchmark::kMicrosecond);

// A page down and a page up, each with its scroll and repaint.
void BM_PageDownAndBack(benchmark::State& state) {
    ViewHost host;
    TestDriver::resizeClient(&host.view(), 1000, 700);
    fill(host.document(), 2'000'000, std::string(80, 'x'));
    place(host.view(), 0, 1'000'000);
    for (auto _ : state) {
        runOp(host.view(), op::caretPageDown);
        TestDriver::pump();
        runOp(host.view(), op::caretPageUp);
        TestDriver::pump();
    }
}
BENCHMARK(BM_PageDownAndBack)->Iterations(1'000)->Unit(benchmark::kMicrosecond);

// Everything marked and painted again: a 1000 x 700 view of 80-column rows.
void BM_FullRepaint(benchmark::State& state) {
    ViewHost host;
    TestDriver::resizeClient(&host.view(), 1000, 700);
    std::string row;
    for (int i = 0; i < 80; ++i)
        row += char('!' + i % 90);
    fill(host.document(), 1'000, row);
    place(host.view(), 0, 0);
    for (auto _ : state) {
        host.view().Invalidate();
        host.view().UpdateWindow();
    }
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    TestDriver::init();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
