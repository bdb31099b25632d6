#pragma once

#include <cstdint>
#include <limits>

// A sum of counts that stays at the integer's end instead of wrapping round
// to the other sign: byte totals and counters read from files may be huge.
inline std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return sum;
}
