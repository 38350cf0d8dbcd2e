// Loading a Russian text in UTF-8 against the same text in code page 1251, and what finding out
// the encoding adds to loading a code page 1251 file (Russian, or ASCII only), through both of
// the editor's routes: the Open command's stream and the framework's file. The ratios and
// their bars come at the end.

#include "bench/text/bench_inputs.h"
#include "bench/text/time_collector.h"
#include "editor/text/text_encoding.h"
#include "platform/base/file.h"
#include "platform/base/read_snapshot.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

enum class Route { openCommand, framework };

const char* nameOf(Route route) {
    return route == Route::openCommand ? "open" : "framework";
}

const char* nameOf(EncodingChoice choice) {
    switch (choice) {
    case EncodingChoice::detect:
        return "detect";
    case EncodingChoice::koi8r:
        return "koi8-r";
    case EncodingChoice::cp866:
        return "cp866";
    default:
        return "cp1251";
    }
}

// What each input is to be found out or read as.
TextEncoding expectedEncoding(BenchInput input, EncodingChoice choice) {
    switch (input) {
    case BenchInput::russianUtf8:
        return choice == EncodingChoice::detect ? TextEncoding::utf8 : TextEncoding::cp1251;
    case BenchInput::russian2Koi8r:
        return TextEncoding::koi8r;
    case BenchInput::russian2Cp866:
        return TextEncoding::cp866;
    case BenchInput::russian2Utf16:
        return TextEncoding::utf16le;
    default:
        return TextEncoding::cp1251;
    }
}

// One load of the file into a fresh list; the list's destruction is not timed.
double loadOnce(const std::filesystem::path& file, Route route, EncodingChoice choice,
                LoadNotes& notes) {
    auto list = std::make_unique<TextList>();
    const CString path = std::wstring(file.wstring());
    double seconds = 0;
    if (route == Route::openCommand) {
        afx::ReadSnapshot snapshot(path, 0);
        const auto start = Clock::now();
        loadText(*list, snapshot, choice, {}, notes);
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
    } else {
        CFile in(path.c_str(), CFile::modeRead);
        const auto start = Clock::now();
        notes = loadText(*list, in, choice);
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    return seconds;
}

void loadBench(benchmark::State& state, BenchInput input, Route route, EncodingChoice choice) {
    const auto file = benchInputFile(input);
    LoadNotes notes;
    for (auto _ : state)
        state.SetIterationTime(loadOnce(file, route, choice, notes));
    if (notes.encoding != expectedEncoding(input, choice))
        state.SkipWithError("the encoding was not found out as expected");
    state.SetBytesProcessed(std::int64_t(state.iterations()) *
                            std::int64_t(std::filesystem::file_size(file)));
}

// Saving the Russian text through the framework's file, in code page 1251 or in UTF-8.
void saveBench(benchmark::State& state, TextEncoding encoding) {
    TextList list;
    {
        CFile in(std::wstring(benchInputFile(BenchInput::russianCp1251).wstring()).c_str(),
                 CFile::modeRead);
        loadText(list, in, EncodingChoice::cp1251);
    }
    const auto file = benchOutputFile("encoding-save");
    for (auto _ : state) {
        CFile out(std::wstring(file.wstring()).c_str(), CFile::modeCreate | CFile::modeWrite);
        const auto start = Clock::now();
        const bool saved = saveText(list, out, encoding);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!saved) state.SkipWithError("save failed");
    }
    std::filesystem::remove(file);
}

const char* saveName(TextEncoding encoding) {
    return encoding == TextEncoding::cp1251 ? "save/russian/cp1251" : "save/russian/utf8";
}

std::string name(BenchInput input, Route route, EncodingChoice choice) {
    return std::string("load/") + ::nameOf(input) + "/" + nameOf(route) + "/" + nameOf(choice);
}

struct Ratio {
    const char* what;
    BenchInput input, againstInput;
    EncodingChoice choice, againstChoice;
    double bar;
};

// UTF-8 costs at most half again the same text in code page 1251; finding out the encoding of
// a code page 1251 file costs at most 5 %. KOI8-R and CP866 cost at most 30 % more than the
// same 110 MB in code page 1251, UTF-16 (found by its mark) half again, against both the load
// that finds out the encoding and the one told it is code page 1251.
constexpr Ratio ratios[] = {
    {"utf-8 / cp1251", BenchInput::russianUtf8, BenchInput::russianCp1251, EncodingChoice::detect,
     EncodingChoice::detect, 1.5},
    {"detect cp1251", BenchInput::russianCp1251, BenchInput::russianCp1251, EncodingChoice::detect,
     EncodingChoice::cp1251, 1.05},
    {"detect ascii", BenchInput::text, BenchInput::text, EncodingChoice::detect,
     EncodingChoice::cp1251, 1.05},
    {"koi8-r / cp1251", BenchInput::russian2Koi8r, BenchInput::russian2Cp1251,
     EncodingChoice::koi8r, EncodingChoice::detect, 1.3},
    {"cp866 / cp1251", BenchInput::russian2Cp866, BenchInput::russian2Cp1251, EncodingChoice::cp866,
     EncodingChoice::detect, 1.3},
    {"utf-16 / cp1251", BenchInput::russian2Utf16, BenchInput::russian2Cp1251,
     EncodingChoice::detect, EncodingChoice::detect, 1.5},
    {"koi8-r / told", BenchInput::russian2Koi8r, BenchInput::russian2Cp1251, EncodingChoice::koi8r,
     EncodingChoice::cp1251, 1.3},
    {"cp866 / told", BenchInput::russian2Cp866, BenchInput::russian2Cp1251, EncodingChoice::cp866,
     EncodingChoice::cp1251, 1.3},
    {"utf-16 / told", BenchInput::russian2Utf16, BenchInput::russian2Cp1251, EncodingChoice::detect,
     EncodingChoice::cp1251, 1.5},
};

// The loads of the other Cyrillic encodings, each in the choice it is read with.
struct CyrillicLoad {
    BenchInput input;
    EncodingChoice choice;
};
constexpr CyrillicLoad cyrillicLoads[] = {
    {BenchInput::russian2Cp1251, EncodingChoice::detect},
    {BenchInput::russian2Cp1251, EncodingChoice::cp1251},
    {BenchInput::russian2Koi8r, EncodingChoice::koi8r},
    {BenchInput::russian2Cp866, EncodingChoice::cp866},
    {BenchInput::russian2Utf16, EncodingChoice::detect},
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const BenchInput inputs[] = {BenchInput::russianCp1251, BenchInput::russianUtf8,
                                 BenchInput::text};
    for (BenchInput input : inputs) {
        benchInputFile(input); // made before any timing
        for (Route route : {Route::openCommand, Route::framework})
            for (EncodingChoice choice : {EncodingChoice::cp1251, EncodingChoice::detect})
                benchmark::RegisterBenchmark(name(input, route, choice).c_str(), loadBench, input,
                                             route, choice)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond)
                    ->MinTime(2.0);
    }
    for (const CyrillicLoad& load : cyrillicLoads) {
        benchInputFile(load.input);
        for (Route route : {Route::openCommand, Route::framework})
            benchmark::RegisterBenchmark(name(load.input, route, load.choice).c_str(), loadBench,
                                         load.input, route, load.choice)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->MinTime(2.0);
    }
    for (TextEncoding encoding : {TextEncoding::cp1251, TextEncoding::utf8})
        benchmark::RegisterBenchmark(saveName(encoding), saveBench, encoding)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2.0);
    TimeCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    std::printf("\n%-15s %-10s %10s %10s %7s %6s\n", "measure", "route", "ms", "against", "ratio",
                "bar");
    for (const Ratio& ratio : ratios)
        for (Route route : {Route::openCommand, Route::framework}) {
            const auto ours = collector.milliseconds.find(name(ratio.input, route, ratio.choice));
            const auto against =
                collector.milliseconds.find(name(ratio.againstInput, route, ratio.againstChoice));
            if (ours == collector.milliseconds.end() || against == collector.milliseconds.end())
                continue;
            const double value = ours->second / against->second;
            std::printf("%-15s %-10s %10.1f %10.1f %7.3f %6.2f  %s\n", ratio.what, nameOf(route),
                        ours->second, against->second, value, ratio.bar,
                        value <= ratio.bar ? "ok" : "OVER");
        }
    // Saving has no bar: for information.
    const auto cp1251Save = collector.milliseconds.find(saveName(TextEncoding::cp1251));
    const auto utf8Save = collector.milliseconds.find(saveName(TextEncoding::utf8));
    if (cp1251Save != collector.milliseconds.end() && utf8Save != collector.milliseconds.end())
        std::printf("%-15s %-10s %10.1f %10.1f %7.3f\n", "save utf-8", "framework",
                    utf8Save->second, cp1251Save->second, utf8Save->second / cp1251Save->second);
    return 0;
}
