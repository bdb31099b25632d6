/*
 * Translates between the timer fields of the settings record and the clamped configuration, and
 * supplies the default one. The configuration's constructor is the single place where ranges are
 * applied, so the functions here only pass values along.
 */
#include "Features/Focus/Pomodoro/Models/PomodoroConfiguration.h"

#include "Shared/Models/TavrinSettings.h"

const PomodoroConfiguration& PomodoroConfiguration::defaultConfiguration() {
    using D = TavrinSettings::PomodoroDefaults;
    // Static, so the returned reference stays valid after the call; the defaults go through the
    // same clamping as any other values.
    static constexpr PomodoroConfiguration configuration(
        D::workMinutes, D::shortBreakMinutes, D::longBreakMinutes, D::sessionsPerCycle, D::dailyGoal,
        D::autoStartBreaks, D::autoStartWork, D::stopAfterCycle);
    return configuration;
}

// The settings record holds any numbers; reading it clamps every time and
// never changes the record.
PomodoroConfiguration TavrinSettings::pomodoroConfiguration() const {
    // A stored work length of 0 reads as 1, and one of 500 as 120.
    return PomodoroConfiguration(pomodoroWorkMinutes, pomodoroBreakMinutes, pomodoroLongBreakMinutes,
                                 pomodoroSessionsPerCycle, pomodoroDailyGoal, pomodoroAutoStartBreaks,
                                 pomodoroAutoStartWork, pomodoroStopAfterCycle);
}

// Storing a configuration that was just read replaces out-of-range numbers in the record with
// their clamped values.
void TavrinSettings::setPomodoroConfiguration(const PomodoroConfiguration& configuration) {
    pomodoroWorkMinutes = configuration.workMinutes();
    pomodoroBreakMinutes = configuration.shortBreakMinutes();
    pomodoroLongBreakMinutes = configuration.longBreakMinutes();
    pomodoroSessionsPerCycle = configuration.sessionsPerCycle();
    pomodoroDailyGoal = configuration.dailyGoal();
    pomodoroAutoStartBreaks = configuration.autoStartBreaks();
    pomodoroAutoStartWork = configuration.autoStartWork();
    pomodoroStopAfterCycle = configuration.stopAfterCycle();
}
