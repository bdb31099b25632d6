#pragma once

#include <cstdint>
#include <string>

// A moment worth telling: the day's goal reached or a cycle completed. The
// message is already localized and shown as written.
struct PomodoroHighlight final {
    std::string message;

    // "pomodoro.highlight.goalReached" with today's focus minutes.
    static PomodoroHighlight dailyGoalReached(std::int64_t focusMinutesToday);
    // "pomodoro.highlight.cycleCompleted" counted by the blocks (its ".one"
    // form for a single block); the cycle's minutes are not part of the text.
    static PomodoroHighlight cycleCompleted(std::int64_t blocks, std::int64_t focusMinutes);

    friend bool operator==(const PomodoroHighlight&, const PomodoroHighlight&) = default;
};
