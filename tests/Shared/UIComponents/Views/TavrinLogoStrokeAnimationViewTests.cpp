#include "Shared/UIComponents/Views/TavrinLogoStrokeAnimationView.h"

#include "DesignSystem/Components/Views/ControlTestSupport.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/TavrinLogoShape.h"
#include "Shared/UIComponents/Views/TavrinLogoIconView.h"
#include "Support/ViewRendering.h"
#include "ViewTestTiming.h"

#include <memory>

namespace {

using namespace tavrin::testing;
using Frame = TavrinLogoStrokeAnimation::Frame;

constexpr Frame kStart{0, 1, 0, 1};

class TavrinLogoStrokeAnimationViewTests : public ViewTimingTest {
protected:
    // A view on screen, as the welcome step shows it; showing starts a run.
    std::unique_ptr<TavrinLogoStrokeAnimationView> shown(const TavrinTheme& theme = TavrinTheme::dark()) {
        auto view = std::make_unique<TavrinLogoStrokeAnimationView>(120);
        ViewEnvironment::setTheme(view.get(), theme);
        view->show();
        return view;
    }

    static void expectFrame(const Frame& actual, const Frame& expected) {
        EXPECT_NEAR(actual.strokeProgress, expected.strokeProgress, 1e-9);
        EXPECT_NEAR(actual.strokeOpacity, expected.strokeOpacity, 1e-9);
        EXPECT_NEAR(actual.fillLevel, expected.fillLevel, 1e-9);
        EXPECT_NEAR(actual.settleScale, expected.settleScale, 1e-9);
    }
};

TEST_F(TavrinLogoStrokeAnimationViewTests, TracesFillsFadesPulsesAndThenRests) {
    auto view = shown();
    EXPECT_EQ(view->run(), 1);
    expectFrame(view->frame(), kStart);
    EXPECT_TRUE(view->frameClock().isTicking());

    loop.advance(1.0);
    const Frame tracing = view->frame();
    EXPECT_GT(tracing.strokeProgress, 0.2);
    EXPECT_LT(tracing.strokeProgress, 0.8);
    EXPECT_EQ(tracing.fillLevel, 0);
    EXPECT_EQ(tracing.strokeOpacity, 1);
    const QImage picture = renderWidget(*view);
    saveViewImage(picture, QStringLiteral("TavrinLogoStrokeAnimationView"), QStringLiteral("1.0s"));
    EXPECT_EQ(picture.size(), QSize(120, 120));
    // Part of the outline is traced, nothing is filled yet: the bar's inside
    // is still clear.
    EXPECT_GT(opaqueBounds(picture).width(), 0);
    EXPECT_EQ(colorAt(picture, {30, 30}).alpha(), 0);

    loop.advance(1.2); // 2.2 s: traced, filling
    EXPECT_NEAR(view->frame().strokeProgress, 1, 1e-9);
    EXPECT_GT(view->frame().fillLevel, 0);
    EXPECT_LT(view->frame().fillLevel, 1);

    loop.advance(0.5); // 2.7 s: the pulse swells
    EXPECT_GT(view->frame().settleScale, 1.0);
    EXPECT_LE(view->frame().settleScale, TavrinLogoStrokeAnimation::kPulseScale + 1e-9);

    loop.advance(3.0);
    expectFrame(view->frame(), TavrinLogoStrokeAnimation::finished());
    EXPECT_FALSE(view->frameClock().isTicking());
    EXPECT_EQ(loop.pendingTimerCount(), 0u);
    const QImage done = renderWidget(*view);
    saveViewImage(done, QStringLiteral("TavrinLogoStrokeAnimationView"), QStringLiteral("finished"));
    EXPECT_TRUE(
        colorsClose(colorAt(done, {30, 30}), toQColor(TavrinLogoShape::markColor(TavrinTheme::dark())), 2));
}

TEST_F(TavrinLogoStrokeAnimationViewTests, LineAndFillTakeTheMarkColourOfTheAppearance) {
    for (const TavrinTheme* theme : {&TavrinTheme::light(), &TavrinTheme::dark(), &TavrinTheme::liquid()}) {
        auto view = shown(*theme);
        loop.advance(2.3); // traced line and rising fill at once
        const QImage picture = renderWidget(*view);
        const QColor ink = toQColor(TavrinLogoShape::markColor(*theme));
        // Low in the stem the fill shows; the traced line runs along the top edge.
        EXPECT_TRUE(colorsClose(colorAt(picture, {60, 80}), ink, 2));
        EXPECT_TRUE(colorsClose(colorAt(picture, {30, 12}), ink, 10));
        loop.advance(4);
    }
}

TEST_F(TavrinLogoStrokeAnimationViewTests, PlaysWhenShownButNotWhenItsWindowIsRestored) {
    QWidget window;
    auto* view = new TavrinLogoStrokeAnimationView(120, &window);
    window.show();
    EXPECT_EQ(view->run(), 1);
    loop.advance(4);
    expectFrame(view->frame(), TavrinLogoStrokeAnimation::finished());

    // Restoring a minimised window shows the view again spontaneously; the
    // mark stays as it stood.
    window.showMinimized();
    window.showNormal();
    EXPECT_EQ(view->run(), 1);
    expectFrame(view->frame(), TavrinLogoStrokeAnimation::finished());
    EXPECT_FALSE(view->frameClock().isTicking());
    EXPECT_EQ(loop.pendingTimerCount(), 0u);

    // Brought on screen again by the program, it plays afresh.
    view->hide();
    view->show();
    EXPECT_EQ(view->run(), 2);
    expectFrame(view->frame(), kStart);
    loop.advance(4);
    expectFrame(view->frame(), TavrinLogoStrokeAnimation::finished());
}

TEST_F(TavrinLogoStrokeAnimationViewTests, ReducedMotionShowsTheFinishedMarkAndAClickRewindsFirst) {
    controltest::ReduceMotionSetting reduce(true);
    auto view = shown();
    expectFrame(view->frame(), TavrinLogoStrokeAnimation::finished());
    EXPECT_FALSE(view->frameClock().isTicking());
    EXPECT_EQ(loop.pendingTimerCount(), 0u);

    controltest::clickCentre(*view);
    loop.advance(0.1);
    const Frame rewinding = view->frame();
    EXPECT_GT(rewinding.fillLevel, 0);
    EXPECT_LT(rewinding.fillLevel, 1);
    EXPECT_GT(rewinding.strokeOpacity, 0);
    loop.advance(0.1); // 0.2 s: back at the start state
    expectFrame(view->frame(), kStart);
    loop.advance(0.06); // past 0.25 s: the finished mark at once
    expectFrame(view->frame(), TavrinLogoStrokeAnimation::finished());
    loop.advance(0.5);
    EXPECT_FALSE(view->frameClock().isTicking());
    EXPECT_EQ(loop.pendingTimerCount(), 0u);
}

TEST_F(TavrinLogoStrokeAnimationViewTests, AClickMidRunCancelsThatRunsPulse) {
    auto view = shown();
    loop.advance(1.0);
    const double tracedAtClick = view->frame().strokeProgress;
    controltest::clickAt(*view, {2, 118}); // a corner of the square, off the outline
    EXPECT_EQ(view->run(), 2);
    loop.advance(0.1);
    EXPECT_LT(view->frame().strokeProgress, tracedAtClick);
    loop.advance(0.1);
    expectFrame(view->frame(), kStart);
    loop.advance(0.06);
    EXPECT_EQ(view->run(), 3); // the new run started 0.25 s after the click

    // 2.6 s after the first start nothing swells: that pulse belonged to run 1.
    loop.advance(1.4); // 2.66 s
    EXPECT_EQ(view->frame().settleScale, 1);
    // The new run's pulse comes 2.6 s after its start, 2.85 s after the click.
    loop.advance(2.85 + 0.05 - 1.66);
    EXPECT_GT(view->frame().settleScale, 1.0);
    loop.advance(3);
    expectFrame(view->frame(), TavrinLogoStrokeAnimation::finished());
    EXPECT_FALSE(view->frameClock().isTicking());
}

TEST_F(TavrinLogoStrokeAnimationViewTests, TwoQuickClicksStartOneRunAfterTheSecond) {
    auto view = shown();
    loop.advance(0.5);
    controltest::clickCentre(*view);
    loop.advance(0.1);
    controltest::clickCentre(*view);
    EXPECT_EQ(view->run(), 3);
    loop.advance(0.2); // 0.3 s after the first click: its restart did nothing
    EXPECT_EQ(view->run(), 3);
    expectFrame(view->frame(), kStart);
    loop.advance(0.06); // 0.26 s after the second
    EXPECT_EQ(view->run(), 4);
    loop.advance(5);
    EXPECT_EQ(view->run(), 4);
    expectFrame(view->frame(), TavrinLogoStrokeAnimation::finished());
}

TEST_F(TavrinLogoStrokeAnimationViewTests, PendingStepsEndWithTheView) {
    struct Case {
        const char* name;
        double runFor;  // seconds before the view goes
        bool clickLast; // a restart is pending
    };
    const Case cases[] = {
        {"pulse pending", 1.0, false},
        {"spring back pending", 2.65, false},
        {"restart pending", 1.0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = shown();
        loop.advance(c.runFor);
        if (c.clickLast) {
            controltest::clickCentre(*view);
        }
        ASSERT_GT(loop.pendingTimerCount(), 0u);
        view.reset();
        // A step left behind would run against the view that went.
        ASSERT_EQ(loop.pendingTimerCount(), 0u);
        loop.advance(3);
    }
}

} // namespace
