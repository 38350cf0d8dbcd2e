#pragma once
// The benchmark's input files, made from a fixed seed on first use and kept in a cache folder
// ($QUILL_BENCH_DATA, else $XDG_CACHE_HOME/quill-bench, else ~/.cache/quill-bench).

#include <filesystem>
#include <string>

enum class BenchInput {
    text,       // ~100 MB: 2 million lines of 0..120 bytes, tabs, trailing blanks, CR LF
    hugeLine,   // one line of 100 MB without any line end
    emptyLines, // 10 million empty lines, CR LF
};

inline constexpr BenchInput allBenchInputs[] = {BenchInput::text, BenchInput::hugeLine,
                                                BenchInput::emptyLines};

const char* nameOf(BenchInput input);
// The input's file, made now if it is missing.
std::filesystem::path benchInputFile(BenchInput input);
// A scratch file in the cache folder for the writers.
std::filesystem::path benchOutputFile(const std::string& name);
