#include "Shared/Utilities/TavrinNumberFormat.h"

#include <algorithm>
#include <cmath>

namespace {

// `value` rounded to `scale` steps per unit, halves away from zero, so that
// what is printed agrees with the zero test: ICU's own half-even rounding
// would otherwise print -0.005 as "-0 %" and 0.25 with one digit as "0.2".
// Exactly 0 (never -0) when it rounds to nothing; values too large to scale
// are already whole at that precision and pass unchanged.
double roundedForDisplay(double value, double scale) {
    if (!std::isfinite(value) || value == 0.0) {
        return 0.0;
    }
    const double scaled = value * scale;
    if (!std::isfinite(scaled)) {
        return value;
    }
    const double steps = std::round(scaled);
    if (steps == 0.0) {
        return 0.0;
    }
    const double back = steps / scale;
    return std::isfinite(back) ? back : value;
}

} // namespace

std::string locPercent(double value, const platform::Locale& locale) {
    return locale.formatPercent(roundedForDisplay(value, 100.0));
}

std::string locDecimal(double value, int digits, const platform::Locale& locale) {
    const double scale = std::pow(10.0, std::max(digits, 0));
    return locale.formatDecimal(roundedForDisplay(value, scale), digits);
}
