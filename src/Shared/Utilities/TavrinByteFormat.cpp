/*
 * Turns byte counts into short size texts, choosing the unit by the rounded figure and leaving the
 * digits to locDecimal.
 */
#include "Shared/Utilities/TavrinByteFormat.h"

#include "Shared/Utilities/TavrinNumberFormat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace TavrinByteFormat {

std::string string(std::int64_t bytes, const platform::Locale& locale) {
    const double b = static_cast<double>(std::max<std::int64_t>(bytes, 0));

    // Rounded before the unit is chosen: 999,499 bytes stay at 999 KB, while 999,500 round to 1000
    // and go on to the loop as 1.0 MB.
    const double kilobytes = std::round(b / 1000.0);
    if (kilobytes < 1000.0) {
        const double shown = bytes <= 0 ? 0.0 : std::max(kilobytes, 1.0);
        return locDecimal(shown, 0, locale) + " KB";
    }

    static constexpr std::array<std::pair<double, const char*>, 2> kUnits{{
        {1'000'000.0, "MB"},
        {1'000'000'000.0, "GB"},
    }};
    for (const auto& [divisor, unit] : kUnits) {
        const double v = b / divisor;
        // Tests the figure as it would print: 999,960,000 bytes round to 1000.0 MB, so the next
        // pass shows 1.0 GB.
        if (std::round(v * 10.0) / 10.0 < 1000.0) {
            return locDecimal(v, 1, locale) + " " + unit;
        }
    }
    return locDecimal(b / 1'000'000'000'000.0, 1, locale) + " TB";
}

std::string stringGigabytes(double gigabytes, const platform::Locale& locale) {
    // NaN fails the comparison and shows as zero too.
    const double value = gigabytes >= 0.0 ? gigabytes : 0.0;
    return locDecimal(value, 1, locale) + " GB";
}

} // namespace TavrinByteFormat
