#pragma once

#include "Shared/Models/TavrinSettings.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The rows of the pomodoro settings section, apart from drawing them: which
// field each shows and writes, with its range, step and unit. Pure.
namespace PomodoroSettingsRows {

struct Stepper final {
    std::string_view titleKey;
    std::string_view symbol;
    std::int64_t TavrinSettings::*field;
    std::int64_t lower;
    std::int64_t upper;
    std::int64_t step;
    // "min" on the length rows, none on the counts.
    std::optional<std::string_view> unit;
};

// The work row starts at 5, not the timer's 1; the others keep the timer's bounds.
inline constexpr std::array<Stepper, 5> kSteppers{
    Stepper{"settings.modules.pomodoro.work", "clock", &TavrinSettings::pomodoroWorkMinutes, 5, 120, 5,
            "min"},
    Stepper{"settings.modules.pomodoro.break", "cup.and.saucer", &TavrinSettings::pomodoroBreakMinutes, 1, 30,
            1, "min"},
    Stepper{"settings.pomodoro.longBreak", "sofa", &TavrinSettings::pomodoroLongBreakMinutes, 5, 45, 5,
            "min"},
    Stepper{"settings.pomodoro.sessionsPerCycle", "arrow.triangle.2.circlepath",
            &TavrinSettings::pomodoroSessionsPerCycle, 2, 8, 1, std::nullopt},
    Stepper{"settings.pomodoro.dailyGoal", "target", &TavrinSettings::pomodoroDailyGoal, 1, 16, 1,
            std::nullopt},
};

struct Toggle final {
    std::string_view titleKey;
    bool TavrinSettings::*field;
};

inline constexpr std::array<Toggle, 3> kToggles{
    Toggle{"settings.pomodoro.autoStartBreaks", &TavrinSettings::pomodoroAutoStartBreaks},
    Toggle{"settings.pomodoro.autoStartWork", &TavrinSettings::pomodoroAutoStartWork},
    Toggle{"settings.pomodoro.stopAfterCycle", &TavrinSettings::pomodoroStopAfterCycle},
};

// One step up (+1) or down (−1) from a stored value, landing inside the
// row's range: a value stored outside it comes back in on the first step,
// and one off the step's grid keeps its offset (23 steps to 28 or 18).
std::int64_t stepped(const Stepper& row, std::int64_t value, int direction);
// Whether a step that way changes anything.
bool canStep(const Stepper& row, std::int64_t value, int direction);
// The value, and " min" on rows with a unit.
std::string valueLabel(const Stepper& row, std::int64_t value);

// The stop-after-cycle switch only means something while work starts by itself.
bool isStopAfterCycleEnabled(const TavrinSettings& settings);
// The footnote under the switches shows while auto-start work is off.
bool showsFootnote(const TavrinSettings& settings);

} // namespace PomodoroSettingsRows
