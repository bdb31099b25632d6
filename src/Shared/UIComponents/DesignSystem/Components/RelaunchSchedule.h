#pragma once

#include "Platform/RunLoop.h"

#include <functional>

// When an animated view adds its animations again after a window event: at
// once, and once more 0.9 s after the last event of a burst (the window
// server settles a moved or uncovered window a little later). An event that
// arrives while the late relaunch waits replaces it with a fresh 0.9 s wait.
// Main thread only; the late relaunch dies with the schedule.
class RelaunchSchedule final {
public:
    static constexpr double kSettleDelay = 0.9;

    // `relaunch` is the owner's action. The late relaunch runs only while
    // `isAttached` still answers true (the window may have gone meanwhile).
    RelaunchSchedule(platform::RunLoop& runLoop, std::function<void()> relaunch,
                     std::function<bool()> isAttached);

    void trigger();
    // Drops the late relaunch, if one waits.
    void cancel() { pending_.cancel(); }
    bool hasPendingRelaunch() const { return pending_.isScheduled(); }

private:
    platform::RunLoop& runLoop_;
    std::function<void()> relaunch_;
    std::function<bool()> isAttached_;
    platform::Timer pending_;
};
