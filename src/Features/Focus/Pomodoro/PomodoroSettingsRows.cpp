/*
 * Does the arithmetic and enabling rules of the settings rows on values passed in, changing no
 * settings.
 */
#include "Features/Focus/Pomodoro/PomodoroSettingsRows.h"

#include <algorithm>

namespace PomodoroSettingsRows {

std::int64_t stepped(const Stepper& row, std::int64_t value, int direction) {
    // Any direction not above 0 steps down, 0 included.
    const std::int64_t next = direction > 0 ? value + row.step : value - row.step;
    // Clamped after the step: on the work row, 118 up gives 123, then 120.
    return std::clamp(next, row.lower, row.upper);
}

bool canStep(const Stepper& row, std::int64_t value, int direction) {
    return direction > 0 ? value < row.upper : value > row.lower;
}

std::string valueLabel(const Stepper& row, std::int64_t value) {
    std::string label = std::to_string(value);
    if (row.unit) {
        label += ' ';
        label += *row.unit;
    }
    return label;
}

bool isStopAfterCycleEnabled(const TavrinSettings& settings) {
    return settings.pomodoroAutoStartWork;
}

bool showsFootnote(const TavrinSettings& settings) {
    return !settings.pomodoroAutoStartWork;
}

} // namespace PomodoroSettingsRows
