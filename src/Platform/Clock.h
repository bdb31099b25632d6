#pragma once

namespace platform {

// Seconds between 1970-01-01 and 2001-01-01 UTC, the reference date of every
// stored date of this program.
inline constexpr double kSecondsFrom1970To2001 = 978307200.0;

// Time as the system sees it. Called on any thread; never fails.
class Clock {
public:
    virtual ~Clock() = default;
    // Wall-clock time in seconds since 2001-01-01 00:00:00 UTC.
    virtual double now() const = 0;
    // Monotonic seconds from an arbitrary origin; never goes back.
    virtual double monotonic() const = 0;
};

} // namespace platform
