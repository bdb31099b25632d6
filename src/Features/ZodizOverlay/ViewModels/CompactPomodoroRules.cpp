/*
 * Maps the pomodoro state to the ring's phase, the time's colour and its spoken label, and works
 * out the smallest ring movement worth gliding.
 */
#include "Features/ZodizOverlay/ViewModels/CompactPomodoroRules.h"

#include <numbers>

namespace CompactPomodoroRules {

double ringSmallestStep(double devicePixelRatio) {
    // Zero, a negative ratio and NaN count as 1, which keeps the division below finite. The
    // circumference is pi * 14, about 44 points: at ratio 2 that is 88 pixels, a step of about
    // 0.0114.
    const double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
    return 1.0 / (std::numbers::pi * kRingSide * ratio);
}

TavrinRingPhase ringPhase(PomodoroState state) {
    switch (state.kind()) {
    case PomodoroState::Kind::work:
        return TavrinRingPhase::work;
    case PomodoroState::Kind::shortBreak:
    case PomodoroState::Kind::longBreak:
        return TavrinRingPhase::rest;
    case PomodoroState::Kind::paused:
    case PomodoroState::Kind::idle:
        return TavrinRingPhase::paused;
    }
    // Reached only by a value outside the enumerators. The switch has no default, so compilers can
    // warn when a new kind is not handled.
    return TavrinRingPhase::paused;
}

bool showsTime(PomodoroState state) {
    return !state.isIdle();
}

TavrinRGB timeColor(const TavrinTheme& theme, PomodoroState state) {
    switch (state.kind()) {
    case PomodoroState::Kind::work:
        return theme.accentText();
    case PomodoroState::Kind::shortBreak:
    case PomodoroState::Kind::longBreak:
        return theme.restText();
    case PomodoroState::Kind::paused:
    case PomodoroState::Kind::idle:
        return theme.textSecondary();
    }
    return theme.textSecondary();
}

std::string timeAccessibilityLabel(PomodoroState state, const std::string& formattedTime) {
    return state.localizedTitle() + ", " + formattedTime;
}

} // namespace CompactPomodoroRules
