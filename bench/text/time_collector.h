#pragma once
// A reporter for Google Benchmark that keeps every run's time per iteration, by the run's name,
// for the ratios printed after the runs, and shows the runs as usual.

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

class TimeCollector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs)
            if (!run.error_occurred)
                milliseconds[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> milliseconds;
};
