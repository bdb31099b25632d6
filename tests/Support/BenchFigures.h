#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

// What the hand-run benches share: timing a step and printing the median
// and 95th percentile of its rounds.
namespace tavrin::bench {

using Clock = std::chrono::steady_clock;

struct Summary {
    double p50 = 0;
    double p95 = 0;
};

// `ms` holds at least one round.
inline Summary percentiles(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) { return ms[static_cast<std::size_t>(q * static_cast<double>(ms.size() - 1))]; };
    return {at(0.50), at(0.95)};
}

inline double since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One line a figure, with as many decimals as its scale wants.
inline void print(const char* what, const Summary& s, int decimals = 2) {
    std::printf("%-52s p50 %8.*f ms   p95 %8.*f ms\n", what, decimals, s.p50, decimals, s.p95);
}

} // namespace tavrin::bench
