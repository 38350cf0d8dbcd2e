#pragma once
// Memory of a loaded text, measured honestly: in a fresh process (this program run again), the
// resident size before the load, its peak during the load and what stays once it is loaded.

#include "bench/text/bench_inputs.h"

enum class Reader { ours, floor };

struct MemoryUse {
    double peakMiB = 0;     // highest resident size during the load, above the start
    double retainedMiB = 0; // resident size with the text loaded, above the start
    double firstLoadMs = 0; // the load's time, the first in its process
    double hwmMiB = 0;      // the process's whole VmHWM once the text is loaded
    long lines = 0;
};

// How a save gets the text to the file: streamed from the lines into the new file, as the
// editor saves; or rendered into memory first and then written, for comparison.
enum class SaveWay { streamed, renderedFirst };

struct SaveMemoryUse {
    double peakMiB = 0; // highest resident size during the save, above the loaded text
    double ms = 0;
    bool saved = false;
};

const char* nameOf(Reader reader);
const char* nameOf(SaveWay way);
// Runs this program again to load input, then save it the given way.
SaveMemoryUse measureSaveInFreshProcess(SaveWay way, BenchInput input);
// Runs this program again to load input with reader.
MemoryUse measureInFreshProcess(Reader reader, BenchInput input);
// A field of /proc/self/status in KiB: "VmRSS:" now, "VmHWM:" the peak so far.
long statusKiB(const char* field);
// From here on VmHWM counts from the resident size now.
void resetPeak();

// The fresh process's side: when the arguments ask for a probe, runs it, prints the result
// and returns true.
bool runMemoryProbe(int argc, char** argv);
