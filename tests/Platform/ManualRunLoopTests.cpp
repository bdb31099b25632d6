/*
 * Timers are tested on virtual time: nothing waits, and advance() moves the clock forward and runs
 * whatever falls due on the way. Work given to the loop with after() needs no handle, while a
 * Timer owns its scheduled work and takes it off the loop when it is cancelled or destroyed. Tests
 * therefore keep the Timer in a variable for as long as it should fire.
 */
#include "Platform/Testing/ManualRunLoop.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using platform::Timer;
using platform::testing::FakeClock;
using platform::testing::ManualRunLoop;

namespace {

TEST(ManualRunLoop, TimersFireInOrderAtTheirOwnVirtualTime) {
    // Starting at 100 shows that callbacks read the clock's absolute time and not the time since
    // the loop began.
    FakeClock clock(100);
    ManualRunLoop loop(&clock);
    std::vector<std::pair<std::string, double>> fired;
    loop.after(2.0, [&] { fired.emplace_back("two", clock.now()); });
    loop.after(0.5, [&] { fired.emplace_back("half", clock.now()); });
    auto tick = Timer::every(loop, 1.0, [&] { fired.emplace_back("tick", clock.now()); });
    loop.advance(2.0);
    // The order is half at 100.5, tick at 101, then two and tick both at 102. On that tie the
    // one-shot, scheduled before the repeating timer, goes first.
    ASSERT_EQ(fired.size(), 4u);
    EXPECT_EQ(fired[0], (std::pair<std::string, double>{"half", 100.5}));
    EXPECT_EQ(fired[1].first, "tick");
    EXPECT_DOUBLE_EQ(fired[1].second, 101.0);
    EXPECT_EQ(fired[2].first, "two");
    EXPECT_EQ(fired[3].first, "tick");
    EXPECT_DOUBLE_EQ(clock.now(), 102.0);
}

TEST(ManualRunLoop, ATimerGoesAwayWithItsOwner) {
    ManualRunLoop loop;
    int count = 0;
    {
        auto t = Timer::after(loop, 1.0, [&] { ++count; });
        // Proves the timer was really queued, so that the zero count further down comes from its
        // destruction.
        EXPECT_EQ(loop.pendingTimerCount(), 1u);
    }
    loop.advance(5);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(loop.pendingTimerCount(), 0u);
}

TEST(ManualRunLoop, WorkScheduledByATimerRunsWithinTheSameAdvance) {
    ManualRunLoop loop;
    std::vector<int> order;
    loop.after(1.0, [&] {
        order.push_back(1);
        loop.post([&] { order.push_back(2); });
        // The delay counts from the moment this callback runs, 1.0, so the work is due at 1.5,
        // exactly where the advance ends. Work due at the end point still runs.
        loop.after(0.5, [&] { order.push_back(3); });
    });
    loop.advance(1.5);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(Timer, AOneShotReadsUnscheduledOnceItFiresEvenAfterAMove) {
    ManualRunLoop loop;
    // Starts as true, so a false afterwards also proves that the callback ran.
    bool scheduledWhileFiring = true;
    Timer timer;
    // The callback asks timer, not waiting, because the handle is moved there before it fires.
    Timer waiting = Timer::after(loop, 1.0, [&] { scheduledWhileFiring = timer.isScheduled(); });
    timer = std::move(waiting);
    EXPECT_FALSE(waiting.isScheduled());
    EXPECT_TRUE(timer.isScheduled());
    loop.advance(0.5);
    EXPECT_TRUE(timer.isScheduled());
    loop.advance(0.5);
    EXPECT_FALSE(scheduledWhileFiring) << "its own work already sees it done";
    EXPECT_FALSE(timer.isScheduled());
    timer.cancel(); // harmless once fired
    EXPECT_FALSE(timer.isScheduled());
}

TEST(Timer, ARepeatingTimerStaysScheduledUntilCancelled) {
    ManualRunLoop loop;
    int ticks = 0;
    auto timer = Timer::every(loop, 1.0, [&] { ++ticks; });
    loop.advance(3.0);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(timer.isScheduled());
    timer.cancel();
    EXPECT_FALSE(timer.isScheduled());
    loop.advance(3.0);
    EXPECT_EQ(ticks, 3);
}

TEST(Timer, ACancelledOneShotNeverFires) {
    ManualRunLoop loop;
    int count = 0;
    auto timer = Timer::after(loop, 1.0, [&] { ++count; });
    timer.cancel();
    EXPECT_FALSE(timer.isScheduled());
    EXPECT_EQ(loop.pendingTimerCount(), 0u);
    loop.advance(2.0);
    EXPECT_EQ(count, 0);
}

TEST(Timer, AOneShotMayScheduleItsSuccessorFromItsOwnWork) {
    ManualRunLoop loop;
    std::vector<double> fired;
    Timer timer;
    // The step replaces the handle of the timer that is firing at that moment, so the assignment
    // must not disturb the running work. It is captured by reference in order to name itself, and
    // stops rescheduling once three times are recorded.
    std::function<void()> step = [&] {
        fired.push_back(loop.elapsed());
        if (fired.size() < 3) {
            timer = Timer::after(loop, 1.0, step);
        }
    };
    timer = Timer::after(loop, 1.0, step);
    loop.advance(1.0);
    EXPECT_TRUE(timer.isScheduled()) << "the successor waits";
    // One advance covers the successor at 2.0 and the one which that schedules at 3.0.
    loop.advance(5.0);
    EXPECT_EQ(fired, (std::vector<double>{1.0, 2.0, 3.0}));
    EXPECT_FALSE(timer.isScheduled());
    EXPECT_EQ(loop.pendingTimerCount(), 0u);
}

} // namespace
