/*
 * Checks what the detail page of a module shows and offers: its connections and their status, its
 * permissions, its main actions, the places it appears in and the replay of its introduction.
 * Status and actions are worked out from the registry, where a module must be both switched on and
 * registered to count as active. Expected texts are mostly looked up by key, so AppTexts is set up
 * first with a fixed language. Layout and replay need no registry.
 */
#include "Features/MainWindow/Gallery/HubModuleDetailRules.h"

#include "Core/Localization/Loc.h"
#include "Features/MainWindow/Connections/HubConnectionList.h"
#include "Features/MainWindow/Gallery/GalleryRegistry.h"
#include "Features/MainWindow/HubIntroPresenter.h"
#include "Features/MainWindow/HubSurfaces.h"
#include "Features/ZodizOverlay/AppTextsFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using C = TavrinConnectionID;
using ID = TavrinModuleID;
using K = TavrinPermissionKind;
using tavrin::testing::GalleryRegistry;

// The page uses the same list as the connection filter, so a connection between two modules shows
// up on the page of each.
TEST(HubModuleDetailRules, ListsTheConnectionsAModuleTakesPartIn) {
    const std::pair<ID, std::vector<C>> cases[] = {
        {ID::zodiz, {C::resourceAlert, C::cleanupSummary, C::focusQuiet, C::celebration, C::breakMusic}},
        {ID::tray, {}},
        {ID::clipboard, {}},
        {ID::monitor, {C::resourceAlert, C::diskLowSuggestion}},
        {ID::cleaner, {C::cleanupSummary, C::diskLowSuggestion}},
        {ID::focus, {C::focusQuiet, C::celebration, C::breakMusic}},
    };
    for (const auto& [module, list] : cases) {
        EXPECT_EQ(HubConnectionList::shown(module), list) << rawValue(module);
    }
}

TEST(HubModuleDetailRules, AConnectionIsUnavailableUnlessBothEndsAreOn) {
    tavrin::testing::AppTexts texts{"en"};
    struct Case {
        const char* name;
        GalleryRegistry::Set active;
        C connection;
        // Without a value no switch is stored and the default of the connection applies.
        std::optional<bool> stored;
        const char* key;
    };
    // Covers the ends of both connections used with it: monitor and zodiz for resourceAlert, focus
    // and zodiz for breakMusic.
    const GalleryRegistry::Set both = {ID::monitor, ID::zodiz, ID::focus};
    const Case cases[] = {
        {"default on", both, C::resourceAlert, std::nullopt, "modules.connection.on"},
        {"stored off", both, C::resourceAlert, false, "modules.connection.off"},
        {"default off", both, C::breakMusic, std::nullopt, "modules.connection.off"},
        {"stored on", both, C::breakMusic, true, "modules.connection.on"},
        {"notch off", {ID::monitor}, C::resourceAlert, true, "modules.connection.unavailable"},
        // The cleaner is switched on but not registered: still not there.
        {"cleaner missing",
         {ID::monitor, ID::cleaner},
         C::diskLowSuggestion,
         true,
         "modules.connection.unavailable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GalleryRegistry stage(c.active);
        if (c.stored) {
            stage.registry.setConnection(c.connection, *c.stored);
        }
        EXPECT_EQ(HubModuleDetailRules::connectionStatus(c.connection, stage.registry), loc(c.key));
    }
}

TEST(HubModuleDetailRules, PermissionStatusByKindAndFlag) {
    tavrin::testing::AppTexts texts{"en"};
    struct Case {
        K kind;
        bool flag;
        std::optional<bool> granted;
        const char* key;
    };
    const Case cases[] = {
        {K::automation, true, std::nullopt, "modules.permission.automation"},
        {K::automation, false, std::nullopt, "modules.permission.automation"},
        {K::accessibility, true, true, "modules.permission.granted"},
        {K::accessibility, false, false, "modules.permission.accessibility"},
        {K::notifications, true, true, "modules.permission.granted"},
        {K::notifications, false, false, "modules.permission.notifications"},
        {K::fullDiskAccess, true, true, "modules.permission.granted"},
        {K::fullDiskAccess, false, false, "modules.permission.fullDiskAccess"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.kind)) + (c.flag ? " granted" : " missing"));
        // Only the kind's own flag decides: the others say the opposite.
        const bool n = c.kind == K::notifications ? c.flag : !c.flag;
        const bool a = c.kind == K::accessibility ? c.flag : !c.flag;
        const bool f = c.kind == K::fullDiskAccess ? c.flag : !c.flag;
        const auto status = HubPermissionStatus::make(c.kind, n, a, f);
        EXPECT_EQ(status.isGranted, c.granted);
        EXPECT_EQ(status.text, loc(c.key));
        // An empty optional is not equal to false, so automation offers no grant; a button appears
        // just for a permission known to be missing.
        EXPECT_EQ(status.offersGrant(), c.granted == false);
    }
}

// The page is told about notifications alone and takes the other flags as granted. That is why the
// cleaner's fullDiskAccess row reads as granted even when the argument is false, and no grant is
// offered for it.
TEST(HubModuleDetailRules, OnlyNotificationsCanBeMissingHere) {
    tavrin::testing::AppTexts texts{"en"};
    using Rows = std::vector<std::pair<K, HubPermissionStatus>>;
    const auto missing = HubPermissionStatus::make(K::notifications, false, true, true);
    const auto granted = HubPermissionStatus::make(K::notifications, true, true, true);
    EXPECT_EQ(HubModuleDetailRules::permissions(ID::focus, false), (Rows{{K::notifications, missing}}));
    EXPECT_EQ(HubModuleDetailRules::permissions(ID::focus, true), (Rows{{K::notifications, granted}}));
    EXPECT_EQ(HubModuleDetailRules::permissions(ID::cleaner, false),
              (Rows{{K::fullDiskAccess, HubPermissionStatus::make(K::fullDiskAccess, false, true, true)}}));
    EXPECT_TRUE(HubModuleDetailRules::permissions(ID::cleaner, false)[0].second.isGranted == true);
    const auto notch = HubModuleDetailRules::permissions(ID::zodiz, false);
    // Guards the index below, which would be out of range on an empty list.
    ASSERT_EQ(notch.size(), 1U);
    EXPECT_FALSE(notch[0].second.offersGrant());
    EXPECT_TRUE(HubModuleDetailRules::permissions(ID::tray, false).empty());
}

// The choice follows whether the module is active, not what the layout says: a module without an
// object gets the activate action even if its record is on.
TEST(HubModuleDetailRules, OffersOpeningWhileOnAndActivationWhileOff) {
    GalleryRegistry stage({ID::tray});
    using A = HubModuleDetailRules::Actions;
    EXPECT_EQ(HubModuleDetailRules::actions(ID::tray, stage.registry), A::openAndReplayIntro);
    EXPECT_EQ(HubModuleDetailRules::actions(ID::focus, stage.registry), A::activate);
    // Switched on in the layout but never registered: not active.
    GalleryRegistry withCleaner({ID::cleaner});
    EXPECT_EQ(HubModuleDetailRules::actions(ID::cleaner, withCleaner.registry), A::activate);
}

TEST(HubModuleDetailRules, PlacesReadAsOneListPhraseOfTheLocale) {
    tavrin::testing::AppTexts texts{"en"};
    GalleryRegistry stage({ID::zodiz, ID::monitor});
    // The labels come from the same rules and registry as the phrase, so the test pins how they
    // are joined and not their wording.
    const auto labels = HubSurfaces::labels(ID::monitor, stage.registry);
    ASSERT_EQ(labels.size(), 3U);
    // The joining words come from the locale passed in, while the labels keep the language of the
    // loaded texts. English puts a comma before its last "and", Spanish uses a bare "y".
    EXPECT_EQ(HubModuleDetailRules::places(ID::monitor, stage.registry, platform::Locale("en_US")),
              labels[0] + ", " + labels[1] + ", and " + labels[2]);
    EXPECT_EQ(HubModuleDetailRules::places(ID::monitor, stage.registry, platform::Locale("es_ES")),
              labels[0] + ", " + labels[1] + " y " + labels[2]);

    // With the notch off the tray is left with one place, and a single item comes out without any
    // separator.
    GalleryRegistry notchOff({ID::tray});
    EXPECT_EQ(HubModuleDetailRules::places(ID::tray, notchOff.registry, platform::Locale("en_US")),
              loc("hub.surfaces.hub"));
    // Two items take no comma, and an empty list gives an empty string.
    EXPECT_EQ(platform::Locale("en_US").formatList({"a", "b"}), "a and b");
    EXPECT_EQ(platform::Locale("en_US").formatList({}), "");
}

// There is one gap fewer than there are boxes: 170 + 12 + 210 = 392 fits exactly and 391.9 does
// not. A single box has no gap. An empty row needs 0, not minus one gap, which is why a width of
// -1 must fail.
TEST(HubModuleDetailRules, PiecesSitSideBySideOnlyWhenTheirWidthsAndGapsFit) {
    struct Case {
        double available;
        std::vector<double> widths;
        bool fits;
    };
    // The boxes: 170 and 210 wide, 12 apart.
    const Case cases[] = {
        {392, {170, 210}, true}, {391.9, {170, 210}, false}, {500, {}, true},
        {-1, {}, false},         {100, {100}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HubModuleDetailRules::fitsInRow(c.available, c.widths, 12), c.fits) << c.available;
    }
}

TEST(HubModuleDetailRules, ReplayingStartsTheIntroductionAtItsFirstStep) {
    HubIntroPresenter presenter;
    // Leaves a step from an earlier run behind, which the replay has to clear.
    presenter.setStartStep(2);
    std::vector<int> stepsSeen;
    // Reads the step at the moment the module changes, as a view showing the intro would. Changes
    // to no module are skipped.
    auto watch = presenter.module().subscribeChanges([&](const auto& module) {
        if (module) {
            stepsSeen.push_back(presenter.startStep());
        }
    });
    HubModuleDetailRules::replayIntro(ID::focus, presenter);
    EXPECT_EQ(presenter.currentModule(), ID::focus);
    // One entry of 0 proves both that the intro was announced once and that the step was reset
    // before the module was set; the other order would record 2.
    EXPECT_EQ(stepsSeen, std::vector<int>{0});
}

} // namespace
