#pragma once

#include "Core/Modules/TavrinContext.h"
#include "Core/Modules/TavrinEvent.h"
#include "Core/Modules/TavrinModule.h"
#include "Core/Modules/TavrinModuleManifest.h"
#include "Features/Focus/Pomodoro/Models/PomodoroState.h"
#include "Platform/Published.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class PomodoroTimerService;
class TavrinCore;
struct TaskItem;

// The rules that turn the timer's state changes into core events. Pure.
namespace FocusTransitions {

// Paused counts as the phase it holds: pausing and resuming end nothing, a
// change of phase ends the old one and starts the new one (unless idle).
std::vector<TavrinEvent> events(PomodoroState from, PomodoroState to);
// Work, running or paused; not idle, not a break.
bool isFocusSession(PomodoroState state);

} // namespace FocusTransitions

// The focus module under the core: while active it serves the start-focus
// and add-task actions, publishes focus, break, block and task events, and
// keeps the context's focus flag and clock current. It reaches the timer
// and the task list only through `Services`. Main thread only.
class FocusModule final : public TavrinModule {
public:
    struct Services {
        // Each subscribes and answers the subscription; `state`, `tasks` and
        // `clock` deliver the current value at once.
        std::function<platform::Subscription(std::function<void(const PomodoroState&)>)> state;
        std::function<platform::Subscription(std::function<void(const std::vector<TaskItem>&)>)> tasks;
        std::function<PomodoroState()> currentState;
        std::function<void()> start;
        std::function<void()> pause;
        std::function<void(const std::string& title)> addTask;
        std::function<platform::Subscription(std::function<void(const std::optional<TavrinFocusClock>&)>)>
            clock;
        // Once per completed work block, saying whether it met today's goal.
        std::function<platform::Subscription(std::function<void(bool reachedDailyGoal)>)> completedBlocks;

        // The shared timer and task list. Without them (a core tested on its
        // own) every input stays silent and every command does nothing.
        static Services live();
        // The timer's remaining time and state, combined into the clock; a
        // value equal to the one before is not delivered again.
        static std::function<
            platform::Subscription(std::function<void(const std::optional<TavrinFocusClock>&)>)>
        clockOf(PomodoroTimerService& timer);
    };

    FocusModule(TavrinCore& core, Services services);
    ~FocusModule() override;
    FocusModule(const FocusModule&) = delete;
    FocusModule& operator=(const FocusModule&) = delete;

    const TavrinModuleManifest& manifest() const override { return manifest_; }
    void activate() override;
    void deactivate() override;
    bool isRunning() const { return !subscriptions_.empty(); }

    // No clock while idle; progress bounded to 0...1 (0 without a positive
    // total); the time left as "%02d:%02d" of whole seconds, bounded first.
    static std::optional<TavrinFocusClock> clock(PomodoroState state, double totalDuration, double remaining);

private:
    void publish(const std::vector<TavrinEvent>& events);

    TavrinModuleManifest manifest_;
    TavrinCore& core_;
    Services services_;
    platform::SubscriptionSet subscriptions_;
    PomodoroState last_;
    std::optional<std::set<std::string>> completedTaskIDs_;
    // Handlers hold the module through this, never the module itself.
    std::shared_ptr<FocusModule*> self_;
};
