#include "Core/Modules/InMemoryModuleLayoutStore.h"
#include "Core/Modules/ModuleLayoutMigration.h"
#include "Core/Modules/TavrinCore.h"
#include "Core/Modules/TavrinHubTiles.h"
#include "Core/SystemServices/BatteryHardwareService.h"
#include "Core/SystemServices/SettingsManager.h"
#include "ModuleTestSupport.h"
#include "Platform/Testing/FakePowerSources.h"
#include "Platform/Testing/LogCapture.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Shared/Models/BatteryInfo.h"
#include "Support/FoundationFixtures.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using M = TavrinModuleID;
using Kind = TavrinAction::Kind;
using tavrin::testing::FakeKeepAwake;
using tavrin::testing::Journal;
using tavrin::testing::layoutWithActive;
using tavrin::testing::RecordingModule;

namespace {

class TavrinCoreTest : public ::testing::Test {
protected:
    TavrinCoreTest()
        : registry_(
              std::make_shared<InMemoryModuleLayoutStore>(layoutWithActive({M::zodiz, M::tray, M::focus})),
              [] { return layoutWithActive({}); }),
          core_(registry_) {}

    std::vector<std::shared_ptr<TavrinModule>> allModules() {
        std::vector<std::shared_ptr<TavrinModule>> modules;
        for (const auto id : TavrinModuleIDs::allCases) {
            modules.push_back(std::make_shared<RecordingModule>(id, journal_));
        }
        return modules;
    }

    Journal journal_;
    ModuleRegistry registry_;
    TavrinCore core_;
    FakeKeepAwake keepAwake_;
};

} // namespace

TEST_F(TavrinCoreTest, StartInstallsTheCoreActionsThenListensThenStartsTheModulesInOrder) {
    auto modules = allModules();
    bool listeningAtNotchStart = false;
    bool caffeineAtNotchStart = false;
    static_cast<RecordingModule&>(*modules[0]).onActivate = [&] {
        listeningAtNotchStart = core_.connections().isStarted();
        caffeineAtNotchStart = core_.actions().isAvailable(Kind::toggleCaffeine);
    };
    // Handed over out of order: the list order is the start order.
    std::swap(modules[1], modules[5]);
    core_.start(modules, CoreQuickActions::live(keepAwake_));
    EXPECT_TRUE(core_.isStarted());
    EXPECT_TRUE(listeningAtNotchStart);
    EXPECT_TRUE(caffeineAtNotchStart);
    EXPECT_EQ(journal_, (Journal{"+zodiz", "+focus", "+tray"}));
    EXPECT_EQ(registry_.manifests().size(), 6u);

    // A second start changes nothing, whatever it is given.
    core_.start({std::make_shared<RecordingModule>(M::cleaner, journal_)}, CoreQuickActions{});
    EXPECT_EQ(journal_.size(), 3u);
    EXPECT_TRUE(core_.actions().perform(TavrinAction::toggleCaffeine()));
    EXPECT_TRUE(keepAwake_.isKeepAwakeActive().get());
}

TEST_F(TavrinCoreTest, HeldForConsentTheCoreActionsStillWorkAndModuleActionsDoNot) {
    registry_.holdUntilConsent();
    auto modules = allModules();
    int tasks = 0;
    core_.actions().registerHandler(Kind::addTask, TavrinParticipant::module(M::focus),
                                    [&](const TavrinAction&) { ++tasks; });
    core_.start(modules, CoreQuickActions::live(keepAwake_));
    EXPECT_TRUE(journal_.empty());
    EXPECT_EQ(registry_.manifests().size(), 6u);

    EXPECT_TRUE(core_.actions().perform(TavrinAction::toggleCaffeine()));
    EXPECT_TRUE(keepAwake_.isKeepAwakeActive().get());
    EXPECT_TRUE(core_.actions().perform(TavrinAction::toggleCaffeine()));
    EXPECT_FALSE(keepAwake_.isKeepAwakeActive().get());
    EXPECT_TRUE(core_.actions().perform(TavrinAction::lockMac()));
    EXPECT_EQ(keepAwake_.locks, 1);
    EXPECT_FALSE(core_.actions().perform(TavrinAction::addTask("x")));

    registry_.applyWelcomeSelection({M::focus}, false);
    EXPECT_EQ(journal_, Journal{"+focus"});
    EXPECT_TRUE(core_.actions().perform(TavrinAction::addTask("x")));
    EXPECT_EQ(tasks, 1);
}

TEST_F(TavrinCoreTest, TheBatteryFlagsFollowTheReadingsAndChangeOnlyWhenTheyDiffer) {
    struct Case {
        BatteryInfo info;
        bool onBattery, low;
    };
    platform::Published<BatteryInfo> battery(BatteryInfo(21, false, false, "Battery Power", true));
    core_.observeBattery(battery);
    EXPECT_TRUE(core_.context().isOnBattery.get()) << "the current value applies at once";
    EXPECT_FALSE(core_.context().isLowBattery.get());

    for (const auto& c : std::vector<Case>{
             {BatteryInfo(20, false, false, "Battery Power", true), true, true},
             {BatteryInfo(5, true, true, "AC Power", true), false, false},
             {BatteryInfo(21, false, true, "AC Power", true), false, false},
             {BatteryInfo(3, false, false, "Battery Power", false), false, false},
             {BatteryInfo(0, false, false, "Battery Power", true), true, true},
         }) {
        battery.set(c.info);
        EXPECT_EQ(core_.context().isOnBattery.get(), c.onBattery) << c.info.percentage;
        EXPECT_EQ(core_.context().isLowBattery.get(), c.low) << c.info.percentage;
    }

    int announced = 0;
    const auto watch = core_.context().isLowBattery.subscribeChanges([&](const bool&) { ++announced; });
    battery.set(battery.get());
    EXPECT_EQ(announced, 0);
}

TEST(CoreQuickActions, TheLivePairFindsTheInstalledServiceWhenItRuns) {
    using Installed = SharedInstance<CaffeineHardwareServiceProtocol>;
    platform::testing::LogCapture logs;
    const auto actions = CoreQuickActions::live();
    actions.toggleKeepAwake();
    actions.lockMac();
    EXPECT_EQ(logs.count("Servicio de mantener despierto no disponible", "Power"), 2u);

    FakeKeepAwake service;
    {
        const auto installed = Installed::install(service);
        actions.toggleKeepAwake();
        actions.lockMac();
    }
    EXPECT_TRUE(service.isKeepAwakeActive().get());
    EXPECT_EQ(service.locks, 1);
}

// A change made through the registry survives a restart of the application
// with the same home folder, and the older switches agree with it.
TEST(ModuleLayoutPersistence, ALayoutChangeIsFoundAfterARestart) {
    tavrin::testing::TempDir home;
    platform::testing::FakeClock clock;
    const auto launch = [&](const std::function<void(ModuleRegistry&, TavrinCore&)>& use) {
        // Outside a test run, so that the defaults are the standard ones and are not wiped at start.
        tavrin::testing::TestEnvironment env(false, home.path());
        env.environment().userDefaults()->set("hasCompletedOnboarding", platform::DefaultsValue(true));
        SettingsManager settings(env.environment(), clock);
        auto registry = ModuleRegistry::makeForSettings(settings, env.environment());
        TavrinCore core(*registry);
        Journal journal;
        std::vector<std::shared_ptr<TavrinModule>> modules;
        for (const auto id : TavrinModuleIDs::allCases) {
            modules.push_back(std::make_shared<RecordingModule>(id, journal));
        }
        core.start(modules, CoreQuickActions{});
        use(*registry, core);
    };

    TavrinModuleLayout changed({}, {}, {});
    launch([&](ModuleRegistry& registry, TavrinCore&) {
        registry.setActive(M::focus, false);
        registry.setActive(M::clipboard, false);
        registry.setPageVisible("fileShelf", false);
        registry.setConnection(TavrinConnectionID::breakMusic, true);
        changed = registry.layout();
    });

    // What is on disk, read without the settings store.
    tavrin::testing::TestEnvironment env(false, home.path());
    const auto bytes = env.environment().userDefaults()->dataForKey("com.tavrin.appSettings");
    ASSERT_TRUE(bytes);
    const auto stored = nlohmann::json::parse(std::string(bytes->begin(), bytes->end()));
    const auto layout = TavrinModuleLayout::fromJSON(stored.at("moduleLayout"));
    ASSERT_TRUE(layout.hasValue());
    EXPECT_EQ(*layout, changed);
    EXPECT_EQ(stored.at("enableMusicModule"), true);
    EXPECT_EQ(stored.at("enableFileShelfModule"), false);
    EXPECT_EQ(stored.at("enableTextModule"), false);
    EXPECT_EQ(stored.at("enableSystemMonitorModule"), true);
    EXPECT_EQ(stored.at("enableDiskCleanerModule"), true);
    EXPECT_EQ(stored.at("enablePomodoroModule"), false);

    launch([&](ModuleRegistry& registry, TavrinCore&) {
        EXPECT_EQ(registry.layout(), changed);
        EXPECT_EQ(registry.running(), (ModuleRegistry::ModuleSet{M::zodiz, M::tray, M::monitor, M::cleaner}));
        EXPECT_FALSE(registry.isPageVisible("fileShelf"));
        EXPECT_TRUE(registry.isConnectionOn(TavrinConnectionID::breakMusic));
    });
}
