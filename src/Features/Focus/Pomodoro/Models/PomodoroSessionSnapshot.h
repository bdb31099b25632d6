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
    // The counts a cycle may hold: far more than any real cycle, and far
    // enough below the integer's end that the timer's additions cannot
    // overflow. The minutes are those of `largestSeconds`.
    static constexpr std::int64_t largestCycleSessions = 1'000'000;
    static constexpr std::int64_t largestCycleMinutes =
        static_cast<std::int64_t>(9'200'000'000'000'000'000ULL / 60);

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
    // not finite, negative or beyond `largestSeconds`, or a count beyond its
    // bound: a damaged value never reaches the timer's whole-second
    // conversions or its cycle arithmetic.
    static std::optional<PomodoroSessionSnapshot> decode(std::string_view json);

    friend bool operator==(const PomodoroSessionSnapshot&, const PomodoroSessionSnapshot&) = default;
};
