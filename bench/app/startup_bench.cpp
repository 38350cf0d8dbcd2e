// Start-up of the real `quill` under Xvfb, against the floor: an empty Qt main window with a
// menu, a toolbar and a status bar. A run is the time from starting the process to the first
// paint of its window, seen from outside as the X server shows it: the first moment a strip of
// the window's central area has Quill's background colour. Peak memory is the process's
// maximum resident set when it is stopped there. The floor and Quill take turns, so that both
// meet the same load of the machine. The 100 MB file is the text benchmark's input; a last
// benchmark loads it into a line list in a process of its own (through the framework's file,
// as start-up does), to give the bars below their load time and list size. Runs its own Xvfb
// unless DISPLAY is set.
//
// The window comes before the text: with a file the run goes on until the caption names it
// (the text is in), which gives the time to the loaded text and the peak memory with it.
//
// Loads by cores: Quill kept to 1, 2, 4 and all of the bench's cores (its threads follow), each
// load alone (to the loaded caption, minus the start without a file) beside nvim's on the same
// cores (headless, +q, minus its run on an empty file; skipped without nvim). Bars: 100 MB and
// 400 MB within 0.25 x nvim, 10 million empty lines within 0.6 x; the peak memory with 100 MB
// and with the empty lines at the model's floor: the floor program's peak + 40 bytes a line +
// the text and its terminators + 2 MiB.
//
// Bars: no file and 1 MB within 1.3 x the floor; the first paint with 100 MB and 400 MB within
// 1.3 x Quill's own start without a file; the loaded 100 MB within 1.1 x (floor + load); peak
// memory with 100 MB within the floor's plus the loaded list's plus 2 MiB for the program's
// own code and data.
//
// Releasing a big text: release_bench.h.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "bench/app/processes.h"
#include "bench/app/release_bench.h"
#include "bench/app/x_display.h"
#include "bench/text/bench_inputs.h"
#include "editor/text/text_list.h"
#include "platform/base/file.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr std::uint32_t background = 0xEBEBE6; // RGB(235, 235, 230) as the server stores it

fs::path scratch;
std::map<int, fs::path> inputs; // by megabytes; made before the environment is changed
fs::path emptyLines;            // the text benchmark's 10 million empty lines
// The cores the programs started next may run on: the first of the bench's own; 0: all of them.
int pinnedCores = 0;

// Results by benchmark, for the summary after the run: median seconds and peak KiB.
struct Figures {
    std::vector<double> seconds;
    std::vector<double> loadedSeconds; // to the caption that names the file
    long peakKiB = 0;
    long residentKiB = 0; // the most when stopped, counted page by page
};
std::map<std::string, Figures> results;

// The 100 MB file is the text benchmark's own input; the 1 MB file is its first megabyte, cut
// after a line end.
fs::path inputFile(std::size_t megabytes) {
    const fs::path full = benchInputFile(BenchInput::text);
    if (megabytes == 100) return full;
    if (megabytes > 100) {
        // Four times the 100 MB text.
        const fs::path path = scratch / ("input-" + std::to_string(megabytes) + "mb.txt");
        if (fs::exists(path)) return path;
        std::ifstream in(full, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::ofstream out(path, std::ios::binary);
        for (std::size_t i = 0; i < megabytes / 100; ++i)
            out.write(bytes.data(), std::streamsize(bytes.size()));
        return path;
    }
    const fs::path path = scratch / ("input-" + std::to_string(megabytes) + "mb.txt");
    if (fs::exists(path)) return path;
    std::ifstream in(full, std::ios::binary);
    std::string bytes(megabytes << 20, '\0');
    in.read(bytes.data(), std::streamsize(bytes.size()));
    bytes.resize(bytes.rfind('\n') + 1);
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return path;
}

struct Run {
    double seconds;
    long peakKiB;
    double loadedSeconds = -1;
    long residentKiB = 0; // when it was stopped, page by page
};

// Starts the program with the arguments, waits for its first painted window and, when caption
// is given, then for its caption to hold it; stops it.
Run startAndWaitForPaint(XServer& server, const std::string& program,
                         const std::vector<std::string>& arguments,
                         const std::string& caption = {}) {
    server.forget();
    const auto start = Clock::now();
    const pid_t pid = spawn(program, arguments, pinnedCores);
    const auto deadline = start + std::chrono::seconds(120);
    double seconds = -1;
    double loadedSeconds = -1;
    while (Clock::now() < deadline) {
        const xcb_window_t window = server.mappedWindowOf(pid);
        if (seconds < 0 && window && server.painted(window, background))
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (seconds >= 0 && (caption.empty() || server.captionHolds(window, caption))) {
            if (!caption.empty())
                loadedSeconds = std::chrono::duration<double>(Clock::now() - start).count();
            break;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "%s ended before it painted\n", program.c_str());
            std::exit(1);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    const long resident = exactResidentKiB(pid);
    kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (seconds < 0) {
        std::fprintf(stderr, "%s painted nothing within two minutes\n", program.c_str());
        std::exit(1);
    }
    return {seconds, usage.ru_maxrss, loadedSeconds, resident};
}

// One iteration starts the floor and then Quill on the same file, so that both see the same
// load of the machine; the time reported is Quill's, the floor's is kept for the summary.
void BM_Startup(benchmark::State& state, const std::string& file, int megabytes) {
    std::vector<std::string> arguments;
    if (megabytes > 0) arguments.push_back(inputs.at(megabytes).string());
    Figures& floor = results["floor/" + file];
    Figures& quill = results["quill/" + file];
    for (auto _ : state) {
        const Run base = startAndWaitForPaint(xServer(), FLOOR_BINARY, arguments);
        const Run run = startAndWaitForPaint(
            xServer(), QUILL_BINARY, arguments,
            megabytes > 0 ? inputs.at(megabytes).filename().string() : std::string());
        state.SetIterationTime(run.seconds);
        floor.seconds.push_back(base.seconds);
        floor.peakKiB = std::max(floor.peakKiB, base.peakKiB);
        floor.residentKiB = std::max(floor.residentKiB, base.residentKiB);
        quill.seconds.push_back(run.seconds);
        if (run.loadedSeconds >= 0) quill.loadedSeconds.push_back(run.loadedSeconds);
        quill.peakKiB = std::max(quill.peakKiB, run.peakKiB);
    }
    state.counters["floor_ms"] = median(floor.seconds) * 1e3;
    if (!quill.loadedSeconds.empty())
        state.counters["loaded_ms"] = median(quill.loadedSeconds) * 1e3;
    state.counters["peak_MiB"] = double(quill.peakKiB) / 1024;
    state.counters["floor_peak_MiB"] = double(floor.peakKiB) / 1024;
}

// nvim reading the file and quitting, headless, without any configuration, on the pinned
// cores; -1 when nvim is not installed.
double nvimSeconds(const fs::path& file) {
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, STDIN_FILENO);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        pinToCores(pinnedCores);
        execlp("nvim", "nvim", "-u", "NONE", "-i", "NONE", "-n", "--headless", "+q", file.c_str(),
               static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

// Figures of a load by cores: Quill's start without a file and to the loaded file, nvim's run
// on an empty file and on the file, each on the same cores and in turn, so that all meet the
// same load of the machine.
struct CoreFigures {
    std::vector<double> quillEmpty, quillLoaded, nvimEmpty, nvimLoaded;
    long peakKiB = 0;
    long residentKiB = 0; // the most, loaded, counted page by page
};
std::map<std::pair<std::string, int>, CoreFigures> byCores; // by file and cores

void BM_LoadByCores(benchmark::State& state, const fs::path& file, const std::string& name,
                    int cores) {
    CoreFigures& figures = byCores[{name, cores}];
    const fs::path empty = scratch / "empty.txt";
    std::ofstream{empty};
    pinnedCores = cores;
    for (auto _ : state) {
        const Run none = startAndWaitForPaint(xServer(), QUILL_BINARY, {});
        const Run run = startAndWaitForPaint(xServer(), QUILL_BINARY, {file.string()},
                                             file.filename().string());
        state.SetIterationTime(run.loadedSeconds);
        figures.quillEmpty.push_back(none.seconds);
        figures.quillLoaded.push_back(run.loadedSeconds);
        figures.peakKiB = std::max(figures.peakKiB, run.peakKiB);
        figures.residentKiB = std::max(figures.residentKiB, run.residentKiB);
        const double nvimNone = nvimSeconds(empty), nvimFile = nvimSeconds(file);
        if (nvimNone > 0 && nvimFile > 0) {
            figures.nvimEmpty.push_back(nvimNone);
            figures.nvimLoaded.push_back(nvimFile);
        }
    }
    pinnedCores = 0;
    state.counters["load_ms"] = (median(figures.quillLoaded) - median(figures.quillEmpty)) * 1e3;
}

// Loads the file into a line list through the framework's file, as start-up does, in a child
// process so that the list's memory is measured on a fresh heap.
void BM_LoadList(benchmark::State& state) {
    const fs::path path = inputs.at(100);
    Figures& figures = results["load"];
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) std::abort();
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            CFile file;
            if (!file.Open(path.wstring().c_str(), CFile::modeRead)) _exit(1);
            const long before = residentKiB();
            TextList lines;
            const auto start = Clock::now();
            lines.load(&file);
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            const long grown = residentKiB() - before;
            const double message[2] = {seconds, double(grown)};
            if (write(fds[1], message, sizeof message) != ssize_t(sizeof message)) _exit(1);
            _exit(0);
        }
        close(fds[1]);
        double message[2] = {0, 0};
        const bool ok = read(fds[0], message, sizeof message) == ssize_t(sizeof message);
        close(fds[0]);
        waitpid(pid, nullptr, 0);
        if (!ok) {
            state.SkipWithError("the load failed");
            return;
        }
        state.SetIterationTime(message[0]);
        figures.seconds.push_back(message[0]);
        figures.peakKiB = std::max(figures.peakKiB, long(message[1]));
    }
    state.counters["list_MiB"] = double(figures.peakKiB) / 1024;
}

void summarise() {
    if (results.empty()) return; // none of these ran
    auto time = [](const std::string& name) { return median(results[name].seconds); };
    auto peak = [](const std::string& name) { return results[name].peakKiB / 1024.0; };
    const double load = time("load");
    const double empty = time("quill/none");
    std::printf("\nStart-up to the first painted window (medians)\n");
    std::printf("%-10s %10s %10s %10s %8s %10s\n", "file", "floor ms", "quill ms", "bar ms",
                "within", "loaded ms");
    for (const char* file : {"none", "1mb", "100mb", "400mb"}) {
        const double f = time(std::string("floor/") + file);
        const double q = time(std::string("quill/") + file);
        if (f <= 0 || q <= 0) continue;
        const bool big = std::string(file) == "100mb" || std::string(file) == "400mb";
        const double bar = big ? 1.3 * empty : 1.3 * f;
        const double loaded = median(results[std::string("quill/") + file].loadedSeconds);
        std::printf("%-10s %10.1f %10.1f %10.1f %8s %10.1f\n", file, f * 1e3, q * 1e3, bar * 1e3,
                    q <= bar ? "yes" : "NO", loaded * 1e3);
    }
    const double loaded100 = median(results["quill/100mb"].loadedSeconds);
    const double floor100 = time("floor/100mb");
    // Both need the list's load, which a filtered run may leave out.
    if (loaded100 > 0 && floor100 > 0 && load > 0)
        std::printf("\nThe 100 MB text loaded after %.1f ms: bar 1.1 x (floor + load) = %.1f ms: "
                    "%s\n",
                    loaded100 * 1e3, 1.1 * (floor100 + load) * 1e3,
                    loaded100 <= 1.1 * (floor100 + load) ? "within" : "NOT within");
    const double listMiB = peak("load");
    const double floorMiB = peak("floor/100mb"), quillMiB = peak("quill/100mb");
    // The program's own code and data on top of the toolkit's floor and the text.
    const double ownMiB = 2;
    if (floorMiB > 0 && quillMiB > 0 && listMiB > 0)
        std::printf("\nPeak memory with 100 MB loaded: quill %.1f MiB, floor %.1f MiB + list "
                    "%.1f MiB + own %.0f MiB = bar %.1f MiB: %s\nLoad of 100 MB into a list: "
                    "%.1f ms\n",
                    quillMiB, floorMiB, listMiB, ownMiB, floorMiB + listMiB + ownMiB,
                    quillMiB <= floorMiB + listMiB + ownMiB ? "within" : "NOT within", load * 1e3);
}

// The model's floor of a loaded text: 40 bytes a line and the stored text with its terminators.
struct TextSize {
    long lines = 0;
    double bytes = 0;
};
TextSize modelSizeOf(const fs::path& path) {
    CFile file;
    TextSize size;
    if (!file.Open(path.wstring().c_str(), CFile::modeRead)) return size;
    TextList lines;
    lines.load(&file);
    size.lines = lines.count;
    for (const L2ListHeader* node = lines.header.next; node != &lines.header; node = node->next)
        size.bytes += double(static_cast<const TextLine*>(node)->length) + 1;
    size.bytes += 40.0 * double(size.lines);
    return size;
}

void summariseByCores() {
    if (byCores.empty()) return;
    std::printf("\nLoad alone by cores (medians): Quill to the loaded caption minus its start "
                "without a file;\nnvim headless +q on the file minus on an empty file\n");
    std::printf("%-8s %6s %10s %10s %10s %10s %8s %6s\n", "file", "cores", "peak MiB", "quill ms",
                "nvim ms", "ratio", "bar", "");
    const std::map<std::string, double> bars = {{"100mb", 0.25}, {"empty", 0.6}, {"400mb", 0.25}};
    for (const auto& [key, figures] : byCores) {
        const std::string& file = key.first;
        const std::string cores = std::to_string(key.second);
        const double quill = median(figures.quillLoaded) - median(figures.quillEmpty);
        const double nvim = median(figures.nvimLoaded) - median(figures.nvimEmpty);
        std::printf("%-8s %6s %10.1f %10.1f", file.c_str(), cores.c_str(),
                    double(figures.peakKiB) / 1024, quill * 1e3);
        if (figures.nvimLoaded.empty()) {
            std::printf(" %10s\n", "no nvim");
            continue;
        }
        const auto bar = bars.find(file);
        std::printf(" %10.1f %10.2f", nvim * 1e3, quill / nvim);
        // The bars are for the load on every core the machine gives.
        if (bar != bars.end() && key.second == allCores())
            std::printf(" %8.2f %6s", bar->second, quill <= bar->second * nvim ? "ok" : "OVER");
        std::printf("\n");
    }
    // Memory: the floor program's peak, the model's bytes for the text and 2 MiB for the
    // program's own code and data.
    const double floorKiB = double(results["floor/100mb"].peakKiB);
    if (floorKiB <= 0) return;
    const int all = allCores();
    for (const auto& [file, path] : {std::pair{std::string("100mb"), inputs.at(100)},
                                     std::pair{std::string("empty"), emptyLines}}) {
        const auto found = byCores.find({file, all});
        if (found == byCores.end()) continue;
        const TextSize size = modelSizeOf(path);
        const double barMiB = floorKiB / 1024 + size.bytes / (1 << 20) + 2;
        const double peakMiB = double(found->second.peakKiB) / 1024;
        const double residentMiB = double(found->second.residentKiB) / 1024;
        std::printf("Peak memory with %s loaded on %d cores: %.1f MiB; floor %.1f + %ld lines "
                    "and their text %.1f + 2 = bar %.1f MiB: %s\n",
                    file.c_str(), all, peakMiB, floorKiB / 1024, size.lines, size.bytes / (1 << 20),
                    barMiB, peakMiB <= barMiB ? "within" : "NOT within");
        const double floorResidentMiB = double(results["floor/100mb"].residentKiB) / 1024;
        const double exactBarMiB = floorResidentMiB + size.bytes / (1 << 20) + 2;
        std::printf("  counted page by page when loaded: %.1f MiB; floor %.1f, bar %.1f MiB: %s\n",
                    residentMiB, floorResidentMiB, exactBarMiB,
                    residentMiB <= exactBarMiB ? "within" : "NOT within");
    }
}

} // namespace

int main(int argc, char** argv) {
    scratch = fs::temp_directory_path() / "quill-startup-bench";
    fs::create_directories(scratch);
    for (int megabytes : {1, 100, 400})
        inputs[megabytes] = inputFile(std::size_t(megabytes));
    emptyLines = benchInputFile(BenchInput::emptyLines);
    for (const char* dir : {"home", "config", "data", "cache", "runtime"})
        fs::create_directories(scratch / dir);
    fs::permissions(scratch / "runtime", fs::perms::owner_all);
    // The programs keep their settings and desktop entries away from the real home.
    setenv("HOME", (scratch / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (scratch / "data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (scratch / "cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (scratch / "runtime").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    unsetenv("WAYLAND_DISPLAY");
    ensureXvfb();

    for (const auto& [megabytes, file] :
         {std::pair{0, "none"}, {1, "1mb"}, {100, "100mb"}, {400, "400mb"}}) {
        const std::string name = file;
        benchmark::RegisterBenchmark(
            ("BM_Startup/" + name).c_str(),
            [name, megabytes](benchmark::State& state) { BM_Startup(state, name, megabytes); })
            ->UseManualTime()
            ->Iterations(7)
            ->Unit(benchmark::kMillisecond);
    }
    std::vector<int> coreCounts{1, 2, 4, allCores()};
    std::sort(coreCounts.begin(), coreCounts.end());
    coreCounts.erase(std::unique(coreCounts.begin(), coreCounts.end()), coreCounts.end());
    for (const auto& [name, file] : {std::pair{std::string("1mb"), inputs.at(1)},
                                     {std::string("100mb"), inputs.at(100)},
                                     {std::string("empty"), emptyLines},
                                     {std::string("400mb"), inputs.at(400)}})
        for (int cores : coreCounts)
            benchmark::RegisterBenchmark(
                ("BM_LoadByCores/" + name + "/" + std::to_string(cores)).c_str(),
                [file, name, cores](benchmark::State& state) {
                    BM_LoadByCores(state, file, name, cores);
                })
                ->UseManualTime()
                ->Iterations(5)
                ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_LoadList", BM_LoadList)
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    registerReleaseBenchmarks(scratch, emptyLines);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    summarise();
    summariseByCores();
    const bool released = summariseReleases();
    stopXvfb();
    return released ? 0 : 1;
}
