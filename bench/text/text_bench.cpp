// Loading and saving text files, ours against the floor, with the ratios and their bars; and the
// memory a save takes on top of the loaded text (the floor column: rendered into memory first).

#include "bench/text/bench_inputs.h"
#include "bench/text/floor_text.h"
#include "bench/text/memory_probe.h"
#include "bench/text/thread_bench.h"
#include "bench/text/time_collector.h"
#include "editor/text/text_list.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

template <class List> void loadBench(benchmark::State& state, BenchInput input) {
    auto file = benchInputFile(input);
    for (auto _ : state) {
        std::FILE* stream = std::fopen(file.c_str(), "rb");
        auto list = std::make_unique<List>();
        auto start = Clock::now();
        list->load(stream);
        state.SetIterationTime(secondsSince(start));
        std::fclose(stream);
        list.reset(); // not timed: the bars are about loading
    }
}

template <class List> void saveBench(benchmark::State& state, BenchInput input) {
    List list;
    std::FILE* in = std::fopen(benchInputFile(input).c_str(), "rb");
    list.load(in);
    std::fclose(in);
    auto file = benchOutputFile(nameOf(input));
    for (auto _ : state) {
        auto start = Clock::now();
        std::FILE* out = std::fopen(file.c_str(), "wb");
        bool saved = list.save(out);
        bool closed = std::fclose(out) == 0;
        state.SetIterationTime(secondsSince(start));
        if (!saved || !closed) state.SkipWithError("save failed");
    }
    std::filesystem::remove(file);
}

std::string name(const char* operation, BenchInput input, Reader reader) {
    return std::string(operation) + "/" + nameOf(input) + "/" + nameOf(reader);
}

struct Bars {
    double load, save, peakMemory;
};

Bars barsFor(BenchInput input) {
    switch (input) {
    case BenchInput::text:
        return {1.2, 1.5, 1.1};
    case BenchInput::hugeLine:
        return {1.5, 1.5, 1.1};
    case BenchInput::emptyLines:
        return {0.4, 1.5, 0.8};
    default: // the texts by size have no bars of their own
        break;
    }
    return {};
}

// A bar of 0 means none: the row is for information.
void printRatio(const char* what, BenchInput input, double ours, double floor, const char* unit,
                double bar) {
    double ratio = floor > 0 ? ours / floor : 0;
    std::printf("%-12s %-12s %10.1f %10.1f %-4s %7.2f", what, nameOf(input), ours, floor, unit,
                ratio);
    if (bar > 0) std::printf(" %6.2f  %s", bar, ratio <= bar ? "ok" : "OVER");
    std::printf("\n");
}

// Memory against the text's size, each load in a fresh process: the whole process's VmHWM, the
// part the load added, that part per megabyte of file, and the slope between one size and the
// next, which leaves out every fixed cost.
void printMemoryBySize() {
    std::printf("\n%-12s %9s %10s %10s %10s %10s %9s\n", "input", "MB", "VmHWM MiB", "load MiB",
                "MiB/MB", "slope", "load ms");
    double previousMB = 0, previousMiB = 0;
    for (BenchInput input : textSizes) {
        double mb = double(std::filesystem::file_size(benchInputFile(input))) / 1e6;
        MemoryUse use = measureInFreshProcess(Reader::ours, input);
        std::printf("%-12s %9.1f %10.1f %10.1f %10.3f", nameOf(input), mb, use.hwmMiB, use.peakMiB,
                    use.peakMiB / mb);
        if (previousMB > 0)
            std::printf(" %10.3f", (use.hwmMiB - previousMiB) / (mb - previousMB));
        else
            std::printf(" %10s", "");
        std::printf(" %9.1f\n", use.firstLoadMs);
        previousMB = mb;
        previousMiB = use.hwmMiB;
    }
    MemoryUse empty = measureInFreshProcess(Reader::ours, BenchInput::emptyLines);
    std::printf("%-12s %9s %10.1f %10.1f %10s %10s %9.1f   %.1f B per line\n",
                nameOf(BenchInput::emptyLines), "10M lines", empty.hwmMiB, empty.peakMiB, "", "",
                empty.firstLoadMs, empty.peakMiB * 1024 * 1024 / double(std::max(empty.lines, 1L)));
}

} // namespace

int main(int argc, char** argv) {
    if (runMemoryProbe(argc, argv)) return 0;
    if (argc == 2 && std::string_view(argv[1]) == "--make-inputs") {
        for (BenchInput input : allBenchInputs)
            benchInputFile(input);
        for (BenchInput input : textSizes)
            benchInputFile(input);
        return 0;
    }
    if (argc == 2 && std::string_view(argv[1]) == "--input-folder") {
        std::printf("%s\n", benchInputFolder().c_str());
        return 0;
    }
    // Only the loads by threads, without the other benchmarks.
    if (argc >= 2 && std::string_view(argv[1]) == "--threads") {
        printLoadByThreads(argc == 3 ? std::max(std::atoi(argv[2]), 1) : 5);
        return 0;
    }
    // Only the memory by size, without the timed benchmarks.
    if (argc == 2 && std::string_view(argv[1]) == "--memory") {
        printMemoryBySize();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    for (BenchInput input : allBenchInputs) {
        benchInputFile(input); // made before any timing
        auto add = [&](const char* operation, Reader reader, auto bench) {
            benchmark::RegisterBenchmark(name(operation, input, reader).c_str(), bench, input)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->MinTime(2.0);
        };
        add("load", Reader::ours, loadBench<TextList>);
        add("load", Reader::floor, loadBench<FloorList>);
        add("save", Reader::ours, saveBench<TextList>);
        add("save", Reader::floor, saveBench<FloorList>);
    }
    TimeCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    std::printf("\n%-12s %-12s %10s %10s %-4s %7s %6s\n", "measure", "input", "ours", "floor", "",
                "ratio", "bar");
    for (BenchInput input : allBenchInputs) {
        Bars bars = barsFor(input);
        for (const char* operation : {"load", "save"}) {
            auto ours = collector.milliseconds.find(name(operation, input, Reader::ours));
            auto floor = collector.milliseconds.find(name(operation, input, Reader::floor));
            if (ours == collector.milliseconds.end() || floor == collector.milliseconds.end())
                continue;
            printRatio(operation, input, ours->second, floor->second, "ms",
                       operation[0] == 'l' ? bars.load : bars.save);
        }
    }
    for (BenchInput input : allBenchInputs) {
        MemoryUse ours = measureInFreshProcess(Reader::ours, input);
        MemoryUse floor = measureInFreshProcess(Reader::floor, input);
        // The first load in a fresh process, once: it pays for every page the text needs.
        printRatio("first load", input, ours.firstLoadMs, floor.firstLoadMs, "ms", 0);
        printRatio("peak memory", input, ours.peakMiB, floor.peakMiB, "MiB",
                   barsFor(input).peakMemory);
        printRatio("kept memory", input, ours.retainedMiB, floor.retainedMiB, "MiB", 0);
        if (ours.lines != floor.lines)
            std::printf("  lines differ: ours %ld, floor %ld\n", ours.lines, floor.lines);
    }
    // The editor's save of the loaded text, in a fresh process: how much memory it takes on top
    // of the text, against rendering the whole text into memory before writing it. Bar: 8 MiB.
    constexpr double saveMemoryBarMiB = 8;
    for (BenchInput input : allBenchInputs) {
        const SaveMemoryUse streamed = measureSaveInFreshProcess(SaveWay::streamed, input);
        const SaveMemoryUse rendered = measureSaveInFreshProcess(SaveWay::renderedFirst, input);
        if (!streamed.saved || !rendered.saved)
            std::printf("  a save of %s failed\n", nameOf(input));
        printRatio("save ms", input, streamed.ms, rendered.ms, "ms", 0);
        std::printf("%-12s %-12s %10.1f %10.1f %-4s %7s %6.1f  %s\n", "save peak", nameOf(input),
                    streamed.peakMiB, rendered.peakMiB, "MiB", "", saveMemoryBarMiB,
                    streamed.peakMiB <= saveMemoryBarMiB ? "ok" : "OVER");
    }
    printMemoryBySize();
    printLoadByThreads(5);
    return 0;
}
