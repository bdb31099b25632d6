/*
 * Runs short jobs on the scheduler and records the order in which they ran. Jobs run from the
 * event loop, not from the call that adds them, so each test adds its jobs first and then
 * processes events until the expected number has run. The delays are real time, and the tests
 * check order and lower bounds rather than exact moments.
 */
#include "Platform/Linux/Qt/TimerfdBootTimeScheduler.h"
#include "Support/QtTestApp.h"

#include <ctime>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using platform::TimerfdBootTimeScheduler;
using tavrin::testing::processEventsUntil;

TEST(TimerfdBootTimeScheduler, RunsDueJobsFromTheLoopInDeadlineOrder) {
    tavrin::testing::qtTestApp();
    TimerfdBootTimeScheduler scheduler(platform::Logger("com.tavrin.zodiz", "App"));
    EXPECT_TRUE(scheduler.countsSuspend()) << "the kernel gave no CLOCK_BOOTTIME timerfd";
    std::vector<std::string> ran;
    const double start = TimerfdBootTimeScheduler::bootSeconds();
    scheduler.after(0.12, [&] { ran.push_back("late"); });
    scheduler.after(0.03, [&] { ran.push_back("early"); });
    // A deadline already past counts as due at once, yet the job still waits for the loop.
    scheduler.after(-5, [&] { ran.push_back("now"); });
    // The same delay as "early" but added later, so it must run after it.
    scheduler.after(0.03, [&] { ran.push_back("early too"); });
    EXPECT_TRUE(ran.empty()) << "nothing runs inside after()";
    ASSERT_TRUE(processEventsUntil([&] { return ran.size() == 4; }, 3000));
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "early", "early too", "late"}));
    EXPECT_GE(TimerfdBootTimeScheduler::bootSeconds() - start, 0.12);
    EXPECT_EQ(scheduler.pendingCount(), 0U);
}

TEST(TimerfdBootTimeScheduler, ACancelledJobNeverRunsAndAJobMayScheduleAnother) {
    tavrin::testing::qtTestApp();
    TimerfdBootTimeScheduler scheduler(platform::Logger("com.tavrin.zodiz", "App"));
    std::vector<std::string> ran;
    const auto first = scheduler.after(0.02, [&] { ran.push_back("cancelled"); });
    scheduler.after(0.04, [&] {
        ran.push_back("outer");
        scheduler.after(0.02, [&] { ran.push_back("inner"); });
    });
    scheduler.cancel(first);
    // Cancelling twice, or with an id that no job has, must do nothing and leave the other job in
    // place.
    scheduler.cancel(first);
    scheduler.cancel(999);
    ASSERT_TRUE(processEventsUntil([&] { return ran.size() == 2; }, 3000));
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));

    // A job bound to its owner goes with it.
    {
        // The returned object holds the job; leaving the block destroys it and takes the job out
        // of the scheduler.
        auto job = platform::BootTimeJob::after(scheduler, 0.02, [&] { ran.push_back("owned"); });
        EXPECT_TRUE(job.isScheduled());
    }
    EXPECT_EQ(scheduler.pendingCount(), 0U);
    (void)processEventsUntil([] { return false; }, 100);
    // The wait is longer than the job's 0.02 seconds, so it would have run by now had it survived
    // its owner.
    EXPECT_EQ(ran.size(), 2U);
}

TEST(TimerfdBootTimeScheduler, TheBootClockIsAheadOfTheMonotonicOne) {
    // CLOCK_BOOTTIME counts suspends that CLOCK_MONOTONIC leaves out, so it
    // never reads less; a scheduler on the wrong clock would not notice.
    timespec monotonic{};
    clock_gettime(CLOCK_MONOTONIC, &monotonic);
    const double boot = TimerfdBootTimeScheduler::bootSeconds();
    // The boot clock is read second and can only have moved on; the millisecond allows for
    // rounding and small differences between the clocks.
    EXPECT_GE(boot + 1e-3,
              static_cast<double>(monotonic.tv_sec) + static_cast<double>(monotonic.tv_nsec) / 1e9);
}

} // namespace
