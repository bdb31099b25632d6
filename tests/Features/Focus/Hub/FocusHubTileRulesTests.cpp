/*
 * Checks the functions that turn a timer state, a block count or a task list into what the focus
 * views show, passing values straight in with no clock, widget or store.
 */
#include "Features/Focus/Hub/FocusHubTileRules.h"

#include "Core/Localization/Loc.h"

#include <gtest/gtest.h>

namespace {

namespace R = FocusHubTileRules;

TEST(FocusHubTileRules, PerStateClass) {
    // Paused from a long break on purpose: the ring has to answer paused here, while a running
    // long break answers rest, so being paused outranks the phase underneath.
    const auto paused = PomodoroState::paused(PomodoroPhase::longBreak);
    EXPECT_EQ(R::stateClass(PomodoroState::idle()), R::StateClass::idle);
    EXPECT_EQ(R::stateClass(PomodoroState::shortBreak()), R::StateClass::running);
    EXPECT_EQ(R::stateClass(paused), R::StateClass::paused);

    EXPECT_EQ(R::ringPhase(PomodoroState::longBreak()), TavrinRingPhase::rest);
    EXPECT_EQ(R::ringPhase(paused), TavrinRingPhase::paused);

    EXPECT_EQ(R::button(PomodoroState::work()).titleKey, "hub.focus.pause");
    EXPECT_FALSE(R::button(PomodoroState::work()).isPrimary);
    EXPECT_EQ(R::button(paused).titleKey, "hub.focus.resume");
    EXPECT_TRUE(R::button(PomodoroState::idle()).isPrimary);

    EXPECT_EQ(R::sidebarText(PomodoroState::idle(), "25:00"), std::nullopt);
    EXPECT_EQ(R::sidebarText(paused, "07:12"), "07:12");
    EXPECT_EQ(R::statusLine(PomodoroState::idle(), "25:00"), loc("pomodoro.state.idle"));
    EXPECT_EQ(R::statusLine(PomodoroState::work(), "24:59"), loc("pomodoro.state.work") + " \u00B7 24:59");
}

TEST(FocusHubTileRules, BlocksStayInsideTheCycle) {
    // The second number is capped by the first, and the first is at least one: a fifth block of
    // four still gives 4 and 4, and zero of zero gives 1 and 0.
    EXPECT_EQ(R::blocks(4, 5), (R::Blocks{4, 4}));
    EXPECT_EQ(R::blocks(0, 0), (R::Blocks{1, 0}));
    EXPECT_EQ(R::blocks(4, 2), (R::Blocks{4, 2}));
}

TEST(FocusHubTileRules, CurrentTaskPrefersTheOpenLinkedOne) {
    const auto item = [](const std::string& id, bool done) {
        return TaskItem(id, id, done, TaskPriority::none, 0, std::nullopt, 0);
    };
    // The done task leads and the linked one comes last, so neither taking the head of the list
    // nor taking the first open task would find "linked".
    const std::vector<TaskItem> list{item("done", true), item("first", false), item("linked", false)};
    EXPECT_EQ(R::currentTask(list, std::string("linked"))->id, "linked");
    EXPECT_EQ(R::currentTask(list, std::nullopt)->id, "first");
    // Linked but done, or gone: the first open task stands in.
    EXPECT_EQ(R::currentTask(list, std::string("done"))->id, "first");
    EXPECT_EQ(R::currentTask(list, std::string("missing"))->id, "first");
    EXPECT_EQ(R::currentTask({item("done", true)}, std::nullopt), std::nullopt);
}

} // namespace
