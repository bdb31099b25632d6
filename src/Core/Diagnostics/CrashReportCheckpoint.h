#pragma once

namespace platform {
class UserDefaults;
}

// The moment up to which crash files count as dealt with, kept in the user
// defaults as a date. It only moves forward. Dates are seconds since
// 2001-01-01 UTC. Any thread; the offer uses it on the main thread.
struct CrashReportCheckpoint final {
    static constexpr const char* kKey = "crashReports.checkedUntil";

    // The stored date; when there is none (or something else is stored),
    // `now` is stored and returned, so crashes from before the first look are
    // never offered.
    static double checkedUntil(platform::UserDefaults& defaults, double now);
    // Stores the later of `through` and the stored date; a stored value that
    // is not a date counts as the distant past.
    static void markChecked(double through, platform::UserDefaults& defaults);
};
