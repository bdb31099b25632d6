#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A running phase of the timer: what a pause returns to.
enum class PomodoroPhase : std::uint8_t { work, shortBreak, longBreak };

// The timer's state: idle, one of the three phases, or paused after one.
class PomodoroState final {
public:
    enum class Kind : std::uint8_t { idle, work, shortBreak, longBreak, paused };

    constexpr PomodoroState() = default;
    static constexpr PomodoroState idle() { return PomodoroState(Kind::idle, PomodoroPhase::work); }
    static constexpr PomodoroState running(PomodoroPhase phase) {
        return PomodoroState(kindOf(phase), phase);
    }
    static constexpr PomodoroState work() { return running(PomodoroPhase::work); }
    static constexpr PomodoroState shortBreak() { return running(PomodoroPhase::shortBreak); }
    static constexpr PomodoroState longBreak() { return running(PomodoroPhase::longBreak); }
    static constexpr PomodoroState paused(PomodoroPhase previous) {
        return PomodoroState(Kind::paused, previous);
    }

    constexpr Kind kind() const { return kind_; }
    constexpr bool isIdle() const { return kind_ == Kind::idle; }
    // A running work block; a paused one is not running.
    constexpr bool isWork() const { return kind_ == Kind::work; }
    constexpr bool isPaused() const { return kind_ == Kind::paused; }
    // The phase a pause came from; only meaningful while paused.
    constexpr PomodoroPhase previous() const { return phase_; }
    // A phase runs: work or either break, not paused.
    constexpr bool isRunning() const {
        return kind_ == Kind::work || kind_ == Kind::shortBreak || kind_ == Kind::longBreak;
    }
    // The running phase, or the one a pause holds; none while idle.
    constexpr std::optional<PomodoroPhase> phase() const {
        if (kind_ == Kind::idle) {
            return std::nullopt;
        }
        return phase_;
    }

    // The key of the state's title; a pause after any phase has one title.
    std::string_view titleKey() const;
    std::string localizedTitle() const;

    friend constexpr bool operator==(PomodoroState a, PomodoroState b) {
        return a.kind_ == b.kind_ && (a.kind_ != Kind::paused || a.phase_ == b.phase_);
    }

private:
    constexpr PomodoroState(Kind kind, PomodoroPhase phase) : kind_(kind), phase_(phase) {}
    static constexpr Kind kindOf(PomodoroPhase phase) {
        switch (phase) {
        case PomodoroPhase::work:
            return Kind::work;
        case PomodoroPhase::shortBreak:
            return Kind::shortBreak;
        case PomodoroPhase::longBreak:
            return Kind::longBreak;
        }
        return Kind::idle;
    }

    Kind kind_ = Kind::idle;
    PomodoroPhase phase_ = PomodoroPhase::work;
};
