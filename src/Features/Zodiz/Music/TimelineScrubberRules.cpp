/*
 * Stateless conversions between times, bar fractions, pointer positions and text; no call depends
 * on an earlier one.
 */
#include "Features/Zodiz/Music/TimelineScrubberRules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace TimelineScrubberRules {

bool showsHours(double duration) {
    return duration >= 3600;
}

double progress(double shownTime, double duration) {
    return duration > 0 ? shownTime / duration : 0;
}

double position(double x, double width, double duration) {
    // The negated comparisons also turn away a NaN width or duration, which "width <= 0" would let
    // through.
    if (!(width > 0) || !(duration > 0) || !std::isfinite(duration) || !std::isfinite(x)) {
        return 0;
    }
    // On a bar 200 wide with a duration of 240, x = 150 gives 180, x = -10 gives 0 and x = 250
    // gives 240.
    return std::clamp(x / width, 0.0, 1.0) * duration;
}

std::string formatTime(double seconds, bool showHours) {
    if (!std::isfinite(seconds)) {
        return showHours ? "0:00:00" : "0:00";
    }
    // Bounded before the conversion: a finite value past the integers would
    // make it undefined. The bound is far beyond any track.
    constexpr double kLargest = static_cast<double>(INT64_MAX / 2);
    // The cast cuts the fraction, so 59.9 stays 59.
    const auto s = static_cast<std::int64_t>(std::min(std::max(seconds, 0.0), kLargest));
    char text[48];
    if (showHours) {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                      static_cast<long long>((s % 3600) / 60), static_cast<long long>(s % 60));
    } else {
        // 3725 seconds reads "2:05" here and "1:02:05" with hours.
        std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>((s % 3600) / 60),
                      static_cast<long long>(s % 60));
    }
    return text;
}

} // namespace TimelineScrubberRules
