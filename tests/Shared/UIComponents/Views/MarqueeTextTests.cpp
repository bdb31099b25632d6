/*
 * Runs a MarqueeText on simulated time and checks its three forms: still when the line fits,
 * scrolling when it is too long, and cut short under reduced motion. A scrolling line goes through
 * a hold, in which only a wake-up timer is pending, and a travel, in which its frame clock ticks.
 * The tests advance the loop to chosen moments of that cycle and read the offset, the clock, the
 * pending timers and rendered frames. Resting, hiding and reduced motion must each leave no timer
 * behind.
 */
#include "Shared/UIComponents/Views/MarqueeText.h"

#include "Platform/Testing/FakeSystemAppearance.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"
#include "Support/ViewRendering.h"
#include "ViewTestTiming.h"

#include <QFontMetricsF>

namespace {

using namespace tavrin::testing;

class MarqueeTextTests : public ViewTimingTest {
protected:
    MarqueeTextTests() { marquee.resize(150, 18); }

    // Fixes everything but the text and the hold: size 13, white, and a speed of 35 per second.
    // The expected offsets below follow from that speed and the default hold of 2 seconds.
    void configure(const QString& text, double hold = 2.0) {
        marquee.configure(text, TavrinFont::body(), 13, QColor(255, 255, 255), 35, hold);
    }
    QImage frame() { return renderWidget(marquee, QSize(150, 18)); }

    // The desktop's reduce-motion switch, as the application installs it.
    platform::testing::FakeSystemAppearance desktop;
    // Stands between the desktop and the marquee on purpose: members are built in order, so the
    // switch is installed before the marquee is created and remains until after it is destroyed.
    Installation reduceMotion = ViewTiming::installReducesMotion(desktop);
    MarqueeText marquee;
    const QString longTitle = QStringLiteral("A rather long track title that cannot fit the strip");
};

TEST_F(MarqueeTextTests, ALineThatFitsStandsStillAgainstTheLeadingEdge) {
    configure(QStringLiteral("Short"));
    marquee.show();
    EXPECT_EQ(marquee.height(), 18); // font size + 5
    EXPECT_EQ(marquee.form(), MarqueeLayout::Form::still);
    EXPECT_FALSE(marquee.isScrolling());
    EXPECT_FALSE(marquee.frameClock().isTicking());
    const QImage first = frame();
    saveViewImage(first, QStringLiteral("MarqueeText"), QStringLiteral("still"));
    // Well past the 2 second hold, after which an overlong line would be moving.
    loop.advance(5);
    EXPECT_FALSE(framesDiffer(first, frame()));
    EXPECT_LE(opaqueBounds(first).left(), 2);
}

TEST_F(MarqueeTextTests, AnOverlongLineRestsThenScrollsInALoop) {
    configure(longTitle);
    marquee.show();
    ASSERT_EQ(marquee.form(), MarqueeLayout::Form::scrolling);
    EXPECT_TRUE(marquee.isScrolling());
    // Nothing moves during the hold, so no frames are drawn.
    EXPECT_FALSE(marquee.frameClock().isTicking());
    ASSERT_TRUE(marquee.cycle().has_value());
    // One loop covers the text's width plus 28. A text 300 wide would travel 328, which takes
    // about 9.4 seconds at 35 per second.
    EXPECT_DOUBLE_EQ(marquee.cycle()->distance, marquee.textWidth() + 28);

    const QImage resting = frame();
    saveViewImage(resting, QStringLiteral("MarqueeText"), QStringLiteral("scrolling"),
                  QStringLiteral("hold"));
    // Still inside the 2 second hold, so the offset must be exactly zero.
    loop.advance(1.5);
    EXPECT_DOUBLE_EQ(marquee.currentOffset(), 0);
    EXPECT_FALSE(framesDiffer(resting, frame()));

    loop.advance(1.5); // one second into the travel
    EXPECT_TRUE(marquee.frameClock().isTicking());
    // Three seconds have passed, two of them on hold, so one second at 35 gives an offset of about
    // -35. The tolerance covers the step between two frames.
    EXPECT_NEAR(marquee.currentOffset(), -35, 1.0);
    const QImage moving = frame();
    saveViewImage(moving, QStringLiteral("MarqueeText"), QStringLiteral("scrolling"),
                  QStringLiteral("travel"));
    EXPECT_TRUE(framesDiffer(resting, moving));

    // A loop ends where it began.
    const auto timeline = MarqueeLayout::timeline(*marquee.cycle());
    // Three seconds of this loop are already used, so this lands half a second into the next hold.
    // For a duration of 11.4 it advances 8.9, to 11.9 in total.
    loop.advance(timeline.duration - 3.0 + 0.5);
    EXPECT_DOUBLE_EQ(marquee.currentOffset(), 0);
    EXPECT_FALSE(marquee.frameClock().isTicking()) << "the next hold rests again";
    EXPECT_FALSE(framesDiffer(resting, frame()));
    // From half a second into the hold to half a second past it.
    loop.advance(2.0);
    EXPECT_TRUE(marquee.frameClock().isTicking());
    EXPECT_LT(marquee.currentOffset(), 0);
}

TEST_F(MarqueeTextTests, ARestingLineStandsAtItsStartWithNoClockThenScrollsFromTheHold) {
    configure(longTitle);
    marquee.show();
    const QImage atStart = frame();
    loop.advance(3.0);
    ASSERT_TRUE(marquee.frameClock().isTicking());

    marquee.setResting(true);
    EXPECT_FALSE(marquee.isScrolling());
    EXPECT_FALSE(marquee.frameClock().isTicking());
    EXPECT_EQ(loop.pendingTimerCount(), 0U) << "not even the hold's wake-up";
    EXPECT_DOUBLE_EQ(marquee.currentOffset(), 0);
    EXPECT_FALSE(framesDiffer(atStart, frame())) << "it rests as each loop begins";
    // Long past any hold, to show that a resting line does not start again by itself.
    loop.advance(30);
    EXPECT_FALSE(marquee.frameClock().isTicking());

    marquee.setResting(false);
    EXPECT_TRUE(marquee.isScrolling());
    EXPECT_FALSE(marquee.frameClock().isTicking()) << "the hold comes first";
    // Resuming begins a new loop, so these three seconds are again two of hold and one of travel.
    loop.advance(3.0);
    EXPECT_TRUE(marquee.frameClock().isTicking());
    EXPECT_LT(marquee.currentOffset(), 0);
}

TEST_F(MarqueeTextTests, ReduceMotionCutsTheLineWithAnEllipsisAndIsFollowedLive) {
    configure(longTitle);
    marquee.show();
    loop.advance(3.0);
    ASSERT_TRUE(marquee.frameClock().isTicking());

    // The user turns the switch on while the line scrolls: it stops at once.
    desktop.setReduceMotion(true);
    // The loop is not advanced after the switch changes, so the new form has to be in place when
    // the call returns.
    EXPECT_EQ(marquee.form(), MarqueeLayout::Form::truncated);
    EXPECT_FALSE(marquee.isScrolling());
    EXPECT_FALSE(marquee.frameClock().isTicking());
    EXPECT_EQ(loop.pendingTimerCount(), 0U);
    const QImage first = frame();
    saveViewImage(first, QStringLiteral("MarqueeText"), QStringLiteral("truncated"));
    loop.advance(5);
    EXPECT_FALSE(framesDiffer(first, frame()));
    // The ellipsis ends the line before the strip's edge.
    EXPECT_LE(opaqueBounds(first).right(), 150);

    // Another of the desktop's switches changes nothing.
    desktop.setPrefersDark(true);
    EXPECT_EQ(marquee.form(), MarqueeLayout::Form::truncated);

    // Off again: the loop starts over from its hold.
    desktop.setReduceMotion(false);
    EXPECT_EQ(marquee.form(), MarqueeLayout::Form::scrolling);
    EXPECT_TRUE(marquee.isScrolling());
    EXPECT_DOUBLE_EQ(marquee.currentOffset(), 0);
    // Half a second beyond the hold, which began anew when the switch went off.
    loop.advance(2.5);
    EXPECT_TRUE(marquee.frameClock().isTicking());
}

TEST_F(MarqueeTextTests, ALineMadeWhileTheSwitchIsOnStartsCut) {
    desktop.setReduceMotion(true);
    // The fixture's marquee was built with the switch off, so a new one is needed to see what a
    // line does when it starts with the switch on.
    MarqueeText fresh;
    fresh.resize(150, 18);
    fresh.configure(longTitle, TavrinFont::body(), 13, QColor(255, 255, 255), 35, 2.0);
    fresh.show();
    EXPECT_EQ(fresh.form(), MarqueeLayout::Form::truncated);
    EXPECT_FALSE(fresh.frameClock().isTicking());
}

TEST_F(MarqueeTextTests, AChangedTextRestartsFromTheHoldWhileTheSameOneKeepsGoing) {
    configure(longTitle);
    marquee.show();
    loop.advance(3.0);
    ASSERT_LT(marquee.currentOffset(), 0);
    configure(longTitle); // the same loop: nothing restarts
    EXPECT_LT(marquee.currentOffset(), 0);
    configure(longTitle + QStringLiteral(" (live)"));
    EXPECT_DOUBLE_EQ(marquee.currentOffset(), 0);
    // An offset of zero alone could mean that travel had just begun. Another second without
    // movement shows the line is back in its hold.
    loop.advance(1.0);
    EXPECT_DOUBLE_EQ(marquee.currentOffset(), 0);

    // A width that now fits stops the clock.
    marquee.resize(2000, 18);
    EXPECT_EQ(marquee.form(), MarqueeLayout::Form::still);
    EXPECT_FALSE(marquee.frameClock().isTicking());
}

TEST_F(MarqueeTextTests, HidingStopsTheFramesAndTheHoldWakeUp) {
    configure(longTitle);
    marquee.show();
    EXPECT_EQ(loop.pendingTimerCount(), 1U); // the end of the hold
    // Hidden once during the hold and once more below during the travel, because a different timer
    // is pending in each.
    marquee.hide();
    EXPECT_EQ(loop.pendingTimerCount(), 0U);

    marquee.show();
    // Showing the line again starts from the hold, so 2.5 seconds reach half a second into the
    // travel.
    loop.advance(2.5);
    EXPECT_TRUE(marquee.frameClock().isTicking());
    marquee.hide();
    EXPECT_FALSE(marquee.frameClock().isTicking());
    EXPECT_EQ(loop.pendingTimerCount(), 0U);
}

} // namespace
