/*
 * Looks the text up once, when a highlight is made, so an existing one keeps the wording it was
 * created with.
 */
#include "Features/Focus/Pomodoro/Models/PomodoroHighlight.h"

#include "Core/Localization/Loc.h"

PomodoroHighlight PomodoroHighlight::dailyGoalReached(std::int64_t focusMinutesToday) {
    return {loc("pomodoro.highlight.goalReached", focusMinutesToday)};
}

PomodoroHighlight PomodoroHighlight::cycleCompleted(std::int64_t blocks, std::int64_t /*focusMinutes*/) {
    return {loc("pomodoro.highlight.cycleCompleted", LocCount{blocks}, blocks)};
}
