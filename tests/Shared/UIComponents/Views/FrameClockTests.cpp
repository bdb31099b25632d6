/*
 * Drives a FrameClock on the simulated loop and checks when it ticks, how fast, and what brings it
 * to rest. A test subscribes a callback, advances the loop by some seconds and compares the tick
 * count with the expected rate. Both conditions have to hold for ticking: a live subscription and
 * an owner that can be seen, so the tests remove them one at a time. The pending timer count is
 * read beside the ticks, because an idle clock must also leave nothing scheduled.
 */
#include "Shared/UIComponents/Views/FrameClock.h"

#include "Platform/Testing/FakeWindowCoverage.h"
#include "Shared/UIComponents/FrameTiming.h"
#include "Shared/UIComponents/Views/ViewExposure.h"
#include "ViewTestTiming.h"

#include <QWidget>
#include <memory>

namespace {

class FrameClockTests : public ViewTimingTest {};

TEST_F(FrameClockTests, TicksAtTheFrameRateOnlyWhileSubscribedAndVisible) {
    QWidget owner;
    owner.resize(20, 20);
    FrameClock frames(&owner);
    int ticks = 0;

    owner.show();
    EXPECT_FALSE(frames.isTicking()); // nobody watches
    auto subscription = frames.subscribe([&](double) { ++ticks; });
    EXPECT_TRUE(frames.isTicking());
    loop.advance(1.0);
    // One simulated second should give about one call per frame; the margin of two allows for
    // where the first and last frames fall.
    EXPECT_NEAR(ticks, frames.frameRate(), 2);

    owner.hide();
    EXPECT_FALSE(frames.isTicking());
    const int whileHidden = ticks;
    loop.advance(1.0);
    EXPECT_EQ(ticks, whileHidden);
    // The tick count alone would also hold for a clock that keeps waking and skips its callbacks,
    // so the timer itself must be gone.
    EXPECT_EQ(loop.pendingTimerCount(), 0U);

    owner.show();
    EXPECT_TRUE(frames.isTicking());
    // The owner is visible here, so losing the subscriber has to stop the clock by itself.
    subscription.cancel();
    EXPECT_FALSE(frames.isTicking());
    EXPECT_EQ(loop.pendingTimerCount(), 0U);
}

TEST_F(FrameClockTests, AHiddenParentStopsTheClockOfItsChild) {
    QWidget window;
    auto* child = new QWidget(&window);
    FrameClock frames(child);
    window.show();
    auto subscription = frames.subscribe([](double) {});
    EXPECT_TRUE(frames.isTicking());
    window.hide();
    EXPECT_FALSE(frames.isTicking());
}

TEST_F(FrameClockTests, ACoveredWindowStopsItsClocksUntilUncovered) {
    platform::testing::FakeWindowCoverage coverage;
    // Declared before the window and the clock, so both are destroyed while the fake coverage
    // still exists.
    const Installation covering = ViewExposure::installCoverage(coverage);
    QWidget window;
    auto* child = new QWidget(&window);
    FrameClock frames(child);
    window.show();
    int ticks = 0;
    auto subscription = frames.subscribe([&](double) { ++ticks; });
    ASSERT_TRUE(frames.isTicking());
    EXPECT_EQ(coverage.watchedCount(), 1U);

    coverage.coverAll(true);
    EXPECT_FALSE(frames.isTicking());
    const int whileCovered = ticks;
    loop.advance(1.0);
    EXPECT_EQ(ticks, whileCovered);
    EXPECT_EQ(loop.pendingTimerCount(), 0U);

    coverage.coverAll(false);
    EXPECT_TRUE(frames.isTicking());
    loop.advance(1.0);
    EXPECT_GT(ticks, whileCovered);
}

TEST_F(FrameClockTests, TicksAsSlowlyAsItsFastestSubscriberAsks) {
    QWidget owner;
    owner.show();
    FrameClock frames(&owner);
    int slow = 0;
    auto slowSubscription = frames.subscribe([&](double) { ++slow; }, 30);
    loop.advance(1.0);
    EXPECT_NEAR(slow, 30, 1);

    int fast = 0;
    auto fastSubscription = frames.subscribe([&](double) { ++fast; });
    loop.advance(1.0);
    EXPECT_NEAR(fast, frames.frameRate(), 2);

    fastSubscription.cancel();
    // The slow subscriber already has calls from the first two seconds, so only the difference
    // over the third one shows the rate fell back to 30.
    const int before = slow;
    loop.advance(1.0);
    EXPECT_NEAR(slow - before, 30, 1);
}

TEST_F(FrameClockTests, FramesCarryTheClocksTimeAndSubscriptionsMayOutliveTheClock) {
    QWidget owner;
    owner.show();
    auto frames = std::make_unique<FrameClock>(&owner);
    double stamped = 0;
    auto subscription = frames->subscribe([&](double now) { stamped = now; });
    loop.advance(0.5);
    // The last frame may lie up to one interval behind the present moment; the tiny extra term
    // absorbs rounding.
    EXPECT_NEAR(stamped, clock.monotonic(), FrameTiming::frameInterval(frames->frameRate()) + 1e-9);
    frames.reset();
    subscription.cancel(); // harmless once the clock is gone
    loop.advance(0.5);
    EXPECT_EQ(loop.pendingTimerCount(), 0U);
}

TEST(FrameTimingTests, AScreenWithoutARateTicksAtSixtyHertz) {
    EXPECT_DOUBLE_EQ(FrameTiming::frameInterval(120), 1.0 / 120);
    // Zero and negative rates take the fallback, which also avoids dividing by zero.
    EXPECT_DOUBLE_EQ(FrameTiming::frameInterval(0), 1.0 / 60);
    EXPECT_DOUBLE_EQ(FrameTiming::frameInterval(-1), 1.0 / 60);
}

} // namespace
