#pragma once

#include "Features/Focus/Models/TaskItem.h"
#include "Features/Focus/Pomodoro/Models/PomodoroState.h"
#include "Features/Focus/ViewModels/FocusHeroModel.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinRingModel.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the focus module's hub pieces (the home tile, the sidebar value and
// the gallery's status line) show, apart from drawing it. Pure.
namespace FocusHubTileRules {

enum class StateClass { idle, running, paused };
StateClass stateClass(PomodoroState state);

// Idle, work, rest or paused, as on the focus page; the tile never shows
// the finished look.
using FocusHeroModel::ringPhase;

// The button under the blocks: its title key, symbol and whether it is the
// filled main button (start and resume) rather than the bordered one (pause).
struct Button final {
    std::string_view titleKey;
    std::string_view symbol;
    bool isPrimary = true;
};
Button button(PomodoroState state);

// The capsules of the cycle: its length (at least 1) and the blocks done
// (never more than the length).
struct Blocks final {
    int cycleLength = 1;
    int done = 0;

    friend bool operator==(const Blocks&, const Blocks&) = default;
};
Blocks blocks(int sessionsPerCycle, int completedInCycle);

// The task the tile shows: the linked one while it is open, else the first
// open task of the list, else none. A completed task is never shown.
std::optional<TaskItem> currentTask(const std::vector<TaskItem>& tasks,
                                    const std::optional<std::string>& activeTaskID);

// The remaining time while a phase runs or is paused; nothing when idle.
std::optional<std::string> sidebarText(PomodoroState state, const std::string& formattedTime);
// The state's title, and while not idle " · " and the remaining time.
std::string statusLine(PomodoroState state, const std::string& formattedTime);

} // namespace FocusHubTileRules
