/*
 * Checks what the home page says about connections: which are on, how they are counted and named,
 * which one is acting right now, and how many pills fit in a row. The list of connections comes
 * from a registry, so it follows module and switch changes at once. The other rules are plain
 * functions of the values passed in, and are tested with tables of numbers around their limits.
 */
#include "Core/Localization/Loc.h"
#include "Features/MainWindow/Connections/HubHomeConnections.h"
#include "Features/MainWindow/Connections/HubRegistryFixture.h"
#include "Features/ZodizOverlay/AppTextsFixture.h"

#include <gtest/gtest.h>

using tavrin::testing::HubRegistry;
using C = TavrinConnectionID;
using M = TavrinModuleID;

TEST(HubHomeConnections, OnNeedsBothEndsAndTheSwitch) {
    HubRegistry hub({M::zodiz, M::tray, M::clipboard, M::monitor, M::cleaner, M::focus}, HubRegistry::all());
    // All six have both ends here; diskLowSuggestion and breakMusic are missing because their
    // switches are off by default.
    EXPECT_EQ(HubHomeConnections::on(hub.registry),
              (std::vector<C>{C::resourceAlert, C::cleanupSummary, C::focusQuiet, C::celebration}));
    hub.registry.setConnection(C::breakMusic, true);
    hub.registry.setConnection(C::resourceAlert, false);
    hub.registry.setActive(M::cleaner, false);
    // Switched on but its source is off: neither listed nor counted.
    hub.registry.setConnection(C::diskLowSuggestion, true);
    // resourceAlert went by its switch and cleanupSummary with the cleaner, while breakMusic came
    // in. The survivors keep their fixed order, not the order in which they were switched.
    EXPECT_EQ(HubHomeConnections::on(hub.registry),
              (std::vector<C>{C::focusQuiet, C::celebration, C::breakMusic}));
}

TEST(HubHomeConnections, CountAndShortTexts) {
    tavrin::testing::AppTexts texts;
    // Zero and one have texts of their own; from the plural key on the number is filled in.
    EXPECT_EQ(HubHomeConnections::countText(0), loc("hub.home.connections.none"));
    EXPECT_EQ(HubHomeConnections::countText(1), loc("hub.home.connections.count.one", 1));
    EXPECT_EQ(HubHomeConnections::countText(4), loc("hub.home.connections.count", 4));
    EXPECT_EQ(HubHomeConnections::countText(4), "4 switched on");
    for (const auto connection : TavrinConnectionIDs::allCases) {
        const std::string key = "hub.home.connections." + std::string(rawValue(connection));
        EXPECT_EQ(HubHomeConnections::shortText(connection), loc(key));
        EXPECT_NE(HubHomeConnections::shortText(connection), key);
    }
}

// resourceAlert acts from a load of 90 inclusive and ignores focus; focusQuiet follows focus and
// ignores the load. The other four stay idle even with a high load and focus running.
TEST(HubHomeConnections, ActingFromLoadAndFocus) {
    struct Case {
        C connection;
        double load;
        bool focus;
        bool acting;
    };
    const Case cases[] = {
        {C::resourceAlert, 90.0, false, true},   {C::resourceAlert, 89.9, false, false},
        {C::resourceAlert, 100.0, true, true},   {C::focusQuiet, 0, true, true},
        {C::focusQuiet, 99, false, false},       {C::cleanupSummary, 99, true, false},
        {C::diskLowSuggestion, 99, true, false}, {C::celebration, 99, true, false},
        {C::breakMusic, 99, true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HubHomeConnections::isActing(c.connection, c.load, c.focus), c.acting)
            << rawValue(c.connection) << " " << c.load << " " << c.focus;
    }
}

// Pills are taken from the front, and whenever some are hidden the more pill and its gap must fit
// as well. Four of six need 4 * 100 + 4 * 8 + 40 = 472; one less leaves three.
TEST(HubHomeConnections, FirstArrangementThatFits) {
    // Six pills of 100, the more pill 40 wide whatever it counts, 8 apart.
    const std::vector<double> six(6, 100);
    // Indexed by the number of hidden pills, 0 to 6, hence one entry more than there are pills.
    const std::vector<double> more(7, 40);
    struct Case {
        const char* name;
        std::vector<double> pills;
        double available;
        int shown;
    };
    const Case cases[] = {
        {"all six exactly", six, 6 * 100 + 5 * 8, 6},
        {"one short of six", six, 6 * 100 + 5 * 8 - 0.5, 5},
        // Four pills and the more pill fit, five and the more pill do not.
        {"four and more", six, 4 * 100 + 4 * 8 + 40, 4},
        {"just under four and more", six, 4 * 100 + 4 * 8 + 40 - 1, 3},
        {"one and more", six, 100 + 8 + 40, 1},
        {"not even one", six, 100 + 8 + 40 - 1, 0},
        {"nothing to show", {}, 0, 0},
        {"a wide first pill hides the rest", {500, 10, 10}, 300, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HubHomeConnections::fittingPills(c.pills, more, 8, c.available), c.shown) << c.name;
    }
    // The more pill's width depends on what it counts.
    const std::vector<double> growing{0, 30, 60, 90};
    // Showing two hides one, so the more pill is 30 wide and 130 is just enough. At 110 two no
    // longer fit, and showing one hides two, which makes the more pill 60 wide: exactly 110.
    EXPECT_EQ(HubHomeConnections::fittingPills({50, 50, 50}, growing, 0, 130), 2) << "50 + 50 + 30";
    EXPECT_EQ(HubHomeConnections::fittingPills({50, 50, 50}, growing, 0, 110), 1) << "50 + 60";
    EXPECT_EQ(HubHomeConnections::fittingPills({50, 50, 50}, growing, 0, 109), 0);
}
