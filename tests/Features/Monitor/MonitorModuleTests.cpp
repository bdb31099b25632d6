/*
 * Feeds the resource alert detector hand-made snapshots, first on its own and then inside a
 * running module core whose sensors are values the test sets. In the fixture a snapshot goes from
 * the fake sensors through the monitor module to the core's bus, where a listener keeps it as
 * text. The fake also counts refreshes and shows how many subscribers its tick has, which tells
 * whether background reading is on. The last test puts the live sensors over a service driven by a
 * manual loop and clock.
 */
#include "Features/Monitor/MonitorModule.h"

#include "Core/Modules/CoreQuickActions.h"
#include "Core/Modules/InMemoryModuleLayoutStore.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Core/Modules/ModuleTestSupport.h"
#include "Core/Modules/TavrinCore.h"
#include "Features/Monitor/Services/SystemMonitorService.h"
#include "Platform/Testing/FakeBackground.h"
#include "Platform/Testing/ManualRunLoop.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using M = TavrinModuleID;
using C = TavrinConnectionID;
using Level = MonitorTrace::Level;

// Overwrites four values of the placeholder. The defaults leave memory pressure unknown and disk
// capacity at zero, so a case that varies the processor alone raises neither of the other two
// alerts.
SystemMetricsData snapshot(double cpu, std::optional<Level> pressure = std::nullopt, double diskTotal = 0,
                           double diskAvailable = 0) {
    auto data = SystemMetricsData::placeholder();
    data.cpuUsagePercentage = cpu;
    data.memoryPressure = pressure;
    data.diskTotalGB = diskTotal;
    data.diskAvailableGB = diskAvailable;
    return data;
}

// Puts the kind of an alert and its payload into one string, so that a plain comparison checks
// both. Events that are neither resource nor disk alerts collapse to "other" and would still show
// up in a list as unexpected.
std::string describe(const TavrinEvent& event) {
    if (const auto* pressure = event.as<TavrinEvent::ResourcePressure>()) {
        return std::string(rawValue(pressure->resource));
    }
    if (const auto* low = event.as<TavrinEvent::DiskLow>()) {
        return "diskLow " + std::to_string(low->freeBytes);
    }
    return "other";
}

std::vector<std::string> describe(const std::vector<TavrinEvent>& events) {
    std::vector<std::string> out;
    for (const auto& event : events) {
        out.push_back(describe(event));
    }
    return out;
}

TEST(ResourcePressureDetectorTests, ProcessorNeedsTwoHighSnapshotsPerExcursion) {
    struct Case {
        std::vector<double> usage;
        int alerts;
    };
    const Case cases[] = {
        {{95, 95}, 1},
        {{95, 80, 95}, 0},
        {{95, 95, 95, 75, 95, 95}, 1}, // 75 does not re-arm
        {{95, 95, 60, 95, 95}, 2},
        {{90, 90}, 1},
        {{89.9, 100}, 0},
    };
    for (const auto& c : cases) {
        // A new detector for each case, because the armed flags and the run of high readings carry
        // over between calls.
        ResourcePressureDetector detector;
        int alerts = 0;
        for (double usage : c.usage) {
            alerts += static_cast<int>(detector.events(snapshot(usage)).size());
        }
        EXPECT_EQ(alerts, c.alerts) << ::testing::PrintToString(c.usage);
    }
}

// Unlike the processor, memory fires on the first critical snapshot. A warning neither fires nor
// re-arms, and a missing reading does not re-arm either: just the normal level in the second case
// lets critical fire twice.
TEST(ResourcePressureDetectorTests, MemoryFiresAtCriticalAndRearmsAtNormal) {
    struct Case {
        std::vector<std::optional<Level>> levels;
        int alerts;
    };
    const Case cases[] = {
        {{Level::critical, Level::warning, Level::critical}, 1},
        {{Level::critical, Level::normal, Level::critical}, 2},
        {{Level::critical, std::nullopt, Level::critical}, 1},
        {{Level::warning, Level::warning}, 0},
    };
    for (const auto& c : cases) {
        ResourcePressureDetector detector;
        int alerts = 0;
        for (const auto& level : c.levels) {
            // At 10 percent processor use and with no known disk capacity, whatever is counted
            // here comes from memory.
            alerts += static_cast<int>(detector.events(snapshot(10, level)).size());
        }
        EXPECT_EQ(alerts, c.alerts);
    }
}

TEST(ResourcePressureDetectorTests, DiskFiresBelowTenAndRearmsAboveFifteen) {
    // One detector goes through all the steps, since each expectation depends on what the earlier
    // ones left armed.
    ResourcePressureDetector detector;
    // Gigabytes are decimal here: 9.5 becomes 9500000000 bytes. 9.5 fires, 12 and 15 stay silent,
    // and after 15.5 the alert is armed again, so 9 fires a second time. The gap between the two
    // limits keeps a disk hovering around ten from alerting over and over.
    const std::pair<double, std::vector<std::string>> steps[] = {
        {9.5, {"diskLow 9500000000"}}, {12, {}}, {15, {}}, {15.5, {}}, {9, {"diskLow 9000000000"}},
    };
    for (const auto& [available, expected] : steps) {
        EXPECT_EQ(describe(detector.events(snapshot(10, std::nullopt, 500, available))), expected)
            << available;
    }
    // Five gigabytes free is below the limit, but a total of zero means the capacity has not been
    // read. The alert must stay armed as well, or the first real reading would find it already
    // spent.
    ResourcePressureDetector unknown;
    EXPECT_TRUE(unknown.events(snapshot(10, std::nullopt, 0, 5)).empty()) << "no capacity known";
    EXPECT_TRUE(unknown.diskArmed);
}

TEST(ResourcePressureDetectorTests, OneSnapshotRaisesItsAlertsInOrder) {
    ResourcePressureDetector detector;
    // The first snapshot is just the processor's first high reading, so memory and disk speak
    // alone. The second completes the processor's pair while the other two are already spent.
    EXPECT_EQ(describe(detector.events(snapshot(99, Level::critical, 500, 2))),
              (std::vector<std::string>{"memory", "diskLow 2000000000"}));
    EXPECT_EQ(describe(detector.events(snapshot(99, Level::critical, 500, 2))),
              (std::vector<std::string>{"cpu"}));
}

// The sensors under the test's hand.
struct FakeSensors {
    // The callbacks capture this, so the fake must neither move nor die before the module that
    // holds them. Thermal and tick handlers are wrapped to fit the signature their source calls;
    // the metrics handler is passed on as it is.
    MonitorModule::Sensors sensors() {
        return {
            .metrics = [this](auto handler) { return metrics.subscribe(std::move(handler)); },
            .thermalState =
                [this](auto handler) {
                    return thermal.subscribe(
                        [handler = std::move(handler)](const ThermalState& s) { handler(s); });
                },
            .refresh = [this] { ++refreshes; },
            .backgroundTick =
                [this](auto handler) {
                    return tick.subscribe(
                        [handler = std::move(handler)](const platform::Signal&) { handler(); });
                },
        };
    }
    platform::Published<SystemMetricsData> metrics{SystemMetricsData::placeholder()};
    platform::Published<ThermalState> thermal{ThermalState::nominal};
    // Its subscriber count stands in for the module's timer: one subscriber means that background
    // reading is on.
    platform::Subject<platform::Signal> tick;
    int refreshes = 0;
};

class MonitorModuleTest : public ::testing::Test {
protected:
    // Builds a core with a module for each id, of which the monitor is the real one and the others
    // just record. Which of them are active comes from the layout, so a test can switch modules
    // and connections without registering anything more.
    explicit MonitorModuleTest(std::initializer_list<M> active = {M::zodiz, M::monitor, M::cleaner}) {
        registry_ = std::make_unique<ModuleRegistry>(
            std::make_shared<InMemoryModuleLayoutStore>(tavrin::testing::layoutWithActive(active)),
            [] { return tavrin::testing::layoutWithActive({}); });
        core_ = std::make_unique<TavrinCore>(*registry_, [](const std::string&) {});
        std::vector<std::shared_ptr<TavrinModule>> modules;
        for (const auto id : TavrinModuleIDs::allCases) {
            if (id == M::monitor) {
                monitor_ = std::make_shared<MonitorModule>(*core_, fake_.sensors());
                modules.push_back(monitor_);
            } else {
                modules.push_back(std::make_shared<tavrin::testing::RecordingModule>(id, journal_));
            }
        }
        // Listening begins before the core starts, so an alert raised while the monitor starts
        // would be recorded too. A finished cleanup is left out because a test publishes it
        // itself, as a cause and not as an alert.
        listening_ = core_->bus().subscribe(TavrinParticipant::core(), [this](const TavrinEvent& event) {
            if (!event.is<TavrinEvent::CleanupFinished>()) {
                events_.push_back(describe(event));
            }
        });
        core_->start(modules, CoreQuickActions{});
    }

    // Members are destroyed in reverse order. The fake comes first so that it outlives the module
    // subscribed to it, and the registry comes before the core that refers to it.
    FakeSensors fake_;
    tavrin::testing::Journal journal_;
    std::unique_ptr<ModuleRegistry> registry_;
    std::unique_ptr<TavrinCore> core_;
    std::shared_ptr<MonitorModule> monitor_;
    platform::Subscription listening_;
    std::vector<std::string> events_;
};

TEST_F(MonitorModuleTest, PublishesAlertsAndRearmsOnEveryActivation) {
    ASSERT_TRUE(monitor_->isRunning());
    fake_.metrics.set(snapshot(95, Level::critical, 500, 4));
    // The same snapshot again is not a wasted step: it has to reach the module although nothing
    // changed, because it is the processor's second high reading.
    fake_.metrics.set(snapshot(95, Level::critical, 500, 4));
    EXPECT_EQ(events_, (std::vector<std::string>{"memory", "diskLow 4000000000", "cpu"}));

    events_.clear();
    // The fake still holds the snapshot with 95 percent. Activation replays it once, which is
    // enough for memory and disk but is just the first high reading for the processor, so "cpu" is
    // not expected below.
    registry_->setActive(M::monitor, false);
    EXPECT_FALSE(monitor_->isRunning());
    registry_->setActive(M::monitor, true);
    // The current snapshot comes at once, against re-armed alerts.
    EXPECT_EQ(events_, (std::vector<std::string>{"memory", "diskLow 4000000000"}));
}

// The first serious state alerts; the repeated one and the step up to critical belong to the same
// excursion. Fair ends it, so the last serious state is the second alert.
TEST_F(MonitorModuleTest, RepeatedThermalStatesAreOneExcursion) {
    for (auto state : {ThermalState::serious, ThermalState::serious, ThermalState::critical,
                       ThermalState::fair, ThermalState::serious}) {
        fake_.thermal.set(state);
    }
    EXPECT_EQ(events_, (std::vector<std::string>{"temperature", "temperature"}));
}

TEST_F(MonitorModuleTest, BackgroundTickRunsOnlyWhileAConnectionNeedsIt) {
    ASSERT_EQ(fake_.tick.subscriberCount(), 1U) << "the resource alert is on by default";
    fake_.tick.send({});
    EXPECT_EQ(fake_.refreshes, 1);

    core_->context().isLowBattery.set(true);
    EXPECT_EQ(fake_.tick.subscriberCount(), 0U) << "not on a low battery";
    core_->context().isLowBattery.set(false);
    EXPECT_EQ(fake_.tick.subscriberCount(), 1U);

    // With the default connection off and the disk suggestion not yet on, no connection is left to
    // ask for readings although the monitor itself keeps running.
    registry_->setConnection(C::resourceAlert, false);
    EXPECT_EQ(fake_.tick.subscriberCount(), 0U) << "the disk suggestion is off by default";
    registry_->setConnection(C::diskLowSuggestion, true);
    ASSERT_EQ(fake_.tick.subscriberCount(), 1U);
    fake_.tick.send({});
    EXPECT_EQ(fake_.refreshes, 2);
    registry_->setActive(M::cleaner, false);
    EXPECT_EQ(fake_.tick.subscriberCount(), 0U) << "a connection needs both of its modules";
    // The cleaner comes back first, so that the drop to zero in the next step can be due to the
    // monitor alone.
    registry_->setActive(M::cleaner, true);

    registry_->setActive(M::monitor, false);
    EXPECT_EQ(fake_.tick.subscriberCount(), 0U) << "the timer stops with the module";
    registry_->setActive(M::monitor, true);
    EXPECT_EQ(fake_.tick.subscriberCount(), 1U);
}

TEST_F(MonitorModuleTest, AFinishedCleanupRefreshesAlways) {
    registry_->setConnection(C::resourceAlert, false);
    // Rules out the tick as the source of the refresh counted below; it can come just from the
    // cleanup event.
    ASSERT_FALSE(monitor_->needsBackgroundReading());
    core_->bus().publish(TavrinEvent::cleanupFinished(0, 0), TavrinParticipant::module(M::cleaner));
    EXPECT_EQ(fake_.refreshes, 1);
}

// Same core, but with the monitor as the one active module. The resource alert is still on by
// default, yet its partner is inactive, so it asks for nothing.
class MonitorModuleWithoutNotchTest : public MonitorModuleTest {
protected:
    MonitorModuleWithoutNotchTest() : MonitorModuleTest({M::monitor}) {}
};

TEST_F(MonitorModuleWithoutNotchTest, NoConnectionNoBackgroundReading) {
    EXPECT_FALSE(monitor_->needsBackgroundReading());
    EXPECT_EQ(fake_.tick.subscriberCount(), 0U);
}

// The monitor starts as soon as it is registered; a module that joins later
// changes no layout, yet it may complete a connection.
TEST(MonitorModuleRegistrationTests, AModuleRegisteredLaterStartsTheBackgroundTick) {
    FakeSensors fake;
    tavrin::testing::Journal journal;
    // Both modules are active and the connection is on from the outset, so the later registration
    // is the one thing that changes.
    auto layout = tavrin::testing::layoutWithActive({M::monitor, M::cleaner});
    layout.setConnection(C::diskLowSuggestion, true);
    ModuleRegistry registry(std::make_shared<InMemoryModuleLayoutStore>(layout),
                            [] { return tavrin::testing::layoutWithActive({}); });
    TavrinCore core(registry, [](const std::string&) {});
    auto monitor = std::make_shared<MonitorModule>(core, fake.sensors());
    core.start({monitor}, CoreQuickActions{});
    ASSERT_TRUE(monitor->isRunning());
    EXPECT_EQ(fake.tick.subscriberCount(), 0U) << "the cleaner is not there yet";

    auto cleaner = std::make_shared<tavrin::testing::RecordingModule>(M::cleaner, journal);
    registry.registerModule(cleaner);
    ASSERT_EQ(fake.tick.subscriberCount(), 1U);
    fake.tick.send({});
    EXPECT_EQ(fake.refreshes, 1);
}

// The live sensors on a service of the test's own.
TEST(MonitorModuleLiveSensorsTests, FollowTheSharedServiceAndTickOnlyWhileSubscribed) {
    // Without a shared service the live sensors must still be usable: subscribing gives an
    // inactive subscription and a refresh passes without effect.
    EXPECT_FALSE(SystemMonitorService::hasShared());
    auto silent = MonitorModule::Sensors::live();
    EXPECT_FALSE(silent.metrics([](const SystemMetricsData&) {}).isActive());
    silent.refresh();

    class StillReader final : public SystemSampleReader {
    public:
        std::optional<ProcessorTicks> readProcessorTicks() override { return std::nullopt; }
        MemoryReading readMemory() override {
            MemoryReading reading;
            // A total of 8 tells a real sample from the placeholder, whose total is 0.
            reading.total = 8;
            return reading;
        }
        double readFootprintMB() override { return 0; }
    };
    class StillCapacity final : public DiskCapacityReader {
    public:
        DiskCapacity readDiskCapacity() override { return {100, 50}; }
    };
    platform::testing::FakeClock clock;
    platform::testing::ManualRunLoop loop(&clock);
    // Made with true, this worker needs no runAll below: running the loop is enough to bring a
    // sample back.
    platform::testing::FakeBackground background(true);
    SystemMonitorService service({.runLoop = loop,
                                  .clock = clock,
                                  .background = background,
                                  .reader = std::make_shared<StillReader>(),
                                  .capacity = std::make_shared<StillCapacity>()});
    // The handle is kept to the end of the test. It is declared after the service and so is
    // released before it.
    const auto installed = SystemMonitorService::install(service);

    auto live = MonitorModule::Sensors::live();
    std::vector<double> totals;
    auto watching = live.metrics([&](const SystemMetricsData& m) { totals.push_back(m.ramTotalGB); });
    live.refresh();
    loop.runPending();
    // 0 is the current value handed over on subscribing, 8 the sample that the refresh brought.
    EXPECT_EQ(totals, (std::vector<double>{0, 8}));

    int ticks = 0;
    {
        // The subscription owns the timer: one is pending while it lives, two intervals give two
        // ticks, and leaving the scope removes it.
        auto ticking = live.backgroundTick([&] { ++ticks; });
        EXPECT_EQ(loop.pendingTimerCount(), 1U);
        loop.advance(MonitorModule::backgroundInterval * 2);
        EXPECT_EQ(ticks, 2);
    }
    EXPECT_EQ(loop.pendingTimerCount(), 0U) << "no timer once nobody listens";
}

} // namespace
