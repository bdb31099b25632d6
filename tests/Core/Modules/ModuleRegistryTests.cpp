/*
 * Tests the registry that decides which modules run and keeps that choice in a layout saved
 * through a store. A module runs when it is registered, active in the layout and no consent hold
 * is on. The setters save when something really changes, while the welcome selection saves each
 * time. The first fixture builds its registry on first use over an in-memory store, and its
 * recording modules note each start as "+id" and each stop as "-id" in a journal. The last two
 * tests keep the layout in the settings record instead.
 */
#include "Core/Modules/InMemoryModuleLayoutStore.h"
#include "Core/Modules/ManifestModule.h"
#include "Core/Modules/ModuleLayoutMigration.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Core/Modules/SettingsModuleLayoutStore.h"
#include "Core/SystemServices/SettingsManager.h"
#include "ModuleTestSupport.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Support/FoundationFixtures.h"

#include <gtest/gtest.h>

using M = TavrinModuleID;
using C = TavrinConnectionID;
using R = ModuleStateRecord;
using tavrin::testing::Journal;
using tavrin::testing::layoutWithActive;
using tavrin::testing::RecordingModule;

namespace {

class ModuleRegistryTest : public ::testing::Test {
protected:
    // The stored layout has the notch and the tray on, but no object is registered yet; each test
    // adds what it needs. Passing no layout leaves the store empty.
    explicit ModuleRegistryTest(std::optional<TavrinModuleLayout> stored = layoutWithActive({M::zodiz,
                                                                                             M::tray}))
        : store_(std::make_shared<InMemoryModuleLayoutStore>(std::move(stored))) {}

    // The registry is built at the first call, together with the subscription that counts changes.
    // After registry_.reset() a call here would build a new one, so a test of a destroyed registry
    // must not go through it.
    ModuleRegistry& registry() {
        if (!registry_) {
            registry_ = std::make_unique<ModuleRegistry>(store_, [this] {
                ++initialLayoutCalls_;
                return ModuleLayoutMigration::newUserLayout();
            });
            // The current layout is not delivered on subscribing, so published_ counts changes
            // alone.
            layoutChanges_ = registry_->layoutPublisher().subscribeChanges(
                [this](const TavrinModuleLayout&) { ++published_; });
        }
        return *registry_;
    }

    std::shared_ptr<RecordingModule> add(M id) {
        auto module = std::make_shared<RecordingModule>(id, journal_);
        registry().registerModule(module);
        return module;
    }

    void addAll() {
        for (const auto id : TavrinModuleIDs::allCases) {
            add(id);
        }
    }

    std::shared_ptr<InMemoryModuleLayoutStore> store_;
    std::unique_ptr<ModuleRegistry> registry_;
    Journal journal_;
    int initialLayoutCalls_ = 0;
    int published_ = 0;
    platform::Subscription layoutChanges_;
};

class ANewUsersRegistry : public ModuleRegistryTest {
protected:
    ANewUsersRegistry() : ModuleRegistryTest(std::nullopt) {}
};

} // namespace

TEST_F(ANewUsersRegistry, StartsFromTheInitialLayoutAndSavesNothingYet) {
    EXPECT_EQ(registry().layout(), ModuleLayoutMigration::newUserLayout());
    // The builder runs once, in the constructor, and its result is not saved; a new user's layout
    // reaches the store with the first change.
    EXPECT_EQ(initialLayoutCalls_, 1);
    EXPECT_EQ(store_->saveCount(), 0);
    EXPECT_FALSE(registry().isAwaitingConsent());
    EXPECT_TRUE(registry().running().empty());
}

TEST(ModuleRegistryConstruction, AStoredLayoutIsUpgradedButNotWrittenBackUntilAChange) {
    auto store =
        std::make_shared<InMemoryModuleLayoutStore>(TavrinModuleLayout({{"zodiz", R(true, false)}}, {}, {}));
    int initialCalls = 0;
    ModuleRegistry registry(store, [&] {
        ++initialCalls;
        return ModuleLayoutMigration::newUserLayout();
    });
    EXPECT_EQ(initialCalls, 0);
    EXPECT_EQ(registry.layout().record(M::tray), R(true, false));
    EXPECT_EQ(store->saveCount(), 0);
    // The upgrade exists in memory alone so far: the store still holds the layout without the
    // tray.
    EXPECT_FALSE(store->saved()->modules.contains("tray"));

    // A change writes the whole layout, so this unrelated switch carries the upgraded tray record
    // into the store.
    registry.setConnection(C::celebration, false);
    EXPECT_EQ(store->saveCount(), 1);
    EXPECT_EQ(store->saved()->record(M::tray), R(true, false));

    // A stored layout without any module stays as it is: nothing runs.
    auto emptyStore = std::make_shared<InMemoryModuleLayoutStore>(TavrinModuleLayout({}, {}, {}));
    // An empty layout is still a stored one, so the builder is not asked for the defaults; a store
    // with no layout would lead there.
    ModuleRegistry bare(emptyStore, [] { return ModuleLayoutMigration::newUserLayout(); });
    EXPECT_TRUE(bare.layout().modules.empty());
}

TEST_F(ModuleRegistryTest, RunsExactlyTheRegisteredActiveModules) {
    std::vector<ModuleRegistry::ModuleSet> runningAtStart;
    auto notch = std::make_shared<RecordingModule>(M::zodiz, journal_);
    // Observers learn of the start before the module's own activate() runs.
    notch->onActivate = [&] { runningAtStart.push_back(registry().running()); };
    registry().registerModule(notch);
    add(M::tray);
    add(M::focus);
    EXPECT_EQ(journal_, (Journal{"+zodiz", "+tray"}));
    EXPECT_EQ(runningAtStart, std::vector<ModuleRegistry::ModuleSet>{{M::zodiz}});
    EXPECT_EQ(registry().running(), (ModuleRegistry::ModuleSet{M::zodiz, M::tray}));
    EXPECT_TRUE(registry().isActive(M::tray));
    EXPECT_FALSE(registry().isActive(M::focus));
    // A layout record alone makes nothing active.
    EXPECT_FALSE(registry().isActive(M::clipboard, layoutWithActive({M::clipboard})));

    std::vector<M> listed;
    for (const auto& manifest : registry().manifests()) {
        listed.push_back(manifest.id);
    }
    EXPECT_EQ(listed, (std::vector<M>{M::zodiz, M::tray, M::focus}));
    EXPECT_EQ(registry().activeManifests().size(), 2u);

    // Both changes act at once on the running set, and each one saves and publishes once, which
    // gives the two counts of 2.
    registry().setActive(M::focus, true);
    registry().setActive(M::tray, false);
    EXPECT_EQ(journal_, (Journal{"+zodiz", "+tray", "+focus", "-tray"}));
    EXPECT_EQ(store_->saveCount(), 2);
    EXPECT_EQ(published_, 2);
}

TEST_F(ModuleRegistryTest, SettingTheSameFlagAgainDoesNothingAtAll) {
    addAll();
    journal_.clear();
    registry().setActive(M::zodiz, true);
    registry().setActive(M::focus, false);
    EXPECT_TRUE(journal_.empty());
    EXPECT_EQ(store_->saveCount(), 0);
    EXPECT_EQ(published_, 0);
}

TEST_F(ModuleRegistryTest, AFlagOfAnUnregisteredModuleIsStillStored) {
    // The flag is saved before the cleaner has an object; registering it later finds the flag in
    // the layout and starts it.
    registry().setActive(M::cleaner, true);
    EXPECT_EQ(store_->saved()->record(M::cleaner), R(true, false));
    EXPECT_FALSE(registry().isActive(M::cleaner));
    add(M::cleaner);
    EXPECT_EQ(journal_.back(), "+cleaner");
}

TEST_F(ModuleRegistryTest, ReplacingARunningObjectStopsItFirst) {
    auto first = add(M::zodiz);
    registry().registerModule(first); // the same object again: nothing happens
    EXPECT_EQ(journal_, (Journal{"+zodiz"}));

    Journal second;
    registry().registerModule(std::make_shared<RecordingModule>(M::zodiz, second));
    EXPECT_EQ(journal_, (Journal{"+zodiz", "-zodiz"}));
    EXPECT_EQ(second, (Journal{"+zodiz"}));
    EXPECT_EQ(registry().running(), (ModuleRegistry::ModuleSet{M::zodiz}));

    // A manifest-only object runs like any other.
    registry().registerModule(std::make_shared<ManifestModule>(TavrinModuleManifest::manifest(M::tray)));
    EXPECT_TRUE(registry().running().contains(M::tray));
}

TEST_F(ModuleRegistryTest, TheConsentHoldStopsEverythingUntilTheWelcomeSelection) {
    addAll();
    registry().setActive(M::monitor, true);
    journal_.clear();

    registry().holdUntilConsent();
    registry().holdUntilConsent();
    EXPECT_EQ(journal_, (Journal{"-zodiz", "-tray", "-monitor"}));
    EXPECT_TRUE(registry().running().empty());
    EXPECT_TRUE(registry().isHolding());
    // The one save comes from switching the monitor on; the hold changes no flag and writes
    // nothing.
    const int savesBefore = store_->saveCount();
    EXPECT_EQ(savesBefore, 1);

    // Flags are still stored while held, and start nothing.
    registry().setActive(M::focus, true);
    // Under the hold, isActive() still answers from the object and the flag, while running() is
    // what the hold empties.
    EXPECT_TRUE(registry().isActive(M::focus));
    EXPECT_TRUE(registry().running().empty());
    EXPECT_EQ(store_->saveCount(), savesBefore + 1);

    journal_.clear();
    // The selection replaces the active flags, so tray, monitor and focus go off although they
    // were on. Starts follow module order: the notch comes first though the clipboard is named
    // first.
    registry().applyWelcomeSelection({M::clipboard, M::zodiz}, false);
    EXPECT_FALSE(registry().isAwaitingConsent());
    EXPECT_EQ(journal_, (Journal{"+zodiz", "+clipboard"}));
    EXPECT_EQ(registry().running(), (ModuleRegistry::ModuleSet{M::zodiz, M::clipboard}));
    EXPECT_FALSE(registry().layout().record(M::focus).active);
}

TEST_F(ModuleRegistryTest, TheWelcomeSelectionAlwaysSavesAndResetsANewUser) {
    registry().setPageVisible("music", false);
    registry().setConnection(C::breakMusic, true);
    registry().markIntroSeen(M::zodiz);
    const int saves = store_->saveCount();

    // The same flags as now: saved once all the same.
    registry().applyWelcomeSelection({M::zodiz, M::tray}, false);
    EXPECT_EQ(store_->saveCount(), saves + 1);
    EXPECT_EQ(registry().layout().hiddenZodizPages, std::vector<std::string>{"music"});

    registry().applyWelcomeSelection({M::zodiz, M::focus}, true);
    const auto& layout = registry().layout();
    EXPECT_TRUE(layout.hiddenZodizPages.empty());
    EXPECT_TRUE(layout.connections.empty());
    EXPECT_EQ(layout.record(M::zodiz), R(true, false));
    EXPECT_EQ(layout.record(M::focus), R(true, false));
    EXPECT_EQ(layout.record(M::clipboard), R(false, false));

    // True asks for the manifest defaults, the four modules a new user starts with; false reads
    // what is active now.
    EXPECT_EQ(registry().welcomeSelection(true),
              (ModuleRegistry::ModuleSet{M::zodiz, M::tray, M::clipboard, M::monitor}));
    EXPECT_EQ(registry().welcomeSelection(false), (ModuleRegistry::ModuleSet{M::zodiz, M::focus}));
}

TEST_F(ModuleRegistryTest, ConnectionSwitchesAreStoredOnlyWhenTheyChange) {
    registry().setConnection(C::resourceAlert, true); // already on by default
    EXPECT_EQ(store_->saveCount(), 0);
    // Nothing is stored for a switch left at its default. Once it was changed and changed back, an
    // explicit entry stays, even though it equals the default.
    registry().setConnection(C::resourceAlert, false);
    registry().setConnection(C::resourceAlert, true);
    EXPECT_EQ(store_->saveCount(), 2);
    EXPECT_EQ(registry().layout().connections, (TavrinModuleLayout::ConnectionMap{{"resourceAlert", true}}));

    addAll();
    registry().setActive(M::monitor, true);
    EXPECT_TRUE(registry().isConnectionEnabled(C::resourceAlert));
    EXPECT_FALSE(registry().isConnectionEnabled(C::diskLowSuggestion)); // cleaner off, switch off
    EXPECT_FALSE(registry().isConnectionAvailable(C::diskLowSuggestion));
    // Available means that the modules it needs are active, on means that its own switch is set,
    // and enabled needs both. With the cleaner on, this connection is available but its switch is
    // off by default.
    registry().setActive(M::cleaner, true);
    EXPECT_TRUE(registry().isConnectionAvailable(C::diskLowSuggestion));
    EXPECT_FALSE(registry().isConnectionOn(C::diskLowSuggestion));
    EXPECT_FALSE(registry().isConnectionEnabled(C::diskLowSuggestion));
    registry().setActive(M::zodiz, false);
    EXPECT_FALSE(registry().isConnectionEnabled(C::resourceAlert));
}

TEST_F(ModuleRegistryTest, IntroFlags) {
    add(M::zodiz);
    EXPECT_TRUE(registry().needsIntro(M::zodiz));
    registry().markIntroSeen(M::zodiz);
    // An intro is due for an active module not yet marked as seen. This second mark changes
    // nothing and is not saved.
    registry().markIntroSeen(M::zodiz);
    EXPECT_FALSE(registry().needsIntro(M::zodiz));
    EXPECT_EQ(store_->saveCount(), 1);

    // The mark can be set without an object and leaves the active flag alone. Mark and first reset
    // add two saves to the one above, and the repeated reset adds none.
    registry().markIntroSeen(M::cleaner);
    EXPECT_EQ(registry().layout().record(M::cleaner), R(false, true));
    registry().resetIntro(M::cleaner);
    registry().resetIntro(M::cleaner);
    EXPECT_EQ(registry().layout().record(M::cleaner), R(false, false));
    EXPECT_FALSE(registry().needsIntro(M::cleaner)); // inactive
    EXPECT_EQ(store_->saveCount(), 3);

    // Switched on in the layout but without an object, the tray is not active.
    EXPECT_TRUE(registry().layout().record(M::tray).active);
    EXPECT_FALSE(registry().needsIntro(M::tray));
    add(M::tray);
    EXPECT_TRUE(registry().needsIntro(M::tray));
}

TEST_F(ModuleRegistryTest, PagesAndNotchVisibility) {
    // Nothing is visible in the notch while the notch itself is not registered.
    add(M::tray);
    EXPECT_FALSE(registry().isVisibleInZodiz(M::tray));
    add(M::zodiz);
    EXPECT_TRUE(registry().isVisibleInZodiz(M::tray));
    EXPECT_TRUE(registry().isVisibleInZodiz(M::zodiz));

    EXPECT_EQ(ModuleRegistry::owner("fileShelf"), M::tray);
    EXPECT_FALSE(ModuleRegistry::owner("nowhere"));
    // A page without an owner has no module to depend on, so it is visible until hidden by name.
    EXPECT_TRUE(registry().isPageVisible("nowhere"));
    EXPECT_FALSE(registry().isPageVisible("pomodoro")); // its owner is not active

    registry().setPageVisible("nowhere", false);
    EXPECT_FALSE(registry().isPageVisible("nowhere"));
    registry().setPageVisible("nowhere", false);
    EXPECT_EQ(store_->saveCount(), 1);

    // Hiding the tray works through its page, fileShelf. The list is kept sorted, so that name
    // comes before nowhere, which was added earlier.
    registry().setVisibleInZodiz(M::tray, false);
    EXPECT_FALSE(registry().isVisibleInZodiz(M::tray));
    EXPECT_FALSE(registry().isPageVisible("fileShelf"));
    EXPECT_EQ(registry().layout().hiddenZodizPages, (std::vector<std::string>{"fileShelf", "nowhere"}));
    registry().setVisibleInZodiz(M::tray, false); // no change: not saved
    EXPECT_EQ(store_->saveCount(), 2);
    registry().setVisibleInZodiz(M::tray, true);
    EXPECT_TRUE(registry().isVisibleInZodiz(M::tray));

    registry().setActive(M::zodiz, false);
    EXPECT_FALSE(registry().isVisibleInZodiz(M::tray));
}

TEST_F(ModuleRegistryTest, TheParticipationCheckFollowsTheHoldAndOutlivesTheRegistry) {
    add(M::zodiz);
    // The check follows the registry's live state without keeping it alive. Unlike isActive() it
    // also turns false under the hold, and with the registry gone it answers false.
    const auto check = registry().participationCheck();
    EXPECT_TRUE(check(M::zodiz));
    EXPECT_FALSE(check(M::tray)); // active in the layout but not registered
    registry().holdUntilConsent();
    EXPECT_FALSE(check(M::zodiz));
    registry().applyWelcomeSelection({M::zodiz}, false);
    EXPECT_TRUE(check(M::zodiz));
    registry_.reset();
    EXPECT_FALSE(check(M::zodiz));
}

// The application's registry: its layout lives in the settings record.
TEST(ModuleRegistryForSettings, ChoosesTheFirstLayoutByOnboardingAndSavesIntoTheRecord) {
    for (const bool completedOnboarding : {false, true}) {
        tavrin::testing::TestEnvironment env;
        platform::testing::FakeClock clock;
        SettingsManager settings(env.environment(), clock);
        if (completedOnboarding) {
            // Set after the settings manager exists but before makeForSettings(), where the flag
            // decides between the two layouts.
            env.environment().userDefaults()->set("hasCompletedOnboarding", platform::DefaultsValue(true));
        }
        auto record = settings.settings();
        // With focus off, the earlier user's layout has five active modules marked as introduced;
        // the new user's has four, none introduced.
        record.enablePomodoroModule = false;
        settings.updateSettings(record);

        const auto registry = ModuleRegistry::makeForSettings(settings, env.environment());
        const auto expected = completedOnboarding ? ModuleLayoutMigration::layout(record)
                                                  : ModuleLayoutMigration::newUserLayout();
        EXPECT_EQ(registry->layout(), expected) << completedOnboarding;
        EXPECT_FALSE(settings.settings().moduleLayout) << "nothing is written at construction";

        // Flipping the flag makes a change in both runs: the cleaner goes from off to on for the
        // new user and from on to off for the earlier one.
        registry->setActive(M::cleaner, !registry->layout().record(M::cleaner).active);
        ASSERT_TRUE(settings.settings().moduleLayout);
        EXPECT_EQ(*settings.settings().moduleLayout, registry->layout());
        // Saving the layout also rewrites the older switches from it, so both views in the record
        // agree. The focus switch stays off, as the module is off in both layouts.
        EXPECT_EQ(settings.settings().enableDiskCleanerModule, registry->layout().record(M::cleaner).active);
        EXPECT_EQ(settings.settings().enablePomodoroModule, false);
    }
}

TEST(SettingsModuleLayoutStore, EverySaveWritesTheWholeRecordOnce) {
    tavrin::testing::TestEnvironment env;
    platform::testing::FakeClock clock;
    SettingsManager settings(env.environment(), clock);
    SettingsModuleLayoutStore store(settings);
    EXPECT_FALSE(store.loadLayout());

    auto record = settings.settings();
    record.accentColorHex = "#FF0000";
    settings.updateSettings(record);

    int published = 0;
    const auto watch =
        settings.settingsPublisher().subscribeChanges([&](const TavrinSettings&) { ++published; });
    const auto layout = layoutWithActive({M::clipboard});
    store.saveLayout(layout);
    store.saveLayout(layout);
    EXPECT_EQ(published, 2);
    EXPECT_EQ(store.loadLayout(), layout);
    EXPECT_EQ(settings.settings().accentColorHex, "#FF0000");
    // With the clipboard alone active, the music switch goes off because the notch is off, while
    // the text switch stays on.
    EXPECT_FALSE(settings.settings().enableMusicModule);
    EXPECT_TRUE(settings.settings().enableTextModule);
}
