/*
 * Checks the pulsing highlight behind a control: its opacity over time, the area it covers and
 * when its frame clock runs. introHint switches it on or off for a control, and IntroHint::of
 * finds it again or gives null. HintStage supplies a shown button and hand-driven time; its
 * framesOver counts the steps that found a timer armed, which is how the tests show that a hidden,
 * switched-off or motionless hint costs no frames.
 */
#include "Features/MainWindow/Views/IntroHint.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinTextButton.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/FrameClock.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Support/PaintCounter.h"
#include "Support/QtTestApp.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace tavrin::testing;

namespace {

// A replay button in a shown window, on a loop and clock that move only
// when told.
struct HintStage {
    HintStage() {
        ViewEnvironment::setTheme(&host, TavrinTheme::dark(), TavrinAccentRole::brand);
        host.resize(300, 120);
        button = new TavrinTextButton(
            QStringLiteral("Show the introduction"), [this] { ++clicks; }, &host);
        button->setGeometry(100, 50, 120, 20);
        host.show();
        QApplication::processEvents();
    }
    // Moves time on in sixtieths of a second; how many of them found a
    // timer armed.
    int framesOver(double seconds) {
        int frames = 0;
        // Adding 0.5 rounds to the nearest step, so 1.6 s gives 96 steps even if the product falls
        // just short. The timer is looked at before time moves, so one that fires in a step is
        // counted for that step.
        for (int step = 0; step < static_cast<int>(seconds * 60 + 0.5); ++step) {
            frames += loop.pendingTimerCount() > 0 ? 1 : 0;
            loop.advance(1.0 / 60);
            QApplication::processEvents();
        }
        return frames;
    }

    // The installed lambda reads this when it is called, so a test can change it after the stage
    // is built.
    bool reduces = false;
    // Before any widget.
    bool app = (qtTestApp(), true);
    platform::testing::FakeClock clock;
    platform::testing::ManualRunLoop loop{&clock};
    Installation timing = ViewTiming::install(loop, clock);
    Installation motion = ViewTiming::installReducesMotion([this] { return reduces; });
    QWidget host;
    TavrinTextButton* button = nullptr;
    int clicks = 0;
};

} // namespace

TEST(IntroHint, PulsesBetweenDimAndBrightOverOnePointSixSecondsEachWay) {
    struct Case {
        double elapsed;
        double opacity;
    };
    // A full pulse lasts 3.2 s, so 4.8 s is 1.6 s into the second one and back at 1.0. A negative
    // time is held at the dim 0.4.
    for (const auto& c : {Case{0, 0.4}, Case{0.8, 0.7}, Case{1.6, 1.0}, Case{2.4, 0.7}, Case{3.2, 0.4},
                          Case{4.8, 1.0}, Case{-1, 0.4}}) {
        EXPECT_NEAR(IntroHint::opacityAt(c.elapsed, false), c.opacity, 1e-9) << c.elapsed;
    }
    // A straight line from 0.4 to 1.0 would already be at 0.475 after 0.2 s, so staying below 0.45
    // needs a slow start.
    EXPECT_LT(IntroHint::opacityAt(0.2, false), 0.45) << "eases out of the dim phase";
    EXPECT_EQ(IntroHint::opacityAt(0.8, true), 0.8);
    EXPECT_EQ(IntroHint::opacityAt(1.6, true), 0.8);

    // A negative inset reaches past the control, half as far up and down.
    EXPECT_EQ(IntroHint::area(QRectF(10, 10, 100, 20), -6), QRectF(4, 7, 112, 26));
    EXPECT_EQ(IntroHint::area(QRectF(10, 10, 100, 20), 0), QRectF(10, 10, 100, 20));
}

TEST(IntroHint, SitsBehindTheShownControlAndRunsFramesOnlyWhileOnAndSeen) {
    HintStage stage;
    // Never on: nothing is made and no clock runs.
    introHint(stage.button, false, -6);
    EXPECT_EQ(IntroHint::of(stage.button), nullptr);
    EXPECT_EQ(stage.loop.pendingTimerCount(), 0U);

    introHint(stage.button, true, -6);
    QApplication::processEvents();
    auto* hint = IntroHint::of(stage.button);
    ASSERT_NE(hint, nullptr);
    // A sibling of the button rather than its child, so it can reach past the button's edges and
    // lie behind it.
    EXPECT_EQ(hint->parentWidget(), &stage.host);
    // The button is at 100,50 and measures 120 by 20. An inset of -6 adds 6 on the left and right
    // and 3 above and below.
    EXPECT_EQ(hint->geometry(), QRect(94, 47, 132, 26));
    EXPECT_TRUE(hint->isVisible());
    EXPECT_TRUE(hint->isPulsing());
    EXPECT_NEAR(hint->opacity(), 0.4, 1e-9) << "starts from the dim phase";
    PaintCounter paints(hint);
    const int frames = stage.framesOver(1.6);
    // 1.6 s is 96 steps. Asking for more than 20 shows that it ticks without tying the test to one
    // frame rate.
    EXPECT_GT(frames, 20);
    EXPECT_GT(paints.count(), 0);
    EXPECT_NEAR(hint->opacity(), 1.0, 0.02);

    // Clicks reach the control through the highlight.
    QTest::mouseClick(&stage.host, Qt::LeftButton, {}, QPoint(97, 60));
    // The first click, at x 97, fell on the highlight's margin left of the button, which starts at
    // 100. It must not count, so this second click alone makes the total 1.
    QTest::mouseClick(stage.button, Qt::LeftButton);
    EXPECT_EQ(stage.clicks, 1);

    // The button hidden: no frame clock, no timer.
    stage.button->hide();
    QApplication::processEvents();
    EXPECT_FALSE(hint->isVisible());
    EXPECT_FALSE(hint->isPulsing());
    EXPECT_EQ(stage.framesOver(1), 0);
    // Shown again: from the dim phase.
    stage.button->show();
    QApplication::processEvents();
    EXPECT_TRUE(hint->isPulsing());
    EXPECT_NEAR(hint->opacity(), 0.4, 1e-9);
    EXPECT_GT(stage.framesOver(0.5), 0);

    // The intro seen: gone, and nothing ticks.
    introHint(stage.button, false, -6);
    QApplication::processEvents();
    EXPECT_FALSE(hint->isVisible());
    EXPECT_FALSE(hint->isPulsing());
    EXPECT_EQ(stage.framesOver(1), 0);
}

TEST(IntroHint, StandsStillUnderReduceMotionWithNoClock) {
    HintStage stage;
    // Set before the hint is made, so it starts under reduced motion.
    stage.reduces = true;
    introHint(stage.button, true, 0);
    QApplication::processEvents();
    auto* hint = IntroHint::of(stage.button);
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->geometry(), stage.button->geometry());
    EXPECT_FALSE(hint->isPulsing());
    // The fixed opacity between dim and bright, which opacityAt gives at any elapsed time when
    // motion is reduced.
    EXPECT_EQ(hint->opacity(), 0.8);
    EXPECT_EQ(stage.framesOver(2), 0);
    EXPECT_FALSE(hint->frameClock().isTicking());
}
