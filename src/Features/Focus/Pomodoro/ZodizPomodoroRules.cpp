/*
 * Computes the page's figures, keys and colours from the arguments alone, keeping nothing between
 * calls. `isRunning` is the shared test behind the context row and the main button, so those agree
 * on what counts as running. `ringProgress` and `stateLook` take the celebration flag as an
 * argument and let it override the state; both need the same flag, or the ring and its caption
 * disagree.
 */
#include "Features/Focus/Pomodoro/ZodizPomodoroRules.h"

#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <algorithm>
#include <cmath>

namespace ZodizPomodoroRules {

namespace {

constexpr double kRingCardNarrow = 124;
constexpr double kRingCardWide = 150;
constexpr double kTaskColumnMin = 132;
constexpr double kTaskColumnMax = 150;
constexpr double kTaskColumnFullWidth = 588;

} // namespace

Widths widths(double availableWidth) {
    Widths result;
    result.showsTaskColumn = availableWidth >= kTaskColumnMinimumWidth;
    if (!result.showsTaskColumn) {
        result.ringCard = kRingCardNarrow;
        result.sessionCard = availableWidth - kRingCardNarrow - kCardGap;
        return result;
    }
    // The column grows linearly from 132 at a width of 520 to 150 at 588, and the `min` stops it
    // there. At 554 it gains 34 * 18 / 68 = 9, giving 141.
    const double grown = (std::min(availableWidth, kTaskColumnFullWidth) - kTaskColumnMinimumWidth) *
                         (kTaskColumnMax - kTaskColumnMin) / (kTaskColumnFullWidth - kTaskColumnMinimumWidth);
    result.ringCard = kRingCardWide;
    result.taskColumn = std::round(kTaskColumnMin + grown);
    // The session card takes what is left after rounding, which keeps the sum exact: at 554 it
    // gets 554 - 150 - 141 - 16 = 247.
    result.sessionCard = availableWidth - kRingCardWide - result.taskColumn - 2 * kCardGap;
    return result;
}

double ringDiameter(double width, double height) {
    return std::clamp(std::min(width - 28, height - 44), 60.0, 118.0);
}

double timeTextSize(double diameter) {
    return diameter < 110 ? 24 : 28;
}

bool isRunning(PomodoroState state) {
    switch (state.kind()) {
    case PomodoroState::Kind::work:
    case PomodoroState::Kind::shortBreak:
    case PomodoroState::Kind::longBreak:
        return true;
    case PomodoroState::Kind::idle:
    case PomodoroState::Kind::paused:
        return false;
    }
    return false;
}

bool isGoalCelebration(PomodoroState state, int completedToday, int dailyGoal) {
    return state.isIdle() && completedToday >= dailyGoal;
}

int cycleIndex(int completedInCycle, int sessionsPerCycle) {
    // With 4 of 4 blocks done the sum would be 5, so the cap holds the index at 4 until the count
    // is cleared.
    return std::min(completedInCycle + 1, sessionsPerCycle);
}

double ringProgress(PomodoroState state, bool isGoalCelebration, double progressRatio) {
    if (isGoalCelebration) {
        return 1;
    }
    return state.isIdle() ? 0 : progressRatio;
}

StateLook stateLook(const TavrinTheme& theme, PomodoroState state, bool isGoalCelebration) {
    if (isGoalCelebration) {
        return {TavrinRingPhase::done, "pomodoro.goalMet", theme.successText()};
    }
    switch (state.kind()) {
    case PomodoroState::Kind::idle:
        break;
    case PomodoroState::Kind::work:
        return {TavrinRingPhase::work, "pomodoro.sublabel.work", theme.accentText()};
    case PomodoroState::Kind::shortBreak:
        return {TavrinRingPhase::rest, "pomodoro.sublabel.break", theme.restText()};
    case PomodoroState::Kind::longBreak:
        return {TavrinRingPhase::rest, "pomodoro.sublabel.longBreak", theme.restText()};
    case PomodoroState::Kind::paused:
        return {TavrinRingPhase::paused, "pomodoro.sublabel.paused", theme.textTertiary()};
    }
    return {TavrinRingPhase::idle, "pomodoro.sublabel.ready", theme.textTertiary()};
}

std::vector<CycleDot> cycleDots(PomodoroState state, int completedInCycle, int sessionsPerCycle) {
    const int count = std::max(sessionsPerCycle, 1);
    const int current = cycleIndex(completedInCycle, sessionsPerCycle);
    std::vector<CycleDot> dots;
    dots.reserve(static_cast<std::size_t>(count));
    for (int n = 1; n <= count; ++n) {
        // Only a work block is marked as under way; in a break or a pause the current dot stays
        // empty unless already completed. With 1 of 4 done and work running, dot 1 is full, dot 2
        // is filled at 0.55, and dots 3 and 4 are empty.
        const bool underWay = n == current && state.isWork();
        dots.push_back({n <= completedInCycle || underWay, underWay && n > completedInCycle ? 0.55 : 1.0});
    }
    return dots;
}

ContextRow contextRow(PomodoroState state, bool showsNextTask, int pendingCount) {
    if (!isRunning(state)) {
        return ContextRow::presets;
    }
    return showsNextTask && pendingCount > 0 ? ContextRow::nextTask : ContextRow::today;
}

std::string_view mainButtonLabelKey(PomodoroState state) {
    if (isRunning(state)) {
        return "pomodoro.btn.pause";
    }
    return state.isPaused() ? "pomodoro.btn.resume" : "pomodoro.btn.start";
}

std::string_view mainButtonSymbol(PomodoroState state) {
    return isRunning(state) ? "pause.fill" : "play.fill";
}

} // namespace ZodizPomodoroRules
