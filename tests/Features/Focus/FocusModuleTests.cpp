/*
 * Checks how the state of the focus timer reaches the rest of the core: as events on the bus, as
 * values in the context, and through the actions the module serves. The first two tests call pure
 * functions; the next group runs a real module on a fake whose published values are set by hand;
 * the last puts the real timer underneath and moves its time in small steps. Both fixtures start a
 * whole core, with recording modules in the places they do not study. The checks follow directly
 * on each change, so they rely on it being delivered at once.
 */
#include "Features/Focus/FocusModule.h"

#include "Core/Modules/InMemoryModuleLayoutStore.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Core/Modules/ModuleTestSupport.h"
#include "Core/Modules/TavrinCore.h"
#include "Features/Focus/Models/TaskItem.h"
#include "Features/Focus/Services/PomodoroTimerService.h"
#include "Platform/Testing/FakeBackground.h"
#include "Platform/Testing/FakeBootTimeScheduler.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Support/FoundationFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using M = TavrinModuleID;
using S = PomodoroState;
using P = PomodoroPhase;

// Turns an event into a short name so that whole sequences can be compared. A kind not listed
// becomes "other" and is not dropped, so an unexpected event still breaks the comparison.
std::string describe(const TavrinEvent& event) {
    if (event.is<TavrinEvent::FocusStarted>()) {
        return "focusStarted";
    }
    if (event.is<TavrinEvent::FocusEnded>()) {
        return "focusEnded";
    }
    if (event.is<TavrinEvent::FocusCompleted>()) {
        return "focusCompleted";
    }
    if (event.is<TavrinEvent::BreakStarted>()) {
        return "breakStarted";
    }
    if (event.is<TavrinEvent::BreakEnded>()) {
        return "breakEnded";
    }
    if (event.is<TavrinEvent::TaskCompleted>()) {
        return "taskCompleted";
    }
    return "other";
}

std::vector<std::string> describe(const std::vector<TavrinEvent>& events) {
    std::vector<std::string> out;
    for (const auto& e : events) {
        out.push_back(describe(e));
    }
    return out;
}

using Names = std::vector<std::string>;

// Only the ID and the done flag vary; the other values are the same for every task, so they cannot
// account for a difference between two lists.
TaskItem task(std::string id, bool done) {
    return TaskItem(std::move(id), "t", done, TaskPriority::none, 0, std::nullopt, 0);
}

// What the module sees of the timer and the task list.
struct FakeFocus {
    // Every function captures this object's address, so the fake must neither move nor go before
    // the module that holds them. The fixture declares it ahead of the module for that reason.
    FocusModule::Services services() {
        return FocusModule::Services{
            .state = [this](auto handler) { return state.subscribe(std::move(handler)); },
            .tasks = [this](auto handler) { return tasks.subscribe(std::move(handler)); },
            .currentState = [this] { return *state; },
            .start = [this] { ++starts; },
            .pause = [this] { ++pauses; },
            .addTask = [this](const std::string& title) { added.push_back(title); },
            .clock = [this](auto handler) { return clock.subscribe(std::move(handler)); },
            .completedBlocks =
                [this](std::function<void(bool)> handler) {
                    // The subject hands out a const reference while the service's handler takes a
                    // plain bool, so a small wrapper sits between them and owns the handler.
                    return completed.subscribe(
                        [handler = std::move(handler)](const bool& reachedGoal) { handler(reachedGoal); });
                },
        };
    }
    platform::Published<PomodoroState> state{S::idle()};
    platform::Published<std::vector<TaskItem>> tasks;
    platform::Published<std::optional<TavrinFocusClock>> clock;
    platform::Subject<bool> completed;
    int starts = 0;
    int pauses = 0;
    std::vector<std::string> added;
};

} // namespace

TEST(FocusTransitions, pauseCountsAsItsPhaseAndAChangeEndsThenStarts) {
    struct Case {
        S from;
        S to;
        Names events;
    };
    // A pause has the phase it interrupts, so work to paused work yields nothing, and idle to a
    // paused short break counts as a break starting. Short and long breaks are different phases:
    // moving between them ends one and starts the other, with the end first.
    const Case cases[] = {
        {S::idle(), S::idle(), {}},
        {S::idle(), S::work(), {"focusStarted"}},
        {S::idle(), S::paused(P::shortBreak), {"breakStarted"}},
        {S::work(), S::paused(P::work), {}},
        {S::paused(P::work), S::work(), {}},
        {S::work(), S::shortBreak(), {"focusEnded", "breakStarted"}},
        {S::work(), S::idle(), {"focusEnded"}},
        {S::longBreak(), S::idle(), {"breakEnded"}},
        {S::shortBreak(), S::paused(P::longBreak), {"breakEnded", "breakStarted"}},
        {S::longBreak(), S::work(), {"breakEnded", "focusStarted"}},
        {S::paused(P::shortBreak), S::longBreak(), {"breakEnded", "breakStarted"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(describe(FocusTransitions::events(c.from, c.to)), c.events)
            << c.from.titleKey() << " -> " << c.to.titleKey();
    }
    EXPECT_TRUE(FocusTransitions::isFocusSession(S::work()));
    EXPECT_TRUE(FocusTransitions::isFocusSession(S::paused(P::work)));
    EXPECT_FALSE(FocusTransitions::isFocusSession(S::idle()));
    EXPECT_FALSE(FocusTransitions::isFocusSession(S::shortBreak()));
    EXPECT_FALSE(FocusTransitions::isFocusSession(S::paused(P::longBreak)));
}

TEST(FocusModuleClock, boundsProgressAndTime) {
    EXPECT_FALSE(FocusModule::clock(S::idle(), 1500, 1500));
    // The arguments are the state, the total seconds and the seconds left. With everything left,
    // progress is 0.
    const auto full = FocusModule::clock(S::work(), 1500, 1500);
    ASSERT_TRUE(full);
    EXPECT_EQ(*full, (TavrinFocusClock{0, "25:00", false, false}));
    // Fractions are cut off, not rounded, so 59.9 seconds do not show as a full minute. In the
    // next line the minutes run on past 59, since the text has no hours.
    EXPECT_EQ(FocusModule::clock(S::work(), 1500, 59.9)->timeText, "00:59");
    EXPECT_EQ(FocusModule::clock(S::work(), 7200, 7200)->timeText, "120:00");
    // Three seconds past the end is held at the end: progress 1 and "00:00", not a negative time.
    const auto over = FocusModule::clock(S::shortBreak(), 300, -3);
    EXPECT_EQ(*over, (TavrinFocusClock{1, "00:00", true, false}));
    // A total of zero would mean dividing by zero; progress is 0 instead, and the flags still
    // follow the phase.
    EXPECT_EQ(FocusModule::clock(S::paused(P::longBreak), 0, 10)->progress, 0);
    EXPECT_TRUE(FocusModule::clock(S::paused(P::longBreak), 0, 10)->isBreak);
    EXPECT_TRUE(FocusModule::clock(S::paused(P::work), 100, 10)->isPaused);
    EXPECT_FALSE(FocusModule::clock(S::paused(P::work), 100, 10)->isBreak);
    // A damaged remaining time is bounded before it becomes whole seconds.
    EXPECT_EQ(FocusModule::clock(S::work(), 1500, 1e300)->timeText, "153333333333333333:20");
    // The long time above is 9.2e18 seconds, as 153333333333333333 × 60 + 20, a little below the
    // largest signed 64-bit number. NaN needs care of its own, because every ordering comparison
    // with it is false and a plain clamp would let it through.
    EXPECT_EQ(FocusModule::clock(S::work(), 1500, std::nan(""))->progress, 0);
}

class FocusModuleTest : public ::testing::Test {
protected:
    FocusModuleTest() {
        // The stored layout has only focus active; the second argument supplies a layout with
        // nothing active.
        registry = std::make_unique<ModuleRegistry>(
            std::make_shared<InMemoryModuleLayoutStore>(tavrin::testing::layoutWithActive({M::focus})),
            [] { return tavrin::testing::layoutWithActive({}); });
        core = std::make_unique<TavrinCore>(*registry, [](const std::string&) {});
        std::vector<std::shared_ptr<TavrinModule>> modules;
        // The core receives a module for every ID. Only focus is the real one, and it is also kept
        // in a member so that tests can ask whether it runs.
        for (const auto id : TavrinModuleIDs::allCases) {
            if (id == M::focus) {
                module = std::make_shared<FocusModule>(*core, fake.services());
                modules.push_back(module);
            } else {
                modules.push_back(std::make_shared<tavrin::testing::RecordingModule>(id, journal));
            }
        }
        // Subscribed before the core starts, so anything published during the start is recorded as
        // well. The check that a fresh start is silent depends on this order.
        listening = core->bus().subscribe(TavrinParticipant::core(),
                                          [this](const TavrinEvent& e) { events.push_back(describe(e)); });
        core->start(modules, CoreQuickActions{});
    }

    FakeFocus fake;
    tavrin::testing::Journal journal;
    std::unique_ptr<ModuleRegistry> registry;
    std::unique_ptr<TavrinCore> core;
    std::shared_ptr<FocusModule> module;
    platform::Subscription listening;
    Names events;
};

TEST_F(FocusModuleTest, publishesPhaseEventsAndKeepsTheContextFlag) {
    ASSERT_TRUE(module->isRunning());
    EXPECT_TRUE(events.empty());
    fake.state.set(S::work());
    EXPECT_TRUE(*core->context().isFocusSessionRunning);
    fake.state.set(S::work()); // an equal state says nothing
    fake.state.set(S::paused(P::work));
    EXPECT_TRUE(*core->context().isFocusSessionRunning);
    fake.state.set(S::shortBreak());
    EXPECT_FALSE(*core->context().isFocusSessionRunning);
    fake.state.set(S::idle());
    // Five states were set but only four events came out: the repeated work state and the pause
    // within work add nothing, and leaving work for the break gives two.
    EXPECT_EQ(events, (Names{"focusStarted", "focusEnded", "breakStarted", "breakEnded"}));

    // Completion arrives on a channel of its own, apart from the phase changes. The value says
    // whether the goal was reached, and a block that did not reach it still counts as completed.
    fake.completed.send(false);
    EXPECT_EQ(events.back(), "focusCompleted");
}

TEST_F(FocusModuleTest, servesItsActionsOnlyWhileActive) {
    auto& actions = core->actions();
    fake.state.set(S::shortBreak());
    // True means that the action found a handler, not that the timer was started, as the next line
    // shows.
    EXPECT_TRUE(actions.perform(TavrinAction::startFocus()));
    EXPECT_EQ(fake.starts, 0); // a running break is left alone
    fake.state.set(S::paused(P::shortBreak));
    actions.perform(TavrinAction::startFocus());
    // A paused break is different from a running one: here the start request goes through to the
    // timer.
    EXPECT_EQ(fake.starts, 1);

    // Nothing remains after trimming, so no task is added. The next title loses its outer spaces
    // and line break but keeps the space inside.
    actions.perform(TavrinAction::addTask("   \n"));
    actions.perform(TavrinAction::addTask("  Call Ana \n"));
    EXPECT_EQ(fake.added, (std::vector<std::string>{"Call Ana"}));

    registry->setActive(M::focus, false);
    // Once the module is inactive the action finds no handler, so perform reports false and the
    // list of added titles stays at one.
    EXPECT_FALSE(actions.perform(TavrinAction::addTask("later")));
    EXPECT_EQ(fake.added.size(), 1u);
}

TEST_F(FocusModuleTest, completedTasksPublishOncePerNewlyCompletedID) {
    // The list was empty before, so "C" counts as newly completed although it arrives already
    // done.
    fake.tasks.set({task("A", false), task("B", false), task("C", true)});
    EXPECT_EQ(events, (Names{"taskCompleted"}));
    // Tasks already done when the module starts publish nothing.
    registry->setActive(M::focus, false);
    registry->setActive(M::focus, true);
    EXPECT_EQ(events.size(), 1u);
    // Compared with the list seen at the restart, "A" and "B" are new and "C" is not, so two
    // events join the first.
    fake.tasks.set({task("A", true), task("B", true), task("C", true)});
    EXPECT_EQ(events, (Names{"taskCompleted", "taskCompleted", "taskCompleted"}));
    // Reopened (or deleted) says nothing; completed again says it once more.
    fake.tasks.set({task("A", false), task("B", true)});
    EXPECT_EQ(events.size(), 3u);
    // "A" was open in the list just before, so it counts afresh, while "B" stayed done throughout:
    // one more event, four in all.
    fake.tasks.set({task("A", true), task("B", true)});
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(FocusModuleTest, theClockReachesTheContextAndDeactivationPausesAndClears) {
    const TavrinFocusClock clock{0.5, "02:30", true, false};
    fake.state.set(S::shortBreak());
    fake.clock.set(clock);
    EXPECT_EQ(*core->context().focusClock, clock);

    events.clear();
    registry->setActive(M::focus, false);
    EXPECT_FALSE(module->isRunning());
    // Switching the module off during a running break pauses the timer once. The context is
    // emptied too, so no reader is left with a clock that has stopped being updated.
    EXPECT_EQ(fake.pauses, 1);
    EXPECT_FALSE(*core->context().isFocusSessionRunning);
    EXPECT_FALSE(core->context().focusClock->has_value());

    // Back on, the context follows the timer again without start events.
    fake.state.set(S::paused(P::work));
    registry->setActive(M::focus, true);
    // Nothing was sent after the restart: the module picked up the state that was set while it was
    // off, and paused work counts as a session.
    EXPECT_TRUE(*core->context().isFocusSessionRunning);
    EXPECT_EQ(*core->context().focusClock, clock);
    EXPECT_TRUE(events.empty());

    // A paused timer is left as it is.
    registry->setActive(M::focus, false);
    EXPECT_EQ(fake.pauses, 1);
}

namespace {

// The real timer under the focus module and the core's connections, the
// notch module serving notices: a block's end as the notch hears of it.
class FocusCelebrationTest : public ::testing::Test {
protected:
    // The timer is given bare pointers to the clock, loop, boot time and background. Those members
    // are declared before it and so are destroyed after it.
    FocusCelebrationTest() {
        PomodoroTimerService::Dependencies deps;
        deps.dataDirectory = folder.path();
        deps.background = &background;
        // A goal of two blocks; breaks start by themselves, work does not.
        deps.configuration = PomodoroConfiguration(25, 5, 15, 4, 2, true, false, false);
        deps.defaults = env.environment().userDefaults();
        deps.clock = &clock;
        deps.runLoop = &loop;
        deps.bootTime = &bootTime;
        timer = std::make_unique<PomodoroTimerService>(std::move(deps));
        // Has to happen before the loop below calls FocusModule::Services::live(), which is given
        // no timer and must find the installed one. The returned installation is declared after
        // the timer, so it is released first.
        timerShared = PomodoroTimerService::install(*timer);

        registry =
            std::make_unique<ModuleRegistry>(std::make_shared<InMemoryModuleLayoutStore>(
                                                 tavrin::testing::layoutWithActive({M::zodiz, M::focus})),
                                             [] { return tavrin::testing::layoutWithActive({}); });
        core = std::make_unique<TavrinCore>(*registry, [](const std::string&) {});
        std::vector<std::shared_ptr<TavrinModule>> modules;
        for (const auto id : TavrinModuleIDs::allCases) {
            if (id == M::focus) {
                modules.push_back(std::make_shared<FocusModule>(*core, FocusModule::Services::live()));
                continue;
            }
            auto module = std::make_shared<tavrin::testing::RecordingModule>(id, journal);
            if (id == M::zodiz) {
                // Registers the handler on activation, which comes with core->start() below; by
                // then the core member that the lambda reads is set. Each notice's text is kept,
                // so tests can count them.
                module->onActivate = [this] {
                    core->actions().registerHandler(
                        TavrinAction::Kind::showZodizNotice, TavrinParticipant::module(M::zodiz),
                        [this](const TavrinAction& action) { notices.push_back(action.text()); });
                };
            }
            modules.push_back(module);
        }
        core->start(modules, CoreQuickActions{});
    }

    // A whole block, and the break after it.
    void runBlock() {
        timer->start();
        // 25 minutes of work, 5 of break and 4 spare seconds make 1804 seconds, or 3608 steps.
        // Half a second is exact in binary, so the countdown lands on zero without drifting.
        for (double left = 25 * 60 + 5 * 60 + 4; left > 0; left -= 0.5) {
            // The loop and the boot time are separate time sources, so both move by the same
            // amount in every step; otherwise they would drift apart.
            loop.advance(0.5);
            bootTime.advance(0.5);
            // Looked at in each step because the highlight may be gone again by the end of the
            // block. Once seen, the flag stays set.
            if (timer->highlight().get()) {
                highlightSeen = true;
            }
        }
        // The break ended and work does not start by itself, so the timer rests and the next call
        // can begin a new block. A failed assertion only leaves this function, and the calling
        // test carries on.
        ASSERT_TRUE(timer->currentState().get().isIdle());
    }

    tavrin::testing::TestEnvironment env;
    tavrin::testing::TempDir folder;
    platform::testing::FakeClock clock{795016800.0};
    platform::testing::ManualRunLoop loop{&clock};
    platform::testing::FakeBootTimeScheduler bootTime;
    platform::testing::FakeBackground background{true};
    std::unique_ptr<PomodoroTimerService> timer;
    Installation timerShared;
    tavrin::testing::Journal journal;
    std::unique_ptr<ModuleRegistry> registry;
    std::unique_ptr<TavrinCore> core;
    std::vector<std::string> notices;
    bool highlightSeen = false;
};

} // namespace

// An ordinary block gets the celebration notice; the block that meets the
// day's goal gets the goal highlight in the closed notch instead, which the
// notice would cover for its whole time on screen.
TEST_F(FocusCelebrationTest, theGoalBlockShowsItsHighlightWithoutACoveringNotice) {
    // The first of the two blocks the goal asks for. The highlight has to be checked before the
    // second run, since nothing resets the flag between them.
    runBlock();
    EXPECT_EQ(notices.size(), 1U);
    EXPECT_FALSE(highlightSeen);

    runBlock();
    EXPECT_TRUE(highlightSeen);
    // Still the one notice from the first block: the second added none.
    EXPECT_EQ(notices.size(), 1U) << "the goal block's highlight is covered by a notice";
}
