/*
 * Connects the timer and the task list to the core. Activation registers two action handlers, then
 * subscribes to four streams: state changes become start and end events plus the context flag,
 * clock values go into the context, and completed blocks and newly completed tasks become events.
 * The last state and the last set of completed tasks are remembered, so only differences are
 * published. Handlers reach the module through a weak reference, and deactivation cancels the
 * streams before it pauses the timer.
 */
#include "Features/Focus/FocusModule.h"

#include "Core/Modules/TavrinCore.h"
#include "Features/Focus/Models/TaskItem.h"
#include "Features/Focus/Models/TrimmedText.h"
#include "Features/Focus/Pomodoro/Models/PomodoroPhase.h"
#include "Features/Focus/Services/PomodoroTimerService.h"
#include "Features/Focus/Services/TaskManagerService.h"

#include <utility>

namespace {

const TavrinParticipant kFocus = TavrinParticipant::module(TavrinModuleID::focus);

// The phase a state stands for: a pause counts as the phase it holds.
std::optional<PomodoroPhase> phaseOf(PomodoroState state) {
    return state.phase();
}

TavrinEvent startEvent(PomodoroPhase phase) {
    return phase == PomodoroPhase::work ? TavrinEvent::focusStarted() : TavrinEvent::breakStarted();
}

TavrinEvent endEvent(PomodoroPhase phase) {
    return phase == PomodoroPhase::work ? TavrinEvent::focusEnded() : TavrinEvent::breakEnded();
}

} // namespace

namespace FocusTransitions {

// Compares phases, not whole states. Work to a break gives focusEnded, then breakStarted; a break
// to idle gives breakEnded alone; paused work to running work gives nothing. The end goes first,
// so a listener sees the old phase closed before the new one opens.
std::vector<TavrinEvent> events(PomodoroState from, PomodoroState to) {
    const auto old = phaseOf(from);
    const auto next = phaseOf(to);
    if (!old && !next) {
        return {};
    }
    if (!old) {
        return {startEvent(*next)};
    }
    if (old == next) {
        return {};
    }
    std::vector<TavrinEvent> events{endEvent(*old)};
    if (next) {
        events.push_back(startEvent(*next));
    }
    return events;
}

bool isFocusSession(PomodoroState state) {
    return state.phase() == PomodoroPhase::work;
}

} // namespace FocusTransitions

// Each function starts as a silent default, so callers can invoke them without a null check. Which
// shared services exist is decided once, here: one installed later is not picked up by the
// returned value. The lambdas hold references, so the services must outlive it.
FocusModule::Services FocusModule::Services::live() {
    Services services{
        .state = [](auto) { return platform::Subscription(); },
        .tasks = [](auto) { return platform::Subscription(); },
        .currentState = [] { return PomodoroState::idle(); },
        .start = [] {},
        .pause = [] {},
        .addTask = [](const std::string&) {},
        .clock = [](auto) { return platform::Subscription(); },
        .completedBlocks = [](auto) { return platform::Subscription(); },
    };
    if (PomodoroTimerService::hasShared()) {
        auto& timer = PomodoroTimerService::shared();
        services.state = [&timer](std::function<void(const PomodoroState&)> handler) {
            return timer.currentState().subscribe(std::move(handler));
        };
        services.currentState = [&timer] { return *timer.currentState(); };
        services.start = [&timer] { timer.start(); };
        services.pause = [&timer] { timer.pause(); };
        services.clock = clockOf(timer);
        services.completedBlocks = [&timer](std::function<void(bool)> handler) {
            // The timer tells a completed block first and, right after it in
            // the same step, whether it met the goal: the next event settles it.
            return timer.eventPublisher().subscribe(
                [handler = std::move(handler), pending = false](const PomodoroEvent& event) mutable {
                    // sessionCompleted followed by dailyGoalReached calls the handler with true;
                    // followed by an event of another kind, with false. A goal event with no
                    // completion pending calls nothing.
                    if (event.kind == PomodoroEvent::Kind::sessionCompleted) {
                        pending = true;
                        return;
                    }
                    if (pending) {
                        pending = false;
                        handler(event.kind == PomodoroEvent::Kind::dailyGoalReached);
                    }
                });
        };
    }
    if (TaskManagerService::hasShared()) {
        auto& tasks = TaskManagerService::shared();
        services.tasks = [&tasks](std::function<void(const std::vector<TaskItem>&)> handler) {
            return tasks.tasks().subscribe(std::move(handler));
        };
        services.addTask = [&tasks](const std::string& title) {
            (void)tasks.addTask(title, TaskPriority::none, std::nullopt);
        };
    }
    return services;
}

std::function<platform::Subscription(std::function<void(const std::optional<TavrinFocusClock>&)>)>
FocusModule::Services::clockOf(PomodoroTimerService& timer) {
    return [&timer](std::function<void(const std::optional<TavrinFocusClock>&)> handler) {
        // Either input re-derives the clock from the latest of both; an
        // unchanged clock is not delivered again.
        struct Latest {
            // The outer optional is empty until something has been delivered, the inner one when
            // the timer is idle. With a single level, a first value of "no clock" would look as if
            // it had already been sent.
            std::optional<std::optional<TavrinFocusClock>> sent;
            std::function<void(const std::optional<TavrinFocusClock>&)> handler;
        };
        auto latest = std::make_shared<Latest>(Latest{std::nullopt, std::move(handler)});
        // Holds the shared state weakly, while the returned subscription owns it. Once that is
        // gone, a late call finds nothing and returns.
        auto emit = [&timer, weak = std::weak_ptr<Latest>(latest)] {
            auto l = weak.lock();
            if (!l) {
                return;
            }
            auto value =
                FocusModule::clock(*timer.currentState(), *timer.totalDuration(), *timer.timeRemaining());
            if (l->sent && *l->sent == value) {
                return;
            }
            // Recorded before the call, so if the handler sets off another emission, that one is
            // already compared with this value.
            l->sent = value;
            l->handler(value);
        };
        // This subscription delivers the current value and so sends the first clock; the one on
        // the state below follows changes only.
        auto remaining = std::make_shared<platform::Subscription>(
            timer.timeRemaining().subscribe([emit](const double&) { emit(); }));
        auto state = std::make_shared<platform::Subscription>(
            timer.currentState().subscribeChanges([emit](const PomodoroState&) { emit(); }));
        return platform::Subscription([latest, remaining, state] {
            remaining->cancel();
            state->cancel();
        });
    };
}

FocusModule::FocusModule(TavrinCore& core, Services services)
    : manifest_(TavrinModuleManifest::manifest(TavrinModuleID::focus)), core_(core),
      services_(std::move(services)), self_(std::make_shared<FocusModule*>(this)) {}

FocusModule::~FocusModule() {
    subscriptions_.cancelAll();
}

void FocusModule::activate() {
    std::weak_ptr<FocusModule*> weak = self_;
    core_.actions().registerHandler(TavrinAction::Kind::startFocus, kFocus, [weak](const TavrinAction&) {
        auto self = weak.lock();
        if (!self || (*self)->services_.currentState().isRunning()) {
            return;
        }
        (*self)->services_.start();
    });
    core_.actions().registerHandler(TavrinAction::Kind::addTask, kFocus, [weak](const TavrinAction& action) {
        auto self = weak.lock();
        if (!self || action.kind() != TavrinAction::Kind::addTask) {
            return;
        }
        const std::string title = trimmedText(action.text());
        if (!title.empty()) {
            (*self)->services_.addTask(title);
        }
    });

    // Both lines must come before the state stream opens. Its first delivery is then compared with
    // the same state and publishes no event, even when a phase was already running at activation.
    last_ = services_.currentState();
    core_.context().isFocusSessionRunning.set(FocusTransitions::isFocusSession(last_));

    auto previousState = std::make_shared<std::optional<PomodoroState>>();
    subscriptions_.add(services_.state([weak, previousState](const PomodoroState& state) {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        // Drops a repeated state. The holder starts empty, so the first delivery after an
        // activation passes.
        if (*previousState && **previousState == state) {
            return;
        }
        *previousState = state;
        auto& module = **self;
        const auto events = FocusTransitions::events(module.last_, state);
        // The remembered state and the context flag are updated before anything is published, so a
        // bus listener that reads the context finds the new phase.
        module.last_ = state;
        module.core_.context().isFocusSessionRunning.set(FocusTransitions::isFocusSession(state));
        module.publish(events);
    }));
    subscriptions_.add(services_.clock([weak](const std::optional<TavrinFocusClock>& clock) {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        auto& context = (*self)->core_.context();
        if (!(context.focusClock.get() == clock)) {
            context.focusClock.set(clock);
        }
    }));
    subscriptions_.add(services_.completedBlocks([weak](bool reachedDailyGoal) {
        if (auto self = weak.lock()) {
            (*self)->publish({TavrinEvent::focusCompleted(reachedDailyGoal)});
        }
    }));
    // Forgets the known completions, so the first list delivered after activation only becomes the
    // baseline and tasks completed earlier raise no events.
    completedTaskIDs_.reset();
    subscriptions_.add(services_.tasks([weak](const std::vector<TaskItem>& tasks) {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        std::set<std::string> completed;
        for (const auto& task : tasks) {
            if (task.isCompleted) {
                completed.insert(task.id);
            }
        }
        auto& module = **self;
        // Counts the ids completed now but not in the list before: {a} followed by {a, b, c} gives
        // two events. A reopened task leaves the set, so completing it again counts again.
        std::size_t newlyCompleted = 0;
        if (module.completedTaskIDs_) {
            for (const auto& id : completed) {
                newlyCompleted += module.completedTaskIDs_->count(id) == 0 ? 1 : 0;
            }
        }
        module.completedTaskIDs_ = std::move(completed);
        module.publish(std::vector<TavrinEvent>(newlyCompleted, TavrinEvent::taskCompleted()));
    }));
}

// The streams are cancelled first, so the pause below reaches none of their handlers. The context
// is then cleared by hand, since no handler is left to do it.
void FocusModule::deactivate() {
    subscriptions_.cancelAll();
    if (services_.currentState().isRunning()) {
        services_.pause();
    }
    core_.context().isFocusSessionRunning.set(false);
    core_.context().focusClock.set(std::nullopt);
}

std::optional<TavrinFocusClock> FocusModule::clock(PomodoroState state, double totalDuration,
                                                   double remaining) {
    if (state.isIdle()) {
        return std::nullopt;
    }
    double progress = 0;
    // With 1500 s in total and 1200 s left, progress is 300 / 1500 = 0.2. More time left than the
    // total gives a negative value, which becomes 0; a negative time left gives more than 1, which
    // becomes 1.
    if (totalDuration > 0) {
        progress = (totalDuration - remaining) / totalDuration;
        // The negated comparison also catches NaN, for which `progress > 0` is false, and turns it
        // into 0.
        if (!(progress > 0)) {
            progress = 0;
        } else if (progress > 1) {
            progress = 1;
        }
    }
    const auto phase = state.phase();
    return TavrinFocusClock{.progress = progress,
                            .timeText = PomodoroTimerService::formatTime(remaining),
                            .isBreak = phase && isBreak(*phase),
                            .isPaused = state.isPaused()};
}

void FocusModule::publish(const std::vector<TavrinEvent>& events) {
    for (const auto& event : events) {
        core_.bus().publish(event, kFocus);
    }
}
