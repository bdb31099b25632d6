/*
 * Checks the rules for connections between two modules: which ones can work, which end is missing,
 * what switching a missing end on does, and how the texts and preview mocks come out. Most tests
 * build a HubRegistry, whose layout says which modules are on and whose registered objects say
 * which exist; a module counts as active when it has both. The connection rules read that
 * registry, and the tests then look at the results, the stored layout and the save counter. The
 * text and mock tests need no registry but set up AppTexts before looking up any string.
 */
#include "Core/Localization/Loc.h"
#include "Features/MainWindow/Connections/HubConnectionEnd.h"
#include "Features/MainWindow/Connections/HubConnectionList.h"
#include "Features/MainWindow/Connections/HubConnectionMock.h"
#include "Features/MainWindow/Connections/HubConnectionText.h"
#include "Features/MainWindow/Connections/HubRegistryFixture.h"
#include "Features/MainWindow/HubIntroPresenter.h"
#include "Features/ZodizOverlay/AppTextsFixture.h"

#include <gtest/gtest.h>

using tavrin::testing::HubRegistry;
using C = TavrinConnectionID;
using M = TavrinModuleID;
using Connections = std::vector<C>;
using Modules = std::vector<M>;

namespace {

// Deduced as an initializer_list, which is the type HubRegistry takes for its active modules; a
// set or vector would not convert to it. At namespace scope its backing array lives as long as the
// program.
constexpr auto everyModule = {M::zodiz, M::tray, M::clipboard, M::monitor, M::cleaner, M::focus};

} // namespace

// A connection drops out as soon as either end is inactive. With the cleaner off, cleanupSummary
// loses its source and diskLowSuggestion its target, while the other four stay. Vectors are
// compared, so the order counts too: filtering must keep the remaining connections in their usual
// sequence.
TEST(HubConnectionList, AvailableNeedsBothEndsRegisteredAndOn) {
    struct Case {
        const char* name;
        HubRegistry hub;
        Connections available;
    };
    Case cases[] = {
        {"all on",
         HubRegistry(everyModule, HubRegistry::all()),
         {C::resourceAlert, C::cleanupSummary, C::diskLowSuggestion, C::focusQuiet, C::celebration,
          C::breakMusic}},
        {"cleaner off",
         HubRegistry({M::zodiz, M::monitor, M::focus}, HubRegistry::all()),
         {C::resourceAlert, C::focusQuiet, C::celebration, C::breakMusic}},
        // On in the layout but with no module object: as good as off.
        {"cleaner unregistered",
         HubRegistry(everyModule),
         {C::resourceAlert, C::focusQuiet, C::celebration, C::breakMusic}},
        {"notch off",
         HubRegistry({M::monitor, M::cleaner, M::focus}, HubRegistry::all()),
         {C::diskLowSuggestion}},
        {"none on", HubRegistry({}, HubRegistry::all()), {}},
    };
    for (auto& c : cases) {
        EXPECT_EQ(HubConnectionList::available(c.hub.registry), c.available) << c.name;
    }
}

TEST(HubConnectionList, ShownByFilterIgnoresTheRegistry) {
    // A connection is listed under both of its ends, so resourceAlert appears for zodiz and for
    // monitor. No filter gives all six, and a module that takes part in none gives an empty list.
    const std::pair<std::optional<M>, Connections> cases[] = {
        {std::nullopt,
         {C::resourceAlert, C::cleanupSummary, C::diskLowSuggestion, C::focusQuiet, C::celebration,
          C::breakMusic}},
        {M::zodiz, {C::resourceAlert, C::cleanupSummary, C::focusQuiet, C::celebration, C::breakMusic}},
        {M::monitor, {C::resourceAlert, C::diskLowSuggestion}},
        {M::cleaner, {C::cleanupSummary, C::diskLowSuggestion}},
        {M::focus, {C::focusQuiet, C::celebration, C::breakMusic}},
        {M::tray, {}},
        {M::clipboard, {}},
    };
    for (const auto& [filter, shown] : cases) {
        EXPECT_EQ(HubConnectionList::shown(filter), shown) << (filter ? rawValue(*filter) : "none");
    }
    // The filters on offer are exactly the modules with a non-empty list above; tray and clipboard
    // would lead to an empty page. Copying into a vector allows the comparison whatever container
    // the constant uses.
    EXPECT_EQ(Modules(HubConnectionList::filterModules.begin(), HubConnectionList::filterModules.end()),
              (Modules{M::zodiz, M::monitor, M::cleaner, M::focus}));
}

// The order matters because activation goes through the missing ends from the front. With both
// ends of breakMusic off, its source focus comes before zodiz, although zodiz stands first in the
// module lists here. A module that is on in the layout but has no object is reported missing just
// like one that is off.
TEST(HubConnectionList, MissingListsInactiveEndsSourceFirst) {
    struct Case {
        const char* name;
        HubRegistry hub;
        C connection;
        Modules missing;
    };
    Case cases[] = {
        {"focus off", HubRegistry({M::zodiz}, HubRegistry::all()), C::breakMusic, {M::focus}},
        {"both off", HubRegistry({}, HubRegistry::all()), C::breakMusic, {M::focus, M::zodiz}},
        {"both on", HubRegistry({M::zodiz, M::focus}, HubRegistry::all()), C::breakMusic, {}},
        {"cleaner registered, off",
         HubRegistry({M::monitor}, HubRegistry::all()),
         C::diskLowSuggestion,
         {M::cleaner}},
        {"cleaner unregistered", HubRegistry({M::monitor, M::cleaner}), C::diskLowSuggestion, {M::cleaner}},
    };
    for (auto& c : cases) {
        EXPECT_EQ(HubConnectionList::missing(c.connection, c.hub.registry), c.missing) << c.name;
    }
}

TEST(HubConnectionList, EnabledCountTakesDefaultsAndStoredSwitches) {
    HubRegistry hub(everyModule, HubRegistry::all());
    // All six are available, but breakMusic and diskLowSuggestion are off by default, which leaves
    // four. Storing a switch for breakMusic overrides its default and makes five.
    EXPECT_EQ(HubConnectionList::enabledCount(hub.registry), 4);
    EXPECT_FALSE(HubConnectionList::isLive(C::breakMusic, hub.registry));
    hub.registry.setConnection(C::breakMusic, true);
    EXPECT_EQ(HubConnectionList::enabledCount(hub.registry), 5);
    EXPECT_TRUE(HubConnectionList::isLive(C::breakMusic, hub.registry));

    // Without the notch diskLowSuggestion is the one connection with both ends on, and its default
    // is off, so the count starts at 0 and reaches 1 once its switch is stored.
    HubRegistry noNotch({M::monitor, M::cleaner, M::focus}, HubRegistry::all());
    EXPECT_EQ(HubConnectionList::enabledCount(noNotch.registry), 0);
    noNotch.registry.setConnection(C::diskLowSuggestion, true);
    EXPECT_EQ(HubConnectionList::enabledCount(noNotch.registry), 1);
    // On by default, but an end is off.
    EXPECT_FALSE(HubConnectionList::isLive(C::resourceAlert, noNotch.registry));
}

// The return value tells whether something was written. Asking for the value already in force,
// even if it comes from the default, must leave the layout without an entry and cause no save.
TEST(HubConnectionList, SwitchWritesOnlyAChange) {
    HubRegistry hub(everyModule, HubRegistry::all());
    // Taken as a baseline, so the checks do not depend on how often building the registry has
    // saved.
    const int saves = hub.store->saveCount();

    EXPECT_FALSE(HubConnectionList::setSwitch(hub.registry, C::resourceAlert, true)) << "its default";
    EXPECT_EQ(hub.store->saveCount(), saves);
    EXPECT_TRUE(hub.registry.layout().connections.empty());

    // Off differs from the default and on then differs from the stored off, so both calls write
    // and the counter rises by two.
    EXPECT_TRUE(HubConnectionList::setSwitch(hub.registry, C::resourceAlert, false));
    EXPECT_TRUE(HubConnectionList::setSwitch(hub.registry, C::resourceAlert, true));
    EXPECT_EQ(hub.store->saveCount(), saves + 2);
    // Back at the default, now stored as such.
    ASSERT_EQ(hub.registry.layout().connections.count("resourceAlert"), 1U);
    EXPECT_TRUE(hub.registry.layout().connections.at("resourceAlert"));

    // Switches are kept whether or not the connection is available.
    HubRegistry none({}, HubRegistry::all());
    // The default of breakMusic is off, so this is a real change and returns true even with both
    // ends off.
    EXPECT_TRUE(HubConnectionList::setSwitch(none.registry, C::breakMusic, true));
    EXPECT_TRUE(none.registry.layout().isConnectionOn(C::breakMusic));
}

// Each call switches on one module at most, the first missing end, and returns it. For
// diskLowSuggestion with both ends off that gives monitor, then cleaner, then nothing. The three
// calls share one registry and one presenter, so their order is part of the test.
TEST(HubConnectionList, ActivationSwitchesOneEndOnAndPresentsADueIntro) {
    HubRegistry hub({M::zodiz}, HubRegistry::all());
    HubIntroPresenter intro;

    EXPECT_EQ(HubConnectionList::activationTarget(C::diskLowSuggestion, hub.registry), M::monitor);
    EXPECT_EQ(HubConnectionList::activateFirstMissing(C::diskLowSuggestion, hub.registry, intro), M::monitor);
    EXPECT_TRUE(hub.registry.isActive(M::monitor));
    EXPECT_EQ(intro.currentModule(), M::monitor);

    // Another intro is showing: the module goes on, no second intro.
    EXPECT_EQ(HubConnectionList::activateFirstMissing(C::diskLowSuggestion, hub.registry, intro), M::cleaner);
    EXPECT_TRUE(hub.registry.isActive(M::cleaner));
    EXPECT_EQ(intro.currentModule(), M::monitor);

    EXPECT_EQ(HubConnectionList::activateFirstMissing(C::diskLowSuggestion, hub.registry, intro),
              std::nullopt);
    // Both ends on: the switch keeps its default.
    EXPECT_FALSE(hub.registry.isConnectionEnabled(C::diskLowSuggestion));
}

TEST(HubConnectionList, ActivationPresentsNoIntroAlreadySeen) {
    HubRegistry hub({M::zodiz}, HubRegistry::all());
    // Has to come before the activation, which looks at whether the intro is still due when it
    // switches the module on.
    hub.registry.markIntroSeen(M::focus);
    HubIntroPresenter intro;
    EXPECT_EQ(HubConnectionList::activateFirstMissing(C::celebration, hub.registry, intro), M::focus);
    EXPECT_TRUE(hub.registry.isActive(M::focus));
    EXPECT_EQ(intro.currentModule(), std::nullopt);
}

TEST(HubConnectionList, AModuleNotBuiltIsNeverATargetNorRecordedOn) {
    HubRegistry hub({});
    HubIntroPresenter intro;
    // Missing and target differ on purpose: missing names the cleaner first because it is
    // inactive, while the target passes over it, since switching on a module without an object
    // could not make it active.
    EXPECT_EQ(HubConnectionList::missing(C::cleanupSummary, hub.registry), (Modules{M::cleaner, M::zodiz}));

    // The cleaner has no object here: the notch is the one end to offer.
    EXPECT_EQ(HubConnectionList::activationTarget(C::cleanupSummary, hub.registry), M::zodiz);
    EXPECT_EQ(HubConnectionList::activateFirstMissing(C::cleanupSummary, hub.registry, intro), M::zodiz);
    EXPECT_TRUE(hub.registry.isActive(M::zodiz));
    EXPECT_EQ(intro.currentModule(), M::zodiz);

    // Only the cleaner is left: nothing to offer, nothing written.
    const int saves = hub.store->saveCount();
    EXPECT_EQ(HubConnectionList::activationTarget(C::cleanupSummary, hub.registry), std::nullopt);
    EXPECT_EQ(HubConnectionList::activateFirstMissing(C::cleanupSummary, hub.registry, intro), std::nullopt);
    EXPECT_EQ(hub.store->saveCount(), saves);
    // The layout must not claim the cleaner is on, or it would turn active by itself as soon as an
    // object were registered for it.
    EXPECT_FALSE(hub.registry.layout().record(M::cleaner).active);
}

TEST(HubConnectionTexts, NamesAndSentencesComeFromTheTables) {
    tavrin::testing::AppTexts texts;
    // The end shown for breakMusic is the music, not a module, though the connection still needs
    // zodiz on to be available.
    EXPECT_EQ(HubConnectionEnd::target(C::breakMusic), HubConnectionEnd::music());
    EXPECT_EQ(HubConnectionEnd::target(C::breakMusic).name(), "Music");
    EXPECT_EQ(HubConnectionEnd::target(C::celebration).name(), loc("module.zodiz"));
    EXPECT_EQ(HubConnectionEnd::target(C::diskLowSuggestion), HubConnectionEnd::ofModule(M::cleaner));

    for (const auto connection : TavrinConnectionIDs::allCases) {
        const std::string raw(rawValue(connection));
        EXPECT_EQ(HubConnectionText::when(connection), loc("connection." + raw + ".when"));
        EXPECT_EQ(HubConnectionText::never(connection), loc("connection." + raw + ".never"));
        // A lookup that merely handed back its key would satisfy both equalities above, so the
        // text must also differ from the key.
        EXPECT_NE(HubConnectionText::when(connection), "connection." + raw + ".when")
            << "a text in the tables";
        EXPECT_NE(HubConnectionText::never(connection), HubConnectionText::when(connection));
    }
}

TEST(HubConnectionMock, SizesFollowThePreviewWidth) {
    tavrin::testing::AppTexts texts;
    struct Case {
        double preview;
        double notice;
        double breakPill;
    };
    // A notice takes the preview width less 20, held between 0 and 316; the break pill takes 36
    // off and stops at 300. So 200 gives 180 and 164, 600 reaches both limits, and 10 would go
    // negative but gives 0.
    const Case cases[] = {{336, 316, 300}, {600, 316, 300}, {200, 180, 164}, {10, 0, 0}};
    for (const auto& c : cases) {
        for (const auto connection :
             {C::resourceAlert, C::cleanupSummary, C::diskLowSuggestion, C::celebration}) {
            const auto mock = HubConnectionMock::make(connection, c.preview);
            EXPECT_EQ(mock.kind, HubConnectionMock::Kind::notice);
            EXPECT_EQ(mock.width, c.notice) << c.preview;
            EXPECT_EQ(mock.height, 46);
            EXPECT_EQ(mock.radius, 16);
        }
        const auto pause = HubConnectionMock::make(C::breakMusic, c.preview);
        EXPECT_EQ(pause.width, c.breakPill) << c.preview;
        EXPECT_EQ(pause.height, 32);
        EXPECT_EQ(pause.symbol, "pause.fill");
        // The focus pill has a fixed size, so it stays 150 wide even in a preview of 10.
        const auto quiet = HubConnectionMock::make(C::focusQuiet, c.preview);
        EXPECT_EQ(quiet.width, 150);
        EXPECT_EQ(quiet.radius, 14);
        EXPECT_EQ(quiet.text, "24:12");
        EXPECT_TRUE(quiet.symbol.empty());
    }
}

// The cleanup and disk texts are compared with literal English sentences, which also pins the
// sample sizes and their number format; the other two go through the text tables. An action of
// nullopt means the notice has no button to show.
TEST(HubConnectionMock, NoticesCarryTheirTextsAndOnlyTheCleanupAnAction) {
    tavrin::testing::AppTexts texts;
    const std::tuple<C, std::string, std::optional<TavrinNoticeAction>> cases[] = {
        {C::resourceAlert, loc("connection.notice.cpu"), std::nullopt},
        {C::cleanupSummary, "1.3 GB moved to the Trash", TavrinNoticeAction::openTrash},
        {C::diskLowSuggestion, "Disk space is low: 9.8 GB free", std::nullopt},
        {C::celebration, loc("connection.notice.focusDone"), std::nullopt},
    };
    for (const auto& [connection, text, action] : cases) {
        const auto mock = HubConnectionMock::make(connection, 336);
        EXPECT_EQ(mock.text, text) << rawValue(connection);
        EXPECT_EQ(mock.action, action) << rawValue(connection);
    }
}
