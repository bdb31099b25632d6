/*
 * Maps the timer state, the linked task and the intention to what the hero draws. The state alone
 * decides the ring, the button's title and its symbol; the block row combines it with the done and
 * estimated counts. The functions keep nothing between calls, so the caller passes the current
 * values each time.
 */
#include "Features/Focus/ViewModels/FocusHeroModel.h"

#include "Core/Localization/Loc.h"

#include <algorithm>

namespace FocusHeroModel {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// UTF-8 forms of the wider spaces and line breaks Unicode names.
constexpr std::string_view kWideBlanks[] = {
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81",
    "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86",
    "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8",
    "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80",
};

// Returns the byte length of one blank at the front, or 0 for none, so that the caller cuts whole
// characters and not single bytes of a longer one.
std::size_t blankPrefix(std::string_view text) {
    if (!text.empty() && isBlank(text.front())) {
        return 1;
    }
    for (const auto blank : kWideBlanks) {
        if (text.starts_with(blank)) {
            return blank.size();
        }
    }
    return 0;
}

// Testing from the back works in valid UTF-8 because an ASCII byte is never part of a longer
// character, and each wide form starts with a lead byte, so a match covers whole characters.
std::size_t blankSuffix(std::string_view text) {
    if (!text.empty() && isBlank(text.back())) {
        return 1;
    }
    for (const auto blank : kWideBlanks) {
        if (text.ends_with(blank)) {
            return blank.size();
        }
    }
    return 0;
}

} // namespace

bool isRunning(PomodoroState state) {
    const auto kind = state.kind();
    return kind == PomodoroState::Kind::work || kind == PomodoroState::Kind::shortBreak ||
           kind == PomodoroState::Kind::longBreak;
}

TavrinRingPhase ringPhase(PomodoroState state) {
    switch (state.kind()) {
    case PomodoroState::Kind::idle:
        return TavrinRingPhase::idle;
    case PomodoroState::Kind::work:
        return TavrinRingPhase::work;
    case PomodoroState::Kind::shortBreak:
    case PomodoroState::Kind::longBreak:
        return TavrinRingPhase::rest;
    case PomodoroState::Kind::paused:
        return TavrinRingPhase::paused;
    }
    return TavrinRingPhase::idle;
}

std::string_view primaryTitleKey(PomodoroState state) {
    if (state.isIdle()) {
        return locKey("pomodoro.btn.start");
    }
    return state.isPaused() ? locKey("pomodoro.btn.resume") : locKey("pomodoro.btn.pause");
}

std::string_view primarySymbol(PomodoroState state) {
    return isRunning(state) ? "pause.fill" : "play.fill";
}

std::optional<std::string> trimmedIntention(std::string_view intention) {
    // One blank goes per pass, so mixed runs such as a tab followed by a no-break space are
    // removed too.
    for (std::size_t n = blankPrefix(intention); n > 0; n = blankPrefix(intention)) {
        intention.remove_prefix(n);
    }
    for (std::size_t n = blankSuffix(intention); n > 0; n = blankSuffix(intention)) {
        intention.remove_suffix(n);
    }
    if (intention.empty()) {
        return std::nullopt;
    }
    return std::string(intention);
}

int cycleIndex(int completedInCycle, int sessionsPerCycle) {
    // Two completed of four gives 3; four of four stays at 4.
    return std::min(sessionsPerCycle, completedInCycle + 1);
}

PrimaryTitle primaryTitle(const Values& values) {
    if (values.taskTitle) {
        return {*values.taskTitle, false};
    }
    if (values.intention) {
        return {*values.intention, false};
    }
    return {loc("focus.hero.noTask"), true};
}

std::optional<Blocks> blocks(int estimatedSessions, int loggedSessions) {
    if (estimatedSessions < 1) {
        return std::nullopt;
    }
    return Blocks{loggedSessions, estimatedSessions};
}

int barCount(const Blocks& blocks) {
    // An estimate of 12 still draws 8 bars; the label carries the full numbers.
    return std::clamp(blocks.estimated, 0, 8);
}

BarFill barFill(int index, const Blocks& blocks, PomodoroState state) {
    if (index < blocks.done) {
        return BarFill::accent;
    }
    // With 2 of 4 done during work, bars 0 and 1 are accent, bar 2 is soft and bar 3 is track;
    // outside work, bar 2 is track as well.
    if (index == blocks.done && state.isWork()) {
        return BarFill::accentSoft;
    }
    return BarFill::track;
}

std::string blocksLabel(const Blocks& blocks) {
    return loc(blocks.done < blocks.estimated ? "focus.hero.blocks" : "focus.hero.blocksDone", blocks.done,
               blocks.estimated);
}

bool blocksLabelIsWarning(const Blocks& blocks) {
    // Exactly meeting the estimate already uses the done text but is no warning.
    return blocks.done > blocks.estimated;
}

bool spaceTogglesTimer(FocusHolder holder) {
    return holder == FocusHolder::nothing || holder == FocusHolder::other;
}

} // namespace FocusHeroModel
