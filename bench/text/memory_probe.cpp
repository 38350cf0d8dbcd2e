/*
 * Measures what a load or a save costs by running this same program again as a child and reading
 * one line of numbers from its output. The parent side builds the command from its own executable
 * path, a switch and two names; the child side matches the switch, does the work between two
 * readings of /proc/self/status and prints. The two sides share only the switches, the nameOf
 * words and the order of the printed fields, so a change on one side needs the same change on the
 * other.
 */
#include "bench/text/memory_probe.h"

#include "bench/text/floor_text.h"
#include "editor/text/text_list.h"
#include "editor/text/text_writer.h"
#include "platform/base/crt.h"
#include "platform/base/replace_file.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

constexpr const char* probeSwitch = "--memory-probe";
constexpr const char* saveProbeSwitch = "--save-memory-probe";

// The callback turns save's bool into 0 or -1, and a result of 0 from replaceFile counts as
// success.
bool saveStreamed(const TextList& list, const std::filesystem::path& file) {
    const auto write = [&list](CFile& out) { return list.save(&out) ? 0 : -1; };
    return afx::replaceFile(fromFileSystemPath(file.string()), write, savedSize(list)) == 0;
}

bool saveRenderedFirst(const TextList& list, const std::filesystem::path& file) {
    char* data = nullptr;
    std::size_t size = 0;
    std::FILE* memory = ::open_memstream(&data, &size);
    if (!memory) return false;
    const bool rendered = list.save(memory);
    // The stream settles data and size only when flushed or closed, so this must come before they
    // are used. The buffer then belongs to the caller, hence the free below.
    std::fclose(memory);
    std::FILE* out = std::fopen(file.c_str(), "wb");
    const bool written = rendered && out && std::fwrite(data, 1, size, out) == size;
    // Closing writes out what stdio still holds, so a full disk may show only here.
    const bool closed = out && std::fclose(out) == 0;
    std::free(data);
    return written && closed;
}

// True means the arguments asked for this probe, not that the save worked; that is the third
// printed field.
bool runSaveProbe(int argc, char** argv) {
    if (argc != 4 || std::strcmp(argv[1], saveProbeSwitch) != 0) return false;
    const bool streamed = std::strcmp(argv[2], nameOf(SaveWay::streamed)) == 0;
    BenchInput input = BenchInput::text;
    for (BenchInput each : allBenchInputs)
        if (std::strcmp(argv[3], nameOf(each)) == 0) input = each;
    std::FILE* stream = std::fopen(benchInputFile(input).c_str(), "rb");
    if (!stream) return true;
    TextList list;
    list.load(stream);
    std::fclose(stream);
    const auto file = benchOutputFile("save-probe");
    // The load may have peaked above what it kept. With 120000 KiB resident after a load that
    // reached 150000, a save peaking at 121000 would report 30000 without the reset instead of
    // 1000.
    resetPeak();
    const long start = statusKiB("VmRSS:");
    const auto started = std::chrono::steady_clock::now();
    const bool saved = streamed ? saveStreamed(list, file) : saveRenderedFirst(list, file);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    const long peak = statusKiB("VmHWM:");
    std::filesystem::remove(file);
    std::printf("%ld %f %d\n", peak - start, ms, saved ? 1 : 0);
    return true;
}

} // namespace

// For a line such as "VmRSS:   1234 kB" stol skips the blanks and stops before the unit, giving
// 1234. A field that starts no line throws.
long statusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
    throw std::runtime_error("no " + std::string(field));
}

// The temporary stream is flushed and closed at the end of the statement, so the request has been
// written before the caller takes its next reading.
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// runMemoryProbe compares its argument with the literal "ours", so that word must stay the same in
// both places.
const char* nameOf(Reader reader) {
    return reader == Reader::ours ? "ours" : "floor";
}

const char* nameOf(SaveWay way) {
    return way == SaveWay::streamed ? "streamed" : "rendered-first";
}

bool runMemoryProbe(int argc, char** argv) {
    if (runSaveProbe(argc, argv)) return true;
    if (argc != 4 || std::strcmp(argv[1], probeSwitch) != 0) return false;
    bool ours = std::strcmp(argv[2], "ours") == 0;
    BenchInput input = BenchInput::text;
    benchInputNamed(argv[3], input);
    std::FILE* stream = std::fopen(benchInputFile(input).c_str(), "rb");
    if (!stream) return true;
    // Everything the load needs besides the text itself exists before the first measurement.
    TextList list;
    FloorList floorList;
    long start = statusKiB("VmRSS:");
    long lines = 0;
    auto started = std::chrono::steady_clock::now();
    if (ours) {
        list.load(stream);
        lines = list.count;
    } else {
        floorList.load(stream);
        lines = long(floorList.count());
    }
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    long peak = statusKiB("VmHWM:");
    // Read while the list still holds its text, which is freed only on return.
    long retained = statusKiB("VmRSS:");
    std::printf("%ld %ld %ld %f %ld\n", peak - start, retained - start, lines, ms, peak);
    std::fclose(stream);
    return true;
}

MemoryUse measureInFreshProcess(Reader reader, BenchInput input) {
    // Resolved here because inside popen's shell /proc/self/exe would name the shell.
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string command =
        "'" + self + "' " + probeSwitch + " " + nameOf(reader) + " " + nameOf(input);
    std::FILE* child = ::popen(command.c_str(), "r");
    MemoryUse use;
    long peak = 0, retained = 0, hwm = 0;
    // Unless all five numbers arrive, the MiB figures stay 0. The division turns KiB into MiB:
    // 2048 becomes 2.
    if (child && std::fscanf(child, "%ld %ld %ld %lf %ld", &peak, &retained, &use.lines,
                             &use.firstLoadMs, &hwm) == 5) {
        use.peakMiB = double(peak) / 1024;
        use.retainedMiB = double(retained) / 1024;
        use.hwmMiB = double(hwm) / 1024;
    }
    if (child) ::pclose(child);
    return use;
}

SaveMemoryUse measureSaveInFreshProcess(SaveWay way, BenchInput input) {
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string command =
        "'" + self + "' " + saveProbeSwitch + " " + nameOf(way) + " " + nameOf(input);
    std::FILE* child = ::popen(command.c_str(), "r");
    SaveMemoryUse use;
    long peak = 0;
    int saved = 0;
    // A child that prints nothing, as when its input cannot be opened, leaves saved false.
    if (child && std::fscanf(child, "%ld %lf %d", &peak, &use.ms, &saved) == 3) {
        use.peakMiB = double(peak) / 1024;
        use.saved = saved != 0;
    }
    if (child) ::pclose(child);
    return use;
}
