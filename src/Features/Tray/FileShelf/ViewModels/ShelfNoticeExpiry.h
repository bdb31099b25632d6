#pragma once

#include "Platform/BootTimeScheduler.h"

#include <functional>
#include <optional>

// Takes a notice's value back to rest a while after it last changed: the
// page feeds it every value it sees, and the expiry keeps one wait on the
// boot-time clock, so a notice that ran out while the machine slept is gone
// at the wake-up. A new value restarts the wait, the same value again keeps
// it, a value at rest ends it. Leaving the screen stops it; the value stays
// where it was. Main thread only; the scheduler must outlive the expiry.
class ShelfNoticeExpiry final {
public:
    // `reset` puts the watched value back to rest (to 0, to false).
    ShelfNoticeExpiry(platform::BootTimeScheduler& scheduler, double seconds, std::function<void()> reset);

    // The watched value now; `isActive` says whether it shows a notice.
    void follow(long long value, bool isActive);
    // The page has left the screen: no wait runs, nothing remembered, so the
    // next follow() starts afresh.
    void stop();
    bool isWaiting() const { return job_.isScheduled(); }

private:
    platform::BootTimeScheduler& scheduler_;
    double seconds_;
    std::function<void()> reset_;
    std::optional<long long> followed_;
    platform::BootTimeJob job_;
};
