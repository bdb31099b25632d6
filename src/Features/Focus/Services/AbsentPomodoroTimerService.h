/*
 * Implements the timer protocol with fixed answers and four members that nothing here changes. The
 * accessors hand out references to those members, so subscribers can attach as usual, but the
 * object must outlive whoever holds them.
 */
#pragma once

#include "Features/Focus/Services/PomodoroTimerServiceProtocol.h"

// Absent: stands in until the focus engine exists. The timer stays idle.
class AbsentPomodoroTimerService final : public PomodoroTimerServiceProtocol {
public:
    platform::Published<PomodoroState>& currentState() override { return state_; }
    double progressRatio() const override { return 0; }
    std::string formattedTime() const override { return "00:00"; }
    // The reference is mutable: an intention assigned through it is kept in memory, though nothing
    // here reacts to it or stores it.
    platform::Published<std::string>& focusIntention() override { return intention_; }
    platform::Published<std::optional<PomodoroHighlight>>& highlight() override { return highlight_; }
    platform::Subject<platform::Signal>& objectWillChange() override { return willChange_; }

private:
    platform::Published<PomodoroState> state_{PomodoroState::idle()};
    platform::Published<std::string> intention_;
    platform::Published<std::optional<PomodoroHighlight>> highlight_;
    platform::Subject<platform::Signal> willChange_;
};
