#pragma once

#include "Features/Focus/Pomodoro/Models/PomodoroState.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinRingModel.h"

#include <optional>
#include <string>
#include <string_view>

// The timer hero's values and the rules of its drawing, apart from its
// widgets, so that they are tested without pixels.
namespace FocusHeroModel {

// Done and estimated focus blocks of the linked task.
struct Blocks final {
    int done = 0;
    int estimated = 0;
    friend bool operator==(const Blocks&, const Blocks&) = default;
};

// Everything the hero shows; the card derives it from the services.
struct Values final {
    PomodoroState state;
    double progress = 0;
    std::string time;
    std::optional<std::string> taskTitle;
    std::optional<std::string> intention;
    std::optional<Blocks> blocks;
    int cycleIndex = 1;
    int cycleLength = 4;
    friend bool operator==(const Values&, const Values&) = default;
};

// Work and both breaks run; idle and every pause do not.
bool isRunning(PomodoroState state);
TavrinRingPhase ringPhase(PomodoroState state);
// The key of the primary button's title and its symbol.
std::string_view primaryTitleKey(PomodoroState state);
std::string_view primarySymbol(PomodoroState state);

// The intention trimmed of white space and line breaks; blank is none.
std::optional<std::string> trimmedIntention(std::string_view intention);
// 1-based, never past the cycle's length.
int cycleIndex(int completedInCycle, int sessionsPerCycle);

// The task's title, else the intention, else the fallback text; the flag
// says whether a title or an intention stands there.
struct PrimaryTitle final {
    std::string text;
    bool isFallback = false;
};
PrimaryTitle primaryTitle(const Values& values);

// The linked task's blocks, absent without an estimate of at least one.
std::optional<Blocks> blocks(int estimatedSessions, int loggedSessions);

// How bar `index` (from 0) of the block row is filled.
enum class BarFill { accent, accentSoft, track };
int barCount(const Blocks& blocks);
BarFill barFill(int index, const Blocks& blocks, PomodoroState state);
// "3 of 12 blocks" or, once done, the done form; a warning past the estimate.
std::string blocksLabel(const Blocks& blocks);
bool blocksLabelIsWarning(const Blocks& blocks);

// What holds the keyboard focus when Space is pressed on the focus page.
enum class FocusHolder {
    nothing,      // no widget of the window has the focus
    textInput,    // a text field: Space types a space
    menu,         // an open menu takes its own keys
    popover,      // a date popover or another popup
    spaceControl, // a button, box or switch that Space presses
    other,        // a widget that does nothing with Space
};
// Space toggles the timer only when no field, menu, popover or control
// would take it: typing "a b" into a title never starts the timer.
bool spaceTogglesTimer(FocusHolder holder);

} // namespace FocusHeroModel
