#include "Features/Clipboard/Models/ClipboardTime.h"

#include "Core/Localization/Loc.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The whole number of `unit`s in `age`, bounded before it becomes an
// integer: a damaged date (1e300, or the far past) gives an age no integer
// holds, and the conversion of such a value is undefined.
std::int64_t whole(double age, double unit) {
    constexpr double kLargest = 1e15; // far beyond any real age, exact in a double
    const double units = std::floor(age / unit);
    if (!(units < kLargest)) {
        return static_cast<std::int64_t>(kLargest);
    }
    return static_cast<std::int64_t>(units);
}

} // namespace

std::string ClipboardTime::relative(double date, double now) {
    const double age = now - date;
    // Not a number (a damaged date) reads as now, like a date in the future.
    if (!(age >= 60)) {
        return loc("clipboard.time.now");
    }
    if (age < 3'600) {
        return loc("clipboard.time.minutes", std::max<std::int64_t>(1, whole(age, 60)));
    }
    if (age < 86'400) {
        return loc("clipboard.time.hours", whole(age, 3'600));
    }
    return loc("clipboard.time.days", whole(age, 86'400));
}
