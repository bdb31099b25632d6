#include "Platform/Linux/Qt/SysfsPowerSources.h"

#include "Shared/Models/BatteryInfo.h"
#include "Support/QtTestApp.h"

#include <gtest/gtest.h>

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(TAVRIN_LINUX_FIXTURES) / "power_supply";

TEST(SysfsPowerSources, ReadsTheTreeItIsGivenAndObservesWithoutPolling) {
    tavrin::testing::qtTestApp();
    platform::SysfsPowerSources sources(kFixtures / "laptop_on_battery");
    const auto descriptions = sources.copyPowerSources();
    ASSERT_TRUE(descriptions);
    EXPECT_EQ(BatteryInfo::internalBattery(*descriptions),
              BatteryInfo(73, false, false, "Battery Power", true));

    // Containers may forbid the uevent socket; either way nothing is read
    // until the kernel says so, and stopping is safe twice.
    int changes = 0;
    sources.startObserving([&] { ++changes; });
    tavrin::testing::processEventsUntil([] { return false; }, 50);
    EXPECT_EQ(changes, 0);
    sources.stopObserving();
    sources.stopObserving();

    platform::SysfsPowerSources none(kFixtures / "no_such_machine");
    EXPECT_FALSE(none.copyPowerSources());
}

} // namespace
