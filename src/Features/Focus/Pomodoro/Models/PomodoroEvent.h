#pragma once

#include "Features/Focus/Pomodoro/Models/PomodoroState.h"

#include <cstdint>

// What the timer announces, in the order it happens. A payload field that a
// kind does not carry stays at its default, so equality is the kind plus the
// payload that kind carries. Built by the timer only.
struct PomodoroEvent final {
    enum class Kind : std::uint8_t {
        focusStarted,
        paused,
        resumed,
        sessionCompleted,
        dailyGoalReached,
        streakExtended,
        sessionSkipped,
        breakStarted,
        breakEnded,
        cycleCompleted,
        reset,
    };

    Kind kind = Kind::reset;
    // paused, resumed: the phase paused or resumed.
    PomodoroPhase phase = PomodoroPhase::work;
    // sessionCompleted: blocks today; dailyGoalReached: the goal;
    // streakExtended: streak days; cycleCompleted: blocks of the cycle.
    std::int64_t count = 0;
    // cycleCompleted: the cycle's focus minutes.
    std::int64_t focusMinutes = 0;
    // breakStarted: the long break that closes a cycle.
    bool isLong = false;

    static constexpr PomodoroEvent focusStarted() { return {Kind::focusStarted}; }
    static constexpr PomodoroEvent paused(PomodoroPhase phase) { return {Kind::paused, phase}; }
    static constexpr PomodoroEvent resumed(PomodoroPhase phase) { return {Kind::resumed, phase}; }
    static constexpr PomodoroEvent sessionCompleted(std::int64_t sessionsToday) {
        return {Kind::sessionCompleted, PomodoroPhase::work, sessionsToday};
    }
    static constexpr PomodoroEvent dailyGoalReached(std::int64_t goal) {
        return {Kind::dailyGoalReached, PomodoroPhase::work, goal};
    }
    static constexpr PomodoroEvent streakExtended(std::int64_t days) {
        return {Kind::streakExtended, PomodoroPhase::work, days};
    }
    static constexpr PomodoroEvent sessionSkipped() { return {Kind::sessionSkipped}; }
    static constexpr PomodoroEvent breakStarted(bool isLong) {
        return {Kind::breakStarted, PomodoroPhase::work, 0, 0, isLong};
    }
    static constexpr PomodoroEvent breakEnded() { return {Kind::breakEnded}; }
    static constexpr PomodoroEvent cycleCompleted(std::int64_t blocks, std::int64_t focusMinutes) {
        return {Kind::cycleCompleted, PomodoroPhase::work, blocks, focusMinutes};
    }
    static constexpr PomodoroEvent reset() { return {Kind::reset}; }

    friend constexpr bool operator==(const PomodoroEvent&, const PomodoroEvent&) = default;
};
