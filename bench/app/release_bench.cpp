// The CPU time that New, Open of another file and quitting spend on letting go of a big text.

#include "bench/app/release_bench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/app/processes.h"
#include "bench/app/x_display.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

fs::path scratch;
fs::path emptyLines;

// How the running Quill lets go of its text: New, an Open handed over by a second `quill
// --shell-open`, or quitting.
enum class Release { newText, openOther, quit };

// A step that did not come: the run fails with it.
struct ReleaseFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Watches one Quill through a release: every wait has a deadline, and fails at once when
// Quill ends early or maps a second window (a question, which an unchanged text never asks).
class ReleaseRun {
public:
    explicit ReleaseRun(const fs::path& file) : quill_(startQuill(file)) {}

    // Waits until the main window's caption names the file, then gives it the keyboard.
    void waitForText(const std::string& name) {
        until("the caption named " + name, [&] {
            window_ = xServer().mappedWindowOf(quill_.pid());
            return window_ && xServer().captionHolds(window_, name);
        });
        xServer().focus(window_);
    }

    template <class Done> void until(const std::string& what, Done done) {
        const auto deadline = Clock::now() + std::chrono::seconds(60);
        while (!done()) {
            check(what);
            if (Clock::now() > deadline)
                throw ReleaseFailure("Quill did not get to " + what + " within a minute");
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Waits until Quill is idle: its CPU time grows by less than 1 ms over 300 ms. Returns
    // that time.
    std::int64_t idleCpu(const std::string& what) {
        std::int64_t before = cpuNanoseconds(quill_.pid());
        auto next = Clock::now() + std::chrono::milliseconds(300);
        std::int64_t now = before;
        until("rest " + what, [&] {
            if (Clock::now() < next) return false;
            now = cpuNanoseconds(quill_.pid());
            if (now >= 0 && now - before < 1000000) return true;
            before = now;
            next = Clock::now() + std::chrono::milliseconds(300);
            return false;
        });
        return now;
    }

    // Waits until Quill has ended, as it was asked to.
    void waitForEnd() {
        quitting_ = true;
        until("its end", [&] { return quill_.ended(); });
    }

    bool captionHolds(const std::string& name) { return xServer().captionHolds(window_, name); }
    Child& quill() { return quill_; }

private:
    static pid_t startQuill(const fs::path& file) {
        xServer().forget();
        return spawn(QUILL_BINARY, {file.string()});
    }

    void check(const std::string& what) {
        if (!quitting_ && quill_.ended())
            throw ReleaseFailure("Quill ended before it got to " + what);
        if (window_ && xServer().otherWindowOf(quill_.pid(), window_))
            throw ReleaseFailure("Quill showed a second window (a question?) before " + what);
    }

    Child quill_;
    xcb_window_t window_ = 0;
    bool quitting_ = false;
};

// The CPU time in ns that the running Quill spends on the action with the file loaded, from
// rest to rest (to its end, for quitting).
std::int64_t releaseCpu(Release action, const fs::path& file, const fs::path& other) {
    const std::string name = file.filename().string();
    ReleaseRun run(file);
    run.waitForText(name);
    const std::int64_t before = run.idleCpu("after loading " + name);
    switch (action) {
    case Release::newText:
        if (!xServer().pressControlWith('n')) throw ReleaseFailure("Ctrl+N could not be typed");
        run.until("a caption without " + name, [&] { return !run.captionHolds(name); });
        return run.idleCpu("after New") - before;
    case Release::openOther: {
        const std::string otherName = other.filename().string();
        Child opener(spawn(QUILL_BINARY, {"--shell-open", other.string()}));
        // It waits at most three seconds for the running Quill, then would start on its own.
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        run.until("the end of quill --shell-open", [&] {
            if (Clock::now() > deadline)
                throw ReleaseFailure("quill --shell-open did not end within ten seconds");
            return opener.ended();
        });
        if (!opener.exitedWell()) throw ReleaseFailure("quill --shell-open failed");
        run.until("the caption named " + otherName, [&] { return run.captionHolds(otherName); });
        return run.idleCpu("after opening " + otherName) - before;
    }
    case Release::quit:
        if (!xServer().pressControlWith('q')) throw ReleaseFailure("Ctrl+Q could not be typed");
        run.waitForEnd();
        if (!run.quill().exitedWell()) throw ReleaseFailure("Quill did not end well on Ctrl+Q");
        return run.quill().cpuNanoseconds() - before;
    }
    return 0;
}

// By action: the CPU ms of each iteration with the 10 million empty lines and with the empty
// file, taken in turn.
struct ReleaseFigures {
    std::vector<double> loaded, empty;
    std::string failure;
};
std::map<Release, ReleaseFigures> releases;

void BM_ReleaseText(benchmark::State& state, Release action) {
    const fs::path empty = scratch / "release-empty.txt", small = scratch / "release-small.txt";
    std::ofstream{empty};
    std::ofstream(small) << "A small text\n";
    ReleaseFigures& figures = releases[action];
    for (auto _ : state) {
        try {
            const double floor = double(releaseCpu(action, empty, small)) / 1e6;
            const double loaded = double(releaseCpu(action, emptyLines, small)) / 1e6;
            figures.empty.push_back(floor);
            figures.loaded.push_back(loaded);
            state.SetIterationTime(std::max(loaded - floor, 0.0) / 1e3);
        } catch (const ReleaseFailure& failure) {
            figures.failure = failure.what();
            std::fprintf(stderr, "BM_ReleaseText: %s\n", failure.what());
            state.SkipWithError(failure.what());
            break;
        }
    }
    if (figures.failure.empty()) {
        state.counters["loaded_ms"] = median(figures.loaded);
        state.counters["empty_ms"] = median(figures.empty);
    }
}

} // namespace

void registerReleaseBenchmarks(const fs::path& scratchFolder, const fs::path& lines) {
    scratch = scratchFolder;
    emptyLines = lines;
    for (const auto& [action, name] : {std::pair{Release::newText, "new"},
                                       {Release::openOther, "open"},
                                       {Release::quit, "quit"}})
        benchmark::RegisterBenchmark(
            (std::string("BM_ReleaseText/") + name).c_str(),
            [action](benchmark::State& state) { BM_ReleaseText(state, action); })
            ->UseManualTime()
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
}

bool summariseReleases() {
    if (releases.empty()) return true;
    std::printf("\nReleasing 10 million empty lines: Quill's CPU from rest to rest for the "
                "action with them,\nminus with an empty file (medians of the differences)\n");
    std::printf("%-8s %10s %10s %10s %16s %8s\n", "action", "lines ms", "empty ms", "cost ms",
                "costs min..max", "bar ms");
    constexpr double barMs = 50;
    for (const auto& [action, figures] : releases) {
        const char* name = action == Release::newText     ? "new"
                           : action == Release::openOther ? "open"
                                                          : "quit";
        if (!figures.failure.empty()) {
            std::printf("%-8s failed: %s\n", name, figures.failure.c_str());
            continue;
        }
        std::vector<double> costs;
        for (std::size_t i = 0; i < figures.loaded.size(); ++i)
            costs.push_back(figures.loaded[i] - figures.empty[i]);
        if (costs.empty()) continue;
        const double cost = median(costs);
        const auto [least, most] = std::minmax_element(costs.begin(), costs.end());
        std::printf("%-8s %10.1f %10.1f %10.1f %7.1f..%-7.1f %8.0f %s\n", name,
                    median(figures.loaded), median(figures.empty), cost, *least, *most, barMs,
                    cost <= barMs ? "within" : "NOT within");
    }
    for (const auto& [action, figures] : releases)
        if (!figures.failure.empty()) return false;
    return true;
}
