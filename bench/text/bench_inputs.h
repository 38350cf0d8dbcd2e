#pragma once
// The benchmark's input files, made from a fixed seed on first use and kept in a cache folder
// ($QUILL_BENCH_DATA, else $XDG_CACHE_HOME/quill-bench, else ~/.cache/quill-bench).

#include <filesystem>
#include <string>

enum class BenchInput {
    text,           // ~100 MB: 2 million lines of 0..120 bytes, tabs, trailing blanks, CR LF
    hugeLine,       // one line of 100 MB without any line end
    emptyLines,     // 10 million empty lines, CR LF
    text1MB,        // the text's first megabyte, cut after a line end
    text10MB,       // its first 10 megabytes, likewise
    text400MB,      // the text four times over
    russianCp1251,  // ~55 MB: 1.4 million lines of Russian words in code page 1251, CR LF
    russianUtf8,    // the same text in UTF-8, ~100 MB
    russian2Cp1251, // ~110 MB: the Russian text twice over
    russian2Koi8r,  // the same in KOI8-R
    russian2Cp866,  // the same in CP866
    russian2Utf16,  // the same in UTF-16 LE with its mark, ~220 MB
};

// The inputs whose loading and saving are timed.
inline constexpr BenchInput allBenchInputs[] = {BenchInput::text, BenchInput::hugeLine,
                                                BenchInput::emptyLines};
// The texts of growing size whose memory gives the cost of a megabyte of text.
inline constexpr BenchInput textSizes[] = {BenchInput::text1MB, BenchInput::text10MB,
                                           BenchInput::text, BenchInput::text400MB};

const char* nameOf(BenchInput input);
// The input of that name, or false.
bool benchInputNamed(const char* name, BenchInput& input);
// The folder the inputs are kept in.
std::filesystem::path benchInputFolder();
// The input's file, made now if it is missing.
std::filesystem::path benchInputFile(BenchInput input);
// A scratch file in the cache folder for the writers.
std::filesystem::path benchOutputFile(const std::string& name);
