#pragma once

#include <string>

// The age of an entry, in words.
struct ClipboardTime final {
    // "now" under a minute (and for dates in the future), then whole minutes,
    // hours and days. `date` and `now` are seconds since 2001; any value,
    // however far off or not a number, gives a text.
    static std::string relative(double date, double now);
};
