/*
 * Gives wall time in seconds, shifted from the 1970 epoch by a constant, and steady time for
 * measuring intervals.
 */
#include "Platform/Linux/SystemClock.h"

#include <chrono>

namespace platform {

double SystemClock::now() const {
    const auto t = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(t).count() - kSecondsFrom1970To2001;
}

// Never runs backwards; its zero point is arbitrary, so only differences mean anything.
double SystemClock::monotonic() const {
    const auto t = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(t).count();
}

} // namespace platform
