/*
 * Drives the battery service with made-up power source lists and checks the reading it publishes
 * and the lines it logs. A test puts a list into the fake, builds the service, then triggers
 * another read, either by a notification followed by a run of the manual loop or by a direct
 * refresh. The publication counter and the captured log show whether a reading was passed on or
 * dropped as unchanged.
 */
#include "Core/SystemServices/BatteryHardwareService.h"

#include "Platform/Testing/FakePowerSources.h"
#include "Platform/Testing/LogCapture.h"
#include "Platform/Testing/ManualRunLoop.h"

#include <gtest/gtest.h>

using platform::PowerSourceDescription;
using platform::testing::FakePowerSources;

namespace {

// The maximum is fixed at 100, so the capacity passed in is also the percentage the service
// reports: 85 reads as 85%.
PowerSourceDescription internalBattery(std::int64_t percent, bool charging, const char* state) {
    return {{"Type", std::string("InternalBattery")},
            {"Current Capacity", percent},
            {"Max Capacity", std::int64_t{100}},
            {"Is Charging", charging},
            {"Power Source State", std::string(state)}};
}

class BatteryHardwareServiceTest : public ::testing::Test {
protected:
    std::unique_ptr<BatteryHardwareService> make() {
        auto service = std::make_unique<BatteryHardwareService>(sources_, loop_);
        // Subscribing comes after construction, so the constructor's own first reading isn't
        // counted and published_ starts from 0.
        publications_ = service->batteryInfo().subscribeChanges([this](const BatteryInfo&) { ++published_; });
        return service;
    }

    FakePowerSources sources_;
    platform::testing::ManualRunLoop loop_;
    platform::testing::LogCapture logs_;
    platform::Subscription publications_;
    int published_ = 0;
};

TEST_F(BatteryHardwareServiceTest, ADesktopStaysOnMainsWithoutBatteryAndSilent) {
    // The list isn't empty: it holds a source of another type, which must not be mistaken for the
    // internal battery.
    sources_.setSources(std::vector<PowerSourceDescription>{{{"Type", std::string("UPS")}}});
    auto service = make();
    sources_.notify();
    loop_.runPending();

    EXPECT_EQ(service->batteryInfo().get(), BatteryInfo::unknown());
    EXPECT_EQ(published_, 0);
    EXPECT_TRUE(logs_.entries().empty());
}

TEST_F(BatteryHardwareServiceTest, UnpluggingPublishesAndLogsOnceAfterTheNotification) {
    sources_.setSources(std::vector{internalBattery(85, true, "AC Power")});
    auto service = make();
    EXPECT_EQ(service->batteryInfo().get(), BatteryInfo(85, true, true, "AC Power", true));
    EXPECT_EQ(logs_.count("Batería: 85% | cargando: true | fuente: AC Power", "Power"), 1u);

    sources_.setSources(std::vector{internalBattery(85, false, "Battery Power")});
    // A notification only queues the re-read on the loop, so the value can't change before
    // runPending.
    sources_.notify();
    EXPECT_EQ(published_, 0) << "the re-read waits until the notification has returned";
    loop_.runPending();

    EXPECT_EQ(published_, 1);
    EXPECT_FALSE(service->batteryInfo()->isPluggedIn);
    EXPECT_EQ(service->batteryInfo()->powerSource, "Battery Power");
    EXPECT_EQ(logs_.count("Batería: 85% | cargando: false | fuente: Battery Power"), 1u);

    // Nothing visible changed: nothing is published or logged.
    sources_.notify();
    loop_.runPending();
    EXPECT_EQ(published_, 1);
    // Two entries in all: the first reading at construction and the unplugging. The repeated
    // notification added none.
    EXPECT_EQ(logs_.entries().size(), 2u);
}

TEST_F(BatteryHardwareServiceTest, NoPowerInformationPublishesTheStartValueEveryTime) {
    sources_.setSources(std::vector{internalBattery(40, false, "Battery Power")});
    auto service = make();
    sources_.setSources(std::nullopt);
    // Drops the line logged for the 40% reading, so the check for an empty log covers the
    // refreshes alone.
    logs_.clear();

    service->refreshBatteryInfo();
    service->refreshBatteryInfo();

    EXPECT_EQ(service->batteryInfo().get(), BatteryInfo::unknown());
    // The second refresh publishes although the value is the same as after the first, unlike a
    // notification that finds an unchanged battery.
    EXPECT_EQ(published_, 2);
    EXPECT_TRUE(logs_.entries().empty());
}

TEST_F(BatteryHardwareServiceTest, WithoutNotificationsTheFirstReadingStillHappens) {
    sources_.setCanObserve(false);
    sources_.setSources(std::vector{internalBattery(12, false, "Battery Power")});
    auto service = make();

    // Neither a notification nor a run of the loop comes before this check, so the reading must
    // come from the constructor.
    EXPECT_EQ(service->batteryInfo()->percentage, 12);
    EXPECT_EQ(sources_.readCount(), 1);
}

TEST_F(BatteryHardwareServiceTest, ANotificationQueuedWhileTheServiceGoesAwayIsDropped) {
    auto service = make();
    EXPECT_TRUE(sources_.isObserved());
    sources_.notify();
    // The service is destroyed while its re-read is still queued. Running the loop must then do
    // nothing: the one read counted is the constructor's.
    service.reset();
    EXPECT_FALSE(sources_.isObserved());
    loop_.runPending();
    EXPECT_EQ(sources_.readCount(), 1);
}

} // namespace
