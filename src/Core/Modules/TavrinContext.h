#pragma once

#include "Platform/Published.h"

#include <optional>
#include <string>

// The clock of the focus phase that runs or is paused.
struct TavrinFocusClock {
    // Fraction of the phase already elapsed, 0...1.
    double progress = 0;
    // Time left as "%02d:%02d" (minutes are not capped).
    std::string timeText;
    bool isBreak = false;
    bool isPaused = false;

    friend bool operator==(const TavrinFocusClock&, const TavrinFocusClock&) = default;

    // From the seconds left and the phase's total: a total that is not
    // positive gives progress 0; negative seconds left count as none.
    static TavrinFocusClock make(double remainingSeconds, double totalSeconds, bool isBreak, bool isPaused);
};

// Live facts shared across modules, so that no module has to ask another.
// Every field is published: a subscriber gets the current value at once and
// then every assignment, equal values included. The object as a whole tells
// its observers just before any field changes. Nothing of it is stored.
// Main thread only.
class TavrinContext final {
public:
    TavrinContext();
    TavrinContext(const TavrinContext&) = delete;
    TavrinContext& operator=(const TavrinContext&) = delete;

    // Written by the focus module: a work phase runs or is paused within one.
    platform::Published<bool> isFocusSessionRunning{false};
    // Written by the core from the battery readings.
    platform::Published<bool> isOnBattery{false};
    platform::Published<bool> isLowBattery{false};
    // Nothing sets it yet; kept so readers need not change when something does.
    platform::Published<bool> isFullScreenAppFrontmost{false};
    // Written by the notch module.
    platform::Published<bool> isMusicPlaying{false};
    // Quiet mode of the connections engine.
    platform::Published<bool> mutesMinorNotices{false};
    // Written by the focus module; absent while the timer is idle.
    platform::Published<std::optional<TavrinFocusClock>> focusClock;
    // Written by the cleaner module; absent when no cleanup runs.
    platform::Published<std::optional<double>> cleanupProgress;

    // Told just before any field above is assigned.
    [[nodiscard]] platform::Subscription subscribeWillChange(std::function<void()> handler);

private:
    platform::Subject<platform::Signal> willChange_;
    platform::SubscriptionSet forwards_;
};
