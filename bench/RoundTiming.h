/*
 * Wall time of single calls, and the median of a round's times.
 */
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace framlithbench {

// Wall time of one call, in seconds.
template <typename Run>
double secondsOf(Run&& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Takes a copy, so sorting leaves the caller's times in their order; empty gives 0, and an even
// count averages the middle pair: 4, 1, 3, 2 gives 2.5.
inline double median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

}  // namespace framlithbench
