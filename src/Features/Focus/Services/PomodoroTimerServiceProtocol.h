#pragma once

#include "Features/Focus/Pomodoro/Models/PomodoroHighlight.h"
#include "Features/Focus/Pomodoro/Models/PomodoroState.h"
#include "Platform/Published.h"

#include <optional>
#include <string>

// The pomodoro timer as the notch reads it. Main thread only.
class PomodoroTimerServiceProtocol {
public:
    virtual ~PomodoroTimerServiceProtocol() = default;

    // A completed work block moves it to a break; a tick leaves it alone.
    virtual platform::Published<PomodoroState>& currentState() = 0;
    // The elapsed fraction of the current phase, 0...1 (0 without a duration).
    virtual double progressRatio() const = 0;
    // Whole minutes and seconds left, "%02d:%02d" (62 min 5.9 s give "62:05").
    virtual std::string formattedTime() const = 0;
    // What the user means to do in this block; may be empty. Shown as written.
    virtual platform::Published<std::string>& focusIntention() = 0;
    // Set when the day's goal is reached or a cycle completes, cleared after
    // a few seconds; a newer one replaces an older one.
    virtual platform::Published<std::optional<PomodoroHighlight>>& highlight() = 0;
    // Sent before any published change, and at every tick while the timer runs.
    virtual platform::Subject<platform::Signal>& objectWillChange() = 0;
};
