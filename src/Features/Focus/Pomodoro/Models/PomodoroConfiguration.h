#pragma once

#include "Features/Focus/Pomodoro/Models/PomodoroState.h"

#include <cstdint>

// How the timer runs: the lengths of its phases, the blocks of a cycle, the
// day's goal and whether phases follow one another by themselves. Every
// configuration that exists is inside the ranges below: the one constructor
// clamps, so nothing downstream has to check again. A plain value.
class PomodoroConfiguration final {
public:
    struct Range {
        std::int64_t lowerBound;
        std::int64_t upperBound;
        constexpr std::int64_t clamp(std::int64_t value) const {
            return value < lowerBound ? lowerBound : value > upperBound ? upperBound : value;
        }
    };

    static constexpr Range workMinutesRange{1, 120};
    static constexpr Range shortBreakMinutesRange{1, 30};
    // A long break shorter than five minutes would be no longer than a short one.
    static constexpr Range longBreakMinutesRange{5, 45};
    // A cycle of one block would make every break the long one.
    static constexpr Range sessionsPerCycleRange{2, 8};
    static constexpr Range dailyGoalRange{1, 16};

    constexpr PomodoroConfiguration(std::int64_t workMinutes, std::int64_t shortBreakMinutes,
                                    std::int64_t longBreakMinutes, std::int64_t sessionsPerCycle,
                                    std::int64_t dailyGoal, bool autoStartBreaks, bool autoStartWork,
                                    bool stopAfterCycle)
        : workMinutes_(workMinutesRange.clamp(workMinutes)),
          shortBreakMinutes_(shortBreakMinutesRange.clamp(shortBreakMinutes)),
          longBreakMinutes_(longBreakMinutesRange.clamp(longBreakMinutes)),
          sessionsPerCycle_(sessionsPerCycleRange.clamp(sessionsPerCycle)),
          dailyGoal_(dailyGoalRange.clamp(dailyGoal)), autoStartBreaks_(autoStartBreaks),
          autoStartWork_(autoStartWork), stopAfterCycle_(stopAfterCycle) {}

    static const PomodoroConfiguration& defaultConfiguration();

    constexpr std::int64_t workMinutes() const { return workMinutes_; }
    constexpr std::int64_t shortBreakMinutes() const { return shortBreakMinutes_; }
    constexpr std::int64_t longBreakMinutes() const { return longBreakMinutes_; }
    constexpr std::int64_t sessionsPerCycle() const { return sessionsPerCycle_; }
    constexpr std::int64_t dailyGoal() const { return dailyGoal_; }
    // A break runs as soon as a block ends; otherwise it waits, paused.
    constexpr bool autoStartBreaks() const { return autoStartBreaks_; }
    // A block begins by itself when a break ends.
    constexpr bool autoStartWork() const { return autoStartWork_; }
    // No block begins by itself after the long break that closes a cycle.
    constexpr bool stopAfterCycle() const { return stopAfterCycle_; }

    // A copy with new work and short-break lengths (clamped like any others).
    constexpr PomodoroConfiguration withDurations(std::int64_t workMinutes,
                                                  std::int64_t shortBreakMinutes) const {
        return PomodoroConfiguration(workMinutes, shortBreakMinutes, longBreakMinutes_, sessionsPerCycle_,
                                     dailyGoal_, autoStartBreaks_, autoStartWork_, stopAfterCycle_);
    }

    // The length of a phase in minutes.
    constexpr std::int64_t minutes(PomodoroPhase phase) const {
        switch (phase) {
        case PomodoroPhase::work:
            return workMinutes_;
        case PomodoroPhase::shortBreak:
            return shortBreakMinutes_;
        case PomodoroPhase::longBreak:
            return longBreakMinutes_;
        }
        return workMinutes_;
    }

    friend constexpr bool operator==(const PomodoroConfiguration&, const PomodoroConfiguration&) = default;

private:
    std::int64_t workMinutes_;
    std::int64_t shortBreakMinutes_;
    std::int64_t longBreakMinutes_;
    std::int64_t sessionsPerCycle_;
    std::int64_t dailyGoal_;
    bool autoStartBreaks_;
    bool autoStartWork_;
    bool stopAfterCycle_;
};
