// Typing into a long text, moving by pages, repainting the whole view, and undoing and redoing,
// each measured with the repaint it causes, on the platform's headless surface.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "bench/view/filled_text.h"
#include "platform/testing/driver.h"
#include "tests/view/view_host.h"
#include "tests/view/view_ops.h"

namespace {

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

// -- Undo and redo, on a text of 100 MB (two million lines of 49 bytes and their ends): one
// step of a typed run and a step of a thousand lines, each taken back and made again through
// the Edit menu's commands with the repaint they cause; and the history's memory for a
// hundred thousand characters typed as text, a line at a time.

constexpr int hundredMegabytes = 2'000'000; // lines of 49 bytes, 51 with CR LF

const std::string lineText = "a line of text that is neither short nor long....";

// An undo and then a redo of one step per iteration, each with its repaint; the time per step
// is half the iteration's.
void undoAndRedo(benchmark::State& state, CQuillView& view) {
    for (auto _ : state) {
        view.OnEditUndo();
        TestDriver::pump();
        view.OnEditRedo();
        TestDriver::pump();
    }
}

// A word of twelve characters typed in the middle of the text: one step.
void BM_UndoRedoTypedRun(benchmark::State& state) {
    ViewHost host;
    CQuillView& view = host.view();
    TestDriver::resizeClient(&view, 1000, 700);
    fill(host.document(), hundredMegabytes, lineText);
    place(view, 10, hundredMegabytes / 2);
    for (char c : std::string_view("typed words "))
        runOp(view, typeByte(c));
    TestDriver::pump();
    undoAndRedo(state, view);
}
BENCHMARK(BM_UndoRedoTypedRun)->Iterations(10'000)->Unit(benchmark::kMicrosecond);

// A thousand lines in the middle of the text replaced by a thousand others in one step.
void BM_UndoRedoThousandLineStep(benchmark::State& state) {
    ViewHost host;
    CQuillView& view = host.view();
    TestDriver::resizeClient(&view, 1000, 700);
    fill(host.document(), hundredMegabytes, lineText);
    const int row = hundredMegabytes / 2;
    place(view, 0, row);
    const std::string other(49, 'z');
    const std::vector<std::string_view> lines(1000, other);
    {
        TextEdits::Step step(host.document().edits, EditKind::other, {0, row});
        host.document().edits.replaceRows(row, 1000, lines);
        step.done({0, row + 1000});
    }
    TestDriver::pump();
    undoAndRedo(state, view);
}
BENCHMARK(BM_UndoRedoThousandLineStep)->Iterations(500)->Unit(benchmark::kMicrosecond);

// A hundred thousand characters typed into an empty text as a person types: lines of 64
// characters, each ended by Enter. Reports the history's own count of its bytes and what the
// heap grew by while the history grew (the text's own growth measured without a history).
std::size_t heapInUse() {
    return std::size_t(mallinfo2().uordblks);
}

void typeText(CQuillView& view, int characters) {
    for (int typed = 0; typed < characters;) {
        runOp(view, typeByte(char('a' + typed % 26)));
        if (++typed % 64 == 0) runOp(view, op::splitLine);
    }
}

void BM_HistoryOfTypedText(benchmark::State& state) {
    constexpr int characters = 100'000;
    double historyMiB = 0, heapMiB = 0, steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ViewHost host;
        CQuillView& view = host.view();
        TestDriver::resizeClient(&view, 1000, 700);
        // The text alone first, its history dropped at every line: the heap it takes.
        host.document().edits.setHistoryBound(0);
        std::size_t before = heapInUse();
        state.ResumeTiming();
        typeText(view, characters);
        state.PauseTiming();
        const std::size_t textOnly = heapInUse() - before;
        fill(host.document(), 0, {});
        host.document().edits.setHistoryBound(TextEdits::historyBound);
        before = heapInUse();
        typeText(view, characters);
        const std::size_t withHistory = heapInUse() - before;
        historyMiB = double(host.document().edits.historyBytes()) / (1 << 20);
        heapMiB = (double(withHistory) - double(textOnly)) / (1 << 20);
        steps = double(host.document().edits.stepCount());
        state.ResumeTiming();
    }
    state.counters["history_MiB"] = historyMiB;
    state.counters["heap_MiB"] = heapMiB;
    state.counters["steps"] = steps;
}
BENCHMARK(BM_HistoryOfTypedText)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    TestDriver::init();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
