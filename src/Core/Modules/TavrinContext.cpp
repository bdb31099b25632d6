/*
 * Computes the display state of a focus clock and turns the separate will-change signals of the
 * context's fields into one. A write to a field reaches the context's observers through the
 * forwarding subscriptions made in the constructor.
 */
#include "Core/Modules/TavrinContext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

TavrinFocusClock TavrinFocusClock::make(double remainingSeconds, double totalSeconds, bool isBreak,
                                        bool isPaused) {
    TavrinFocusClock clock;
    clock.isBreak = isBreak;
    clock.isPaused = isPaused;
    if (totalSeconds > 0 && std::isfinite(totalSeconds) && std::isfinite(remainingSeconds)) {
        // With 375 of 1500 seconds left this gives 0.75; more time left than the total would go
        // negative, so the clamp holds it at 0.
        clock.progress = std::clamp((totalSeconds - remainingSeconds) / totalSeconds, 0.0, 1.0);
    }
    // Capped far beyond any timer so the conversion below stays defined.
    const double left = std::isfinite(remainingSeconds) ? std::clamp(remainingSeconds, 0.0, 1e12) : 0.0;
    // Dropping the fraction means 59.9 seconds show as "00:59", and 3725 seconds show as "62:05"
    // because minutes never roll into hours.
    const auto seconds = static_cast<long long>(std::trunc(left));
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", seconds / 60, seconds % 60);
    clock.timeText = text;
    return clock;
}

TavrinContext::TavrinContext() {
    // Capturing this is sound because the context can be neither copied nor moved.
    const auto forward = [this](const platform::Signal&) { willChange_.send(platform::Signal{}); };
    forwards_.add(isFocusSessionRunning.subscribeWillChange(forward));
    forwards_.add(isOnBattery.subscribeWillChange(forward));
    forwards_.add(isLowBattery.subscribeWillChange(forward));
    forwards_.add(isFullScreenAppFrontmost.subscribeWillChange(forward));
    forwards_.add(isMusicPlaying.subscribeWillChange(forward));
    forwards_.add(mutesMinorNotices.subscribeWillChange(forward));
    forwards_.add(focusClock.subscribeWillChange(forward));
    forwards_.add(cleanupProgress.subscribeWillChange(forward));
}

platform::Subscription TavrinContext::subscribeWillChange(std::function<void()> handler) {
    return willChange_.subscribe([handler = std::move(handler)](const platform::Signal&) { handler(); });
}
