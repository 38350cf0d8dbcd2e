#pragma once
// Releasing a big text (BM_ReleaseText; only these: --benchmark_filter=Release): Quill started
// on the 10 million empty lines and, in turn, on an empty file; once it is at rest, New
// (Ctrl+N), Open of another file handed over by `quill --shell-open`, or quitting (Ctrl+Q), the
// keys typed through XTEST. A run is the CPU time Quill spends from rest to rest (to its end,
// for quitting); the figure is the median of the runs' differences, the lines minus the empty
// file. Bar: 50 ms for each. A question on the way, which an unchanged text never asks, fails
// the run, as does any step that does not come within a minute.

#include <filesystem>

// Registers BM_ReleaseText/new, /open and /quit: the small files they need go in scratch, and
// the big text is emptyLines.
void registerReleaseBenchmarks(const std::filesystem::path& scratch,
                               const std::filesystem::path& emptyLines);
// Prints what the release benchmarks that ran measured; false when one of them failed.
bool summariseReleases();
