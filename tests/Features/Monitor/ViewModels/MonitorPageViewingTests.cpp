/*
 * Checks that a MonitorPageViewing registers as a viewer of both services when built and withdraws
 * when destroyed. The counts are read around each step while a second viewer stays registered, so
 * the page must remove its own share and no more.
 */
#include "Features/Monitor/ViewModels/MonitorPageViewing.h"

#include "MonitorPageServices.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(MonitorPageViewingTests, HoldsOneLiveViewerOfEachServiceWhileItLives) {
    tavrin::testing::MonitorPageServices services;
    // Another view, the hub tile, keeps the metrics viewed throughout.
    services.monitor.beginViewing(false);

    // The optional lets the test end the viewing's life at a chosen point: reset() runs its
    // destructor.
    std::optional<MonitorPageViewing> viewing;
    viewing.emplace(services.monitor, services.sensors);
    // Two viewers, the tile and the page, but one live: the tile registered with false. One live
    // viewer is enough to switch sampling to the live interval.
    EXPECT_EQ(services.monitor.viewers(), 2);
    EXPECT_EQ(services.monitor.liveViewers(), 1);
    EXPECT_EQ(services.monitor.samplingInterval(), SystemMonitorService::liveInterval);
    EXPECT_EQ(services.sensors.viewerCount(), 1);
    EXPECT_TRUE(services.sensors.isMeasuring());

    viewing.reset();
    EXPECT_EQ(services.monitor.viewers(), 1);
    EXPECT_EQ(services.monitor.liveViewers(), 0);
    EXPECT_EQ(services.monitor.samplingInterval(), SystemMonitorService::interval);
    EXPECT_EQ(services.sensors.viewerCount(), 0);
    EXPECT_FALSE(services.sensors.isMeasuring());

    // Shown again: viewing again, and the counts stay balanced.
    viewing.emplace(services.monitor, services.sensors);
    viewing.reset();
    // Matches the tile's beginViewing(false) with the same flag. Only after this last viewer
    // leaves does monitoring stop.
    services.monitor.endViewing(false);
    EXPECT_EQ(services.monitor.viewers(), 0);
    EXPECT_FALSE(services.monitor.isMonitoring());
    EXPECT_EQ(services.sensors.viewerCount(), 0);
}

} // namespace
