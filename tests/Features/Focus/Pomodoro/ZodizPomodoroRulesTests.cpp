/*
 * Checks the rules behind the Pomodoro page as plain functions: they turn a width, a timer state
 * or a count into sizes, colours, text keys and symbols. No widget or running timer is involved,
 * so each case passes its input directly, mostly from tables that include the values on either
 * side of a limit.
 */
#include "Features/Focus/Pomodoro/ZodizPomodoroRules.h"

#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <gtest/gtest.h>

namespace {

namespace R = ZodizPomodoroRules;

TEST(ZodizPomodoroRules, WidthsByAvailableWidth) {
    const struct {
        double available;
        R::Widths expected;
    } cases[] = {
        {488, {false, 124, 356, 0}},  {519, {false, 124, 387, 0}},  {520, {true, 150, 222, 132}},
        {540, {true, 150, 237, 137}}, {554, {true, 150, 247, 141}}, {588, {true, 150, 272, 150}},
        {600, {true, 150, 284, 150}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.available);
        const R::Widths w = R::widths(c.available);
        EXPECT_EQ(w, c.expected);
        // Gaps are 8 wide: one between two cards, two between three. At 540 that makes 150 + 237 +
        // 137 + 16, so the parts always add up to the available width.
        const double gaps = w.showsTaskColumn ? 16 : 8;
        EXPECT_DOUBLE_EQ(w.ringCard + w.sessionCard + w.taskColumn + gaps, c.available);
    }
}

TEST(ZodizPomodoroRules, RingDiameterAndTimeSize) {
    EXPECT_DOUBLE_EQ(R::ringDiameter(124, 200), 96);
    EXPECT_DOUBLE_EQ(R::timeTextSize(96), 24);
    // Here the height decides: 154 gives 110 and 162 gives 118, each 44 less. More height then no
    // longer helps, as 400 still gives 118, and a height of 20 stops at the floor of 60.
    EXPECT_DOUBLE_EQ(R::ringDiameter(150, 154), 110);
    // A quarter of 110 would be 27.5; the size comes out as a whole number.
    EXPECT_DOUBLE_EQ(R::timeTextSize(110), 28);
    EXPECT_DOUBLE_EQ(R::ringDiameter(150, 162), 118);
    EXPECT_DOUBLE_EQ(R::ringDiameter(150, 400), 118);
    EXPECT_DOUBLE_EQ(R::ringDiameter(150, 20), 60);
}

TEST(ZodizPomodoroRules, StateLookTable) {
    const TavrinTheme theme = TavrinTheme::dark();
    // Idle appears twice because only the celebration flag tells its two looks apart. The last
    // case is paused within a break and must look paused, not like rest.
    const struct {
        PomodoroState state;
        bool celebration;
        TavrinRingPhase phase;
        std::string_view key;
        TavrinRGB color;
    } cases[] = {
        {PomodoroState::idle(), true, TavrinRingPhase::done, "pomodoro.goalMet", theme.successText()},
        {PomodoroState::idle(), false, TavrinRingPhase::idle, "pomodoro.sublabel.ready",
         theme.textTertiary()},
        {PomodoroState::work(), false, TavrinRingPhase::work, "pomodoro.sublabel.work", theme.accentText()},
        {PomodoroState::shortBreak(), false, TavrinRingPhase::rest, "pomodoro.sublabel.break",
         theme.restText()},
        {PomodoroState::longBreak(), false, TavrinRingPhase::rest, "pomodoro.sublabel.longBreak",
         theme.restText()},
        {PomodoroState::paused(PomodoroPhase::shortBreak), false, TavrinRingPhase::paused,
         "pomodoro.sublabel.paused", theme.textTertiary()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const auto look = R::stateLook(theme, c.state, c.celebration);
        EXPECT_EQ(look.ringPhase, c.phase);
        EXPECT_EQ(look.labelKey, c.key);
        EXPECT_EQ(look.color, c.color);
    }
}

TEST(ZodizPomodoroRules, GoalCelebrationOnlyWhileIdleAtTheGoal) {
    EXPECT_TRUE(R::isGoalCelebration(PomodoroState::idle(), 8, 8));
    EXPECT_FALSE(R::isGoalCelebration(PomodoroState::idle(), 7, 8));
    // Passing the goal during a running block, 9 of 8, does not celebrate.
    EXPECT_FALSE(R::isGoalCelebration(PomodoroState::work(), 9, 8));
    // The celebration fills the ring and plain idle empties it, both ignoring the 0.2 passed in; a
    // paused block keeps its 0.4.
    EXPECT_DOUBLE_EQ(R::ringProgress(PomodoroState::idle(), true, 0.2), 1);
    EXPECT_DOUBLE_EQ(R::ringProgress(PomodoroState::idle(), false, 0.2), 0);
    EXPECT_DOUBLE_EQ(R::ringProgress(PomodoroState::paused(PomodoroPhase::work), false, 0.4), 0.4);
}

TEST(ZodizPomodoroRules, CycleDots) {
    using D = R::CycleDot;
    // One done, the second under way: dimmed accent.
    EXPECT_EQ(R::cycleDots(PomodoroState::work(), 1, 4),
              (std::vector<D>{{true, 1}, {true, 0.55}, {false, 1}, {false, 1}}));
    // Paused during the same block: the current dot is track.
    EXPECT_EQ(R::cycleDots(PomodoroState::paused(PomodoroPhase::work), 1, 4),
              (std::vector<D>{{true, 1}, {false, 1}, {false, 1}, {false, 1}}));
    // A full cycle keeps the index at its length and every dot filled.
    EXPECT_EQ(R::cycleIndex(4, 4), 4);
    // Index 4 lies past the last dot, 3, so no dot counts as current and none is dimmed.
    EXPECT_EQ(R::cycleDots(PomodoroState::work(), 4, 4),
              (std::vector<D>{{true, 1}, {true, 1}, {true, 1}, {true, 1}}));
    // Never fewer than one dot.
    EXPECT_EQ(R::cycleDots(PomodoroState::idle(), 0, 0).size(), 1U);
}

TEST(ZodizPomodoroRules, ContextRowAndMainButton) {
    const auto paused = PomodoroState::paused(PomodoroPhase::work);
    EXPECT_EQ(R::contextRow(PomodoroState::idle(), true, 3), R::ContextRow::presets);
    EXPECT_EQ(R::contextRow(paused, true, 3), R::ContextRow::presets);
    // While a block runs, the next task shows only if there is one to show; with a count of 0 the
    // row falls back to today's total.
    EXPECT_EQ(R::contextRow(PomodoroState::work(), true, 1), R::ContextRow::nextTask);
    EXPECT_EQ(R::contextRow(PomodoroState::work(), true, 0), R::ContextRow::today);
    EXPECT_EQ(R::contextRow(PomodoroState::shortBreak(), false, 3), R::ContextRow::today);

    EXPECT_EQ(R::mainButtonLabelKey(PomodoroState::idle()), "pomodoro.btn.start");
    // A break is running time as well, so its button pauses just as in a work block.
    EXPECT_EQ(R::mainButtonLabelKey(PomodoroState::longBreak()), "pomodoro.btn.pause");
    EXPECT_EQ(R::mainButtonLabelKey(paused), "pomodoro.btn.resume");
    EXPECT_EQ(R::mainButtonSymbol(PomodoroState::work()), "pause.fill");
    EXPECT_EQ(R::mainButtonSymbol(paused), "play.fill");
}

} // namespace
