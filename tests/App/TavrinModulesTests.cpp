/*
 * Checks that the one list of module descriptors drives everything built from it: the module
 * objects, the onboarding rows, the hub views and the menu snapshot. The fixture starts with no
 * module active, and startCore then brings up the core over that registry. Services reach the code
 * either as arguments or through install guards, which the tests hold in a scope around the call
 * that needs them. Expected counts and orders are taken from the descriptors, so most checks need
 * no change when the list grows.
 */
#include "App/TavrinModules.h"

#include "Core/Architecture/SharedInstance.h"
#include "Core/Modules/InMemoryModuleLayoutStore.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Core/Modules/ModuleTestSupport.h"
#include "Core/Modules/TavrinCore.h"
#include "Core/Modules/TavrinHubTiles.h"
#include "Core/Modules/TavrinModuleManifest.h"
#include "Core/SystemServices/BatteryHardwareService.h"
#include "Core/SystemServices/CaffeineHardwareServiceProtocol.h"
#include "Features/Onboarding/OnboardingFlow.h"
#include "Platform/Linux/FileUserDefaults.h"
#include "Platform/Testing/FakePowerSources.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Support/FoundationFixtures.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

using M = TavrinModuleID;
using tavrin::testing::FakeKeepAwake;
using tavrin::testing::layoutWithActive;

namespace {

// An unstarted core over an in-memory layout. Each test calls startCore itself, because the way of
// starting is part of what is tested.
class TavrinModulesTest : public ::testing::Test {
protected:
    // Both the stored layout and the default one have no active module, so whatever is active
    // later was switched on by the test.
    TavrinModulesTest()
        : registry_(std::make_shared<InMemoryModuleLayoutStore>(layoutWithActive({})),
                    [] { return layoutWithActive({}); }),
          core_(registry_) {}

    // Declared before core_, which is constructed from it; members are initialised in this order
    // and destroyed in reverse.
    ModuleRegistry registry_;
    TavrinCore core_;
    FakeKeepAwake keepAwake_;
};

} // namespace

// The one list: each module at most once, in module order, each with the
// pieces every module has.
TEST(TavrinModulesList, NamesEachBuiltModuleOnceInModuleOrder) {
    const auto& modules = TavrinModules::descriptors();
    ASSERT_FALSE(modules.empty());
    std::vector<M> ids;
    for (const auto& module : modules) {
        ids.push_back(module.id);
        EXPECT_TRUE(module.makeEngine && module.makeModule && module.hubTile && module.statusLine &&
                    module.hubPage && module.zodizPage)
            << rawValue(module.id);
        // Compares addresses, not contents: the lookup must return the element of the list itself,
        // not a copy.
        EXPECT_EQ(TavrinModules::descriptor(module.id), &module);
    }
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    // Sorting alone lets equal neighbours through; a repeated id would make the set smaller than
    // the list.
    EXPECT_EQ(std::set<M>(ids.begin(), ids.end()).size(), ids.size());
    EXPECT_EQ(ids, std::vector<M>(TavrinModuleIDs::allCases.begin(), TavrinModuleIDs::allCases.end()))
        << "every module is built";
}

TEST_F(TavrinModulesTest, TheCompositionRootHoldsBeforeAnythingIsRegistered) {
    TavrinHubTiles tiles;
    // Starts false, so the test also fails if the callback below is never run.
    bool heldWhenTilesRegistered = false;
    {
        const auto installed = TavrinHubTiles::install(tiles);
        // The callback stands in for the real tile registration and notes whether the registry is
        // holding at that moment. It runs before startCore returns, so capturing locals by
        // reference is fine.
        TavrinModules::startCore(core_, false, CoreQuickActions::live(keepAwake_), [&](TavrinHubTiles& into) {
            heldWhenTilesRegistered = core_.registry().isHolding();
            into.registerTile(M::tray, [](const TavrinHubTileContext&) { return TavrinAnyView(); });
        });
    }
    EXPECT_TRUE(heldWhenTilesRegistered);
    EXPECT_TRUE(tiles.hasTile(M::tray));
    EXPECT_TRUE(core_.isStarted());
    EXPECT_TRUE(core_.actions().perform(TavrinAction::toggleCaffeine()));
    // One object per listed module, in module order, the notch's first.
    const auto objects = TavrinModules::makeAll(core_);
    // Must stop the test on a mismatch, since the loop below indexes both lists with the same i.
    ASSERT_EQ(objects.size(), TavrinModules::descriptors().size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        EXPECT_EQ(objects[i]->manifest().id, TavrinModules::descriptors()[i].id);
    }
    EXPECT_EQ(registry_.manifests().size(), TavrinModules::descriptors().size());
}

// A first run offers exactly the modules the list builds, and the finish
// page counts what the hub then shows.
TEST_F(TavrinModulesTest, OnboardingOffersTheListedModulesOnly) {
    // The empty last argument means this start is given no function for registering tiles; the
    // flow works on the registry alone.
    TavrinModules::startCore(core_, false, CoreQuickActions::live(keepAwake_), {});
    tavrin::testing::TempDir folder;
    platform::FileUserDefaultsProvider provider(folder.path(), "com.tavrin.zodiz");
    const auto defaults = provider.suite("com.tavrin.zodiz.tests");
    platform::testing::FakeClock clock;
    OnboardingFlow flow(*defaults, registry_, clock, OnboardingFlow::kModulesStep, {}, {});

    std::vector<M> listed;
    for (const auto& module : TavrinModules::descriptors()) {
        listed.push_back(module.id);
    }
    std::vector<M> rows;
    for (const auto& row : flow.moduleRows()) {
        rows.push_back(row.id);
        // Nothing is active at first, so every row is chosen by hand to make the summary
        // comparable with the full list.
        flow.setChosen(row.id, true);
    }
    EXPECT_EQ(rows, listed);
    const auto summary = flow.summary();
    EXPECT_EQ(summary.modules, listed);
    // The flow was opened at the modules step, and two advances from there end it. The registry's
    // active modules are compared with the summary only after that.
    flow.advance();
    flow.advance();
    ASSERT_TRUE(flow.hasEnded());
    EXPECT_EQ(registry_.activeManifests().size(), summary.modules.size());
}

// The running application's start also hands the battery readings to the
// context, so a laptop on a low battery is known before any module runs.
TEST_F(TavrinModulesTest, TheLiveStartFollowsTheInstalledBattery) {
    platform::testing::ManualRunLoop loop;
    platform::testing::FakePowerSources sources;
    // A charge of 15 out of 100 on battery power, so 15 %, which has to count both as running on
    // battery and as low.
    sources.setSources(std::vector<platform::PowerSourceDescription>{
        {{"Type", std::string("InternalBattery")},
         {"Current Capacity", std::int64_t{15}},
         {"Max Capacity", std::int64_t{100}},
         {"Power Source State", std::string("Battery Power")}}});
    BatteryHardwareService battery(sources, loop);
    TavrinHubTiles tiles;
    {
        // Both guards must be alive during startCore: this shorter call names neither the battery
        // nor the tiles, so it finds them through what is installed.
        const auto installedBattery = BatteryHardwareService::install(battery);
        const auto installedTiles = TavrinHubTiles::install(tiles);
        TavrinModules::startCore(core_, false);
    }

    EXPECT_TRUE(core_.context().isOnBattery.get());
    EXPECT_TRUE(core_.context().isLowBattery.get());
    // Every listed module's hub views went in; the notch alone has no sidebar value.
    for (const auto& module : TavrinModules::descriptors()) {
        EXPECT_TRUE(tiles.hasTile(module.id)) << rawValue(module.id);
        EXPECT_TRUE(tiles.status(module.id).has_value()) << rawValue(module.id);
        // Compares two yes-or-no answers, so it fails both when zodiz has a sidebar value and when
        // another module lacks one.
        EXPECT_EQ(tiles.sidebarValue(module.id).has_value(), module.id != M::zodiz) << rawValue(module.id);
    }
}

// Without the services installed the modules write no lines; keep-awake
// comes from its installed protocol.
TEST(TavrinModulesList, TheMenuSnapshotTakesEachModulesLinesAndKeepAwake) {
    EXPECT_EQ(TavrinModules::menuBarStatus(), (MenuBarStatus{std::nullopt, std::nullopt, false}));
    FakeKeepAwake keepAwake;
    keepAwake.activateKeepAwake();
    // The snapshot is taken anew by each call, so the service installed here shows in the next
    // one. The guard is declared after keepAwake and therefore goes first.
    const auto installed = SharedInstance<CaffeineHardwareServiceProtocol>::install(keepAwake);
    EXPECT_TRUE(TavrinModules::menuBarStatus().caffeineOn);
}
