#include "Features/Zodiz/Hub/ZodizHubClock.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace ZodizHubClock {

std::string text(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) {
        seconds = 0;
    }
    // 2^63 is exactly representable; anything at or above it would overflow
    // the conversion below.
    constexpr double limit = 9223372036854775808.0;
    const std::int64_t whole =
        seconds >= limit ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(seconds);
    const std::int64_t rest = whole % 60;
    std::string result = std::to_string(whole / 60);
    result += ':';
    if (rest < 10) {
        result += '0';
    }
    result += std::to_string(rest);
    return result;
}

} // namespace ZodizHubClock
