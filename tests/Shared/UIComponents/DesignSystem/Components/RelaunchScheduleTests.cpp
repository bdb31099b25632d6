/*
 * Drives the schedule on a hand-advanced loop and records the elapsed time of each relaunch. A
 * trigger relaunches at once and sets up one late relaunch, which a newer trigger postpones.
 */
#include "Shared/UIComponents/DesignSystem/Components/RelaunchSchedule.h"

#include "Platform/Testing/ManualRunLoop.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::testing::ManualRunLoop;

class RelaunchScheduleTests : public ::testing::Test {
protected:
    ManualRunLoop loop;
    std::vector<double> relaunches;
    bool attached = true;
    // Declared last because its callbacks use the members above, which must be built before it and
    // outlive it.
    RelaunchSchedule schedule{loop, [this] { relaunches.push_back(loop.elapsed()); },
                              [this] { return attached; }};
};

TEST_F(RelaunchScheduleTests, ABurstRelaunchesAtEachEventAndOnceMoreAfterTheLast) {
    schedule.trigger();
    loop.advance(0.3);
    schedule.trigger();
    loop.advance(0.3);
    schedule.trigger();
    loop.advance(2.0);
    ASSERT_EQ(relaunches.size(), 4U);
    EXPECT_DOUBLE_EQ(relaunches[0], 0.0);
    EXPECT_DOUBLE_EQ(relaunches[1], 0.3);
    EXPECT_DOUBLE_EQ(relaunches[2], 0.6);
    // The last trigger at 0.6 plus a wait of 0.9.
    EXPECT_NEAR(relaunches[3], 1.5, 1e-9);
    EXPECT_FALSE(schedule.hasPendingRelaunch());
}

TEST_F(RelaunchScheduleTests, TheLateRelaunchIsDroppedByCancelOrAGoneWindow) {
    schedule.trigger();
    schedule.cancel();
    loop.advance(2.0);
    EXPECT_EQ(relaunches.size(), 1U);

    // This trigger's immediate relaunch makes the count 2; detaching then stops the late one.
    schedule.trigger();
    attached = false;
    loop.advance(2.0);
    EXPECT_EQ(relaunches.size(), 2U);
}

} // namespace
