/*
 * Maps each state to a title key, and looks up the localized title afresh on each call.
 */
#include "Features/Focus/Pomodoro/Models/PomodoroState.h"

#include "Core/Localization/Loc.h"

std::string_view PomodoroState::titleKey() const {
    switch (kind_) {
    case Kind::idle:
        return "pomodoro.state.idle";
    case Kind::work:
        return "pomodoro.state.work";
    case Kind::shortBreak:
        return "pomodoro.state.shortBreak";
    case Kind::longBreak:
        return "pomodoro.state.longBreak";
    case Kind::paused:
        return "pomodoro.state.paused";
    }
    // Reached only if kind_ holds none of the enumerators.
    return "pomodoro.state.idle";
}

std::string PomodoroState::localizedTitle() const {
    return loc(titleKey());
}
