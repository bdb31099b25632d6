/*
 * Checks the two compact Pomodoro views: a ring icon that is handed its progress and state, and a
 * time label that watches a timer by itself. The tests move time by hand with loop.advance(), so a
 * glide can be examined half way and at its end. For the icon they follow the phase, the progress
 * and whether the frame clock still ticks; for the label, the text, colour and size through the
 * timer's states.
 */
#include "Features/ZodizOverlay/Views/Components/CompactPomodoroIconView.h"
#include "Features/ZodizOverlay/Views/Components/CompactPomodoroTimeObserverView.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinRing.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/Views/ViewTestTiming.h"
#include "Support/ViewRendering.h"
#include "Support/ZodizServiceFakes.h"

namespace {

using namespace tavrin::testing;

// Only the label's test uses the timer; the ring tests pass their values in directly.
class CompactPomodoroViewsTests : public ViewTimingTest {
protected:
    FakePomodoroTimer timer;
};

TEST_F(CompactPomodoroViewsTests, TheRingTakesItsPhaseFromTheStateAndGlides) {
    CompactPomodoroIconView icon(0.25, PomodoroState::work());
    EXPECT_EQ(icon.size(), QSize(14, 18));
    // The 14-point ring sits in the middle of the 18-point height: (18 - 14) / 2 = 2.
    EXPECT_EQ(icon.ring()->geometry(), QRect(0, 2, 14, 14));
    EXPECT_EQ(icon.ring()->phase(), TavrinRing::Phase::work);
    EXPECT_DOUBLE_EQ(icon.ring()->progress(), 0.25);
    EXPECT_EQ(icon.accessibleName().toStdString(), PomodoroState::work().localizedTitle());
    saveViewImage(renderWidget(icon), QStringLiteral("CompactPomodoroIconView"), QStringLiteral("work"));

    icon.show();
    // Being paused outweighs the phase it carries: a paused short break is drawn as paused, not as
    // rest. The phase changes at once, while the progress glides.
    icon.setValues(0.75, PomodoroState::paused(PomodoroPhase::shortBreak));
    EXPECT_EQ(icon.ring()->phase(), TavrinRing::Phase::paused);
    loop.advance(0.25);
    // Half way from 0.25 to 0.75 is 0.5; the tolerance allows for the frame on which the clock
    // last drew.
    EXPECT_NEAR(icon.ring()->progress(), 0.5, 0.05);
    // Now 0.65 seconds in all, past the end of the glide, so the value must be exact and the clock
    // stopped.
    loop.advance(0.4);
    EXPECT_DOUBLE_EQ(icon.ring()->progress(), 0.75);
    EXPECT_FALSE(icon.frameClock().isTicking());

    icon.setValues(0.75, PomodoroState::longBreak());
    EXPECT_EQ(icon.ring()->phase(), TavrinRing::Phase::rest);
    // Idle shares the paused look, so the tooltip is what tells the two apart.
    icon.setValues(0.75, PomodoroState::idle());
    EXPECT_EQ(icon.ring()->phase(), TavrinRing::Phase::paused);
    EXPECT_EQ(icon.toolTip().toStdString(), PomodoroState::idle().localizedTitle());
}

// A 25-minute block advances its ring by 1/1500 a second: far less than a
// pixel of a 14-point ring, so it is drawn at once, with no frames to glide
// it. A jump of a quarter glides, in no more frames than it has pixels.
TEST_F(CompactPomodoroViewsTests, TheRingSpendsNoMoreFramesThanItHasPixelsToMove) {
    CompactPomodoroIconView icon(0.5, PomodoroState::work());
    icon.show();
    // The circumference is at most 14 × 3.14, about 44 points, so this step moves the end by some
    // 0.03 of a point.
    icon.setValues(0.5 + 1.0 / 1500, PomodoroState::work());
    EXPECT_DOUBLE_EQ(icon.ring()->progress(), 0.5 + 1.0 / 1500);
    EXPECT_FALSE(icon.frameClock().isTicking());

    icon.setValues(0.75, PomodoroState::work());
    int frames = 0;
    double last = icon.ring()->progress();
    // Gives up after 240 steps, one second in all, so a clock that did not stop could not hang the
    // test.
    for (int step = 0; step < 240 && icon.frameClock().isTicking(); ++step) {
        loop.advance(1.0 / 240);
        // Counts changes of the drawn value, not turns of the loop, as several turns can pass
        // between two frames.
        if (icon.ring()->progress() != last) {
            ++frames;
            last = icon.ring()->progress();
        }
    }
    EXPECT_DOUBLE_EQ(icon.ring()->progress(), 0.75);
    // A quarter of the ring's circumference is some eleven pixels.
    EXPECT_GT(frames, 1);
    // A quarter of 44 points is 11, which leaves two frames to spare.
    EXPECT_LE(frames, 13);
}

TEST_F(CompactPomodoroViewsTests, TheTimeFollowsTheTimerAndIsEmptyWhileIdle) {
    CompactPomodoroTimeObserverView time(timer);
    EXPECT_TRUE(time.isEmpty());
    EXPECT_EQ(time.sizeHint(), QSize(0, 0));

    // Set before the state, because the label reads the text as soon as the state changes.
    timer.time = "24:59";
    timer.currentState().set(PomodoroState::work());
    EXPECT_EQ(time.text(), QStringLiteral("24:59"));
    EXPECT_EQ(time.color(), toQColor(TavrinTheme::dark().accentText()));
    EXPECT_EQ(time.accessibleName().toStdString(), PomodoroState::work().localizedTitle() + ", 24:59");
    time.resize(time.sizeHint());
    saveViewImage(renderWidget(time), QStringLiteral("CompactPomodoroTimeObserverView"),
                  QStringLiteral("work"));

    // A tick tells before the value changes: the view reads it afterwards.
    timer.tick();
    timer.time = "24:58";
    // Runs the work already posted without moving the time on.
    loop.advance(0);
    EXPECT_EQ(time.text(), QStringLiteral("24:58"));

    timer.currentState().set(PomodoroState::paused(PomodoroPhase::shortBreak));
    EXPECT_EQ(time.color(), toQColor(TavrinTheme::dark().textSecondary()));
    timer.currentState().set(PomodoroState::longBreak());
    EXPECT_EQ(time.color(), toQColor(TavrinTheme::dark().restText()));

    timer.time = "62:05";
    timer.tick();
    loop.advance(0);
    // Never cut short: the view asks for the whole text's width.
    EXPECT_GE(time.sizeHint().width(), time.fontMetrics().horizontalAdvance(QStringLiteral("62:05")) - 1);

    // The timer still holds "62:05", so the label goes empty because of the state and not for lack
    // of text.
    timer.currentState().set(PomodoroState::idle());
    EXPECT_TRUE(time.isEmpty());
    loop.advance(0);
    EXPECT_EQ(loop.pendingTimerCount(), 0U) << "nothing waits once the timer is idle";
}

} // namespace
