#pragma once

#include "Features/Focus/Pomodoro/Models/PomodoroState.h"
#include "Platform/RawValues.h"

#include <optional>
#include <string_view>

// The stored names of the phases ("work", "shortBreak", "longBreak"); a
// stored snapshot names its phase this way, so a row's text never changes.
inline constexpr auto pomodoroPhaseRawValues = platform::rawValues<PomodoroPhase>({
    {PomodoroPhase::work, "work"},
    {PomodoroPhase::shortBreak, "shortBreak"},
    {PomodoroPhase::longBreak, "longBreak"},
});

constexpr std::string_view rawValue(PomodoroPhase phase) {
    return pomodoroPhaseRawValues.rawValue(phase);
}
// Exact, case-sensitive: "LongBreak" names no phase.
constexpr std::optional<PomodoroPhase> pomodoroPhaseFromRaw(std::string_view raw) {
    return pomodoroPhaseRawValues.fromRaw(raw);
}
constexpr bool isBreak(PomodoroPhase phase) {
    return phase != PomodoroPhase::work;
}
