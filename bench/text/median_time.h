#pragma once
// The median wall time of several rounds of some work, for the benchmarks that compare two
// programs' or two operations' times by their ratio.

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

inline double medianSeconds(int rounds, const std::function<void()>& run) {
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        times.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
