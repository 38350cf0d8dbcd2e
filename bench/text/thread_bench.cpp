/*
 * Times the loader at several thread counts and sets it beside simpler work on the same bytes and
 * beside nvim. Each timer returns milliseconds for one run; printLoadByThreads calls them in
 * rounds, gathers the samples in vectors indexed like the thread counts, and prints medians. nvim
 * is first timed on an empty file, so that its startup can be taken off its time for each input.
 * The verdict then compares that difference with our load from the file on all usable cores;
 * without a working nvim the table is still printed, but no verdict.
 */
#include "bench/text/thread_bench.h"

#include "bench/text/bench_inputs.h"
#include "editor/text/text_list.h"
#include "platform/base/usable_cores.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program. It is handed to posix_spawnp so that nvim gets our
// environment.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Takes a copy, so sorting leaves the caller's samples in order. An even count gives the upper of
// the two middle values: 1, 2, 3, 4 gives 3. No samples give 0.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The string is sized from the file and then cut to what fread delivered; a file that cannot be
// opened gives an empty string.
std::string contentOf(const std::filesystem::path& path) {
    std::string bytes(std::filesystem::file_size(path), '\0');
    std::FILE* in = std::fopen(path.c_str(), "rb");
    bytes.resize(in ? std::fread(bytes.data(), 1, bytes.size(), in) : 0);
    if (in) std::fclose(in);
    return bytes;
}

struct LoadTimes {
    double loadMs, releaseMs;
};

// The editor's route: a stream over the file, then the text released as New releases it.
LoadTimes loadFile(const std::filesystem::path& path, int threads) {
    std::FILE* stream = std::fopen(path.c_str(), "rb");
    TextList list;
    const auto start = Clock::now();
    list.load(stream, {}, 0, ReadPlan{threads, 0});
    const double load = msSince(start);
    std::fclose(stream);
    const auto released = Clock::now();
    // Cleared explicitly to bring the release inside the timer; the destructor would run only
    // after the result was computed.
    list.clear();
    return {load, msSince(released)};
}

// The bytes already in memory: the line-building stage without the file system.
double loadMemory(std::string& bytes, int threads) {
    // The stream reads from the string's own buffer, so bytes must outlive it and stay unchanged
    // until the fclose.
    std::FILE* stream = fmemopen(bytes.data(), bytes.size(), "rb");
    TextList list;
    const auto start = Clock::now();
    list.load(stream, {}, 0, ReadPlan{threads, 0});
    const double ms = msSince(start);
    std::fclose(stream);
    return ms;
}

// The floor: the file read in the reader's blocks on the threads, its line ends counted.
double countLineEnds(const std::filesystem::path& path, int threads, long& counted) {
    constexpr std::size_t block = 256 * 1024;
    const int fd = open(path.c_str(), O_RDONLY);
    const auto size = std::size_t(std::filesystem::file_size(path));
    // Rounds up so that a short last block counts: 600000 bytes give 3 blocks of 262144, the last
    // holding 75712.
    const std::size_t blocks = (size + block - 1) / block;
    std::vector<long> counts(std::size_t(threads), 0);
    const auto start = Clock::now();
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            std::vector<char> buffer(block);
            // The blocks are dealt out in turn: with 3 blocks and 2 threads, thread 0 takes blocks
            // 0 and 2, thread 1 takes block 1. pread carries its own offset and each thread adds
            // to its own element of counts, so no lock is needed.
            for (std::size_t i = std::size_t(t); i < blocks; i += std::size_t(threads)) {
                const ssize_t got = pread(fd, buffer.data(), block, off_t(i * block));
                if (got > 0)
                    counts[std::size_t(t)] += std::count(buffer.data(), buffer.data() + got, '\n');
            }
        });
    for (auto& worker : workers)
        worker.join();
    // Taken after the joins, so it includes starting the threads and waiting for the slowest. The
    // counts are summed only after this point, when no worker can still change them.
    const double ms = msSince(start);
    close(fd);
    counted = 0;
    for (long c : counts)
        counted += c;
    return ms;
}

// nvim reading the file and quitting, headless and without any configuration; -1 without nvim.
double nvimMs(const std::filesystem::path& path) {
    // -n keeps a swap file out of the timing, -i NONE the saved session data, and +q quits once
    // the file is read.
    const char* argv[] = {"nvim", "-u",         "NONE", "-i",         "NONE",
                          "-n",   "--headless", "+q",   path.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const auto start = Clock::now();
    // posix_spawnp looks nvim up in PATH and returns an error number, 0 for success, rather than
    // setting errno.
    const int failed =
        posix_spawnp(&pid, "nvim", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const double ms = msSince(start);
    // A run that was killed or exited with an error gives -1, so that its time is not taken for a
    // load.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

// Sorting comes first because unique drops only neighbouring equals: 4 usable cores give 1, 2, 4,
// and 6 give 1, 2, 4, 6. The count 1 must stay first, since the speed-up is worked out from the
// first entry.
std::vector<int> threadCounts() {
    std::vector<int> counts{1, 2, 4, afx::usableCores()};
    std::sort(counts.begin(), counts.end());
    counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
    return counts;
}

struct Goal {
    BenchInput input;
    double ofNvim; // the load's bar as a share of nvim's; 0: no bar
};

const Goal goals[] = {
    {BenchInput::text1MB, 0},
    {BenchInput::text, 0.25},
    {BenchInput::emptyLines, 0.6},
    {BenchInput::text400MB, 0.25},
};

} // namespace

void printLoadByThreads(int rounds) {
    const std::vector<int> counts = threadCounts();
    const auto empty = benchOutputFile("empty.txt");
    std::FILE* touch = std::fopen(empty.c_str(), "wb");
    if (touch) std::fclose(touch);
    std::vector<double> nvimEmpty;
    for (int r = 0; r < rounds; ++r)
        nvimEmpty.push_back(nvimMs(empty));
    // Failed runs are -1 and sort to the front, so with 5 rounds the median is positive only if at
    // least 3 of them worked.
    const bool haveNvim = median(nvimEmpty) > 0;

    std::printf("\nLoad by threads (medians of %d; usable cores %d)\n", rounds, afx::usableCores());
    std::printf("%-12s %7s %10s %10s %10s %10s %10s\n", "input", "threads", "file ms", "memory ms",
                "count ms", "release ms", "speed-up");
    for (const Goal& goal : goals) {
        const auto path = benchInputFile(goal.input);
        std::string bytes = contentOf(path);
        // The outer index is the position in counts, the inner one the round.
        std::vector<std::vector<double>> file(counts.size()), memory(counts.size()),
            count(counts.size()), release(counts.size());
        std::vector<double> nvim;
        long lineEnds = 0;
        // Rounds interleave the thread counts, so that each meets the same load of the machine.
        for (int r = 0; r < rounds; ++r) {
            for (std::size_t i = 0; i < counts.size(); ++i) {
                const LoadTimes times = loadFile(path, counts[i]);
                file[i].push_back(times.loadMs);
                release[i].push_back(times.releaseMs);
                memory[i].push_back(loadMemory(bytes, counts[i]));
                count[i].push_back(countLineEnds(path, counts[i], lineEnds));
            }
            if (haveNvim) nvim.push_back(nvimMs(path));
        }
        // The speed-up compares loads from memory, leaving the file system out: 200 ms on one
        // thread against 50 ms prints 4.00x.
        const double oneThread = median(memory[0]);
        for (std::size_t i = 0; i < counts.size(); ++i)
            std::printf("%-12s %7d %10.1f %10.1f %10.1f %10.1f %9.2fx\n", nameOf(goal.input),
                        counts[i], median(file[i]), median(memory[i]), median(count[i]),
                        median(release[i]), oneThread / median(memory[i]));
        // The bars are for the load on every core the process may use.
        const std::size_t all = std::size_t(
            std::find(counts.begin(), counts.end(), afx::usableCores()) - counts.begin());
        // The median at the usable-core count, even if another thread count was faster. The find
        // above succeeds because threadCounts puts that number in the list.
        const double best = median(file[all]);
        if (!haveNvim) {
            std::printf("%-12s nvim not installed: no comparison\n", nameOf(goal.input));
            continue;
        }
        // Only the part due to the file is compared: 130 ms with it and 30 ms empty leave 100 ms,
        // so a load of 20 ms is 0.20 x nvim and meets a bar of 0.25.
        const double nvimLoad = median(nvim) - median(nvimEmpty);
        std::printf("%-12s nvim load %.1f ms (%.1f - %.1f empty); ours at %d threads %.1f ms = "
                    "%.2f x nvim",
                    nameOf(goal.input), nvimLoad, median(nvim), median(nvimEmpty), counts[all],
                    best, best / nvimLoad);
        if (goal.ofNvim > 0)
            std::printf(", bar %.2f: %s", goal.ofNvim,
                        best <= goal.ofNvim * nvimLoad ? "ok" : "OVER");
        std::printf("\n");
    }
    std::filesystem::remove(empty);
}
