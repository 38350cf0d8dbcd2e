#include "bench/text/memory_probe.h"

#include "bench/text/floor_text.h"
#include "editor/text/text_list.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

constexpr const char* probeSwitch = "--memory-probe";

// A field of /proc/self/status in KiB: VmRSS now, VmHWM the peak so far.
long statusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
    throw std::runtime_error("no " + std::string(field));
}

} // namespace

const char* nameOf(Reader reader) {
    return reader == Reader::ours ? "ours" : "floor";
}

bool runMemoryProbe(int argc, char** argv) {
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
    long retained = statusKiB("VmRSS:");
    std::printf("%ld %ld %ld %f %ld\n", peak - start, retained - start, lines, ms, peak);
    std::fclose(stream);
    return true;
}

MemoryUse measureInFreshProcess(Reader reader, BenchInput input) {
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string command =
        "'" + self + "' " + probeSwitch + " " + nameOf(reader) + " " + nameOf(input);
    std::FILE* child = ::popen(command.c_str(), "r");
    MemoryUse use;
    long peak = 0, retained = 0, hwm = 0;
    if (child && std::fscanf(child, "%ld %ld %ld %lf %ld", &peak, &retained, &use.lines,
                             &use.firstLoadMs, &hwm) == 5) {
        use.peakMiB = double(peak) / 1024;
        use.retainedMiB = double(retained) / 1024;
        use.hwmMiB = double(hwm) / 1024;
    }
    if (child) ::pclose(child);
    return use;
}
