#pragma once

#include "Features/Focus/Pomodoro/Models/PomodoroState.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The running or paused phase as the timer stores it between launches: the
// JSON object {"phase", "isPaused", "phaseEndDate"?, "timeRemaining",
// "totalDuration", "sessionsCompletedInCycle", "cycleFocusMinutes"}, dates
// as seconds since 2001. Only "phaseEndDate" may be missing (a paused phase
// has none); other keys are ignored.
struct PomodoroSessionSnapshot final {
    // The seconds a stored duration or date may hold: beyond this they would
    // not fit the whole seconds the timer turns them into.
    static constexpr double largestSeconds = 9.2e18;

    PomodoroPhase phase = PomodoroPhase::work;
    bool isPaused = false;
    std::optional<double> phaseEndDate;
    double timeRemaining = 0;
    double totalDuration = 0;
    std::int64_t sessionsCompletedInCycle = 0;
    std::int64_t cycleFocusMinutes = 0;

    // Compact JSON; none when a number is not finite (JSON cannot carry it).
    std::optional<std::string> encode() const;
    // None for anything unreadable: not JSON, a required key missing or of
    // the wrong type, a phase that is none of the three, or a number that is
    // not finite, negative or beyond `largestSeconds`: a damaged value never
    // reaches the timer's whole-second conversions.
    static std::optional<PomodoroSessionSnapshot> decode(std::string_view json);

    friend bool operator==(const PomodoroSessionSnapshot&, const PomodoroSessionSnapshot&) = default;
};
