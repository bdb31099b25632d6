/*
 * Checks the rules of the hub window: which modules have a page, which section is displayed, where
 * the arrow keys lead and when the tray's drop zone appears. Apart from activeModules, which reads
 * a registry, the rules work on plain values: a list of active modules and a section. The
 * displayed section has to be worked out before the arrow target, since the stored section may
 * belong to a module that is off.
 */
#include "Features/MainWindow/HubTestRegistry.h"
#include "Features/MainWindow/HubWindowRules.h"

#include <gtest/gtest.h>

using M = TavrinModuleID;
using S = TavrinWindowState::Section;
using HubWindowRules::Move;

TEST(HubWindowRules, ActiveModulesCountOnlyRegisteredModulesThatAreOn) {
    // The cleaner is on in the layout but not registered: it has no page yet.
    tavrin::testing::HubTestRegistry hub({M::focus, M::cleaner, M::zodiz});
    // The result does not follow the order of the list given above, where focus stands before
    // zodiz.
    EXPECT_EQ(HubWindowRules::activeModules(hub.registry), (std::vector<M>{M::zodiz, M::focus}));
    EXPECT_EQ(HubWindowRules::activeModuleSections({M::zodiz, M::focus}),
              (std::vector<S>{S::zodiz, S::focus}));
}

TEST(HubWindowRules, ASectionWhoseModuleIsOffShowsHome) {
    struct Case {
        S stored;
        std::vector<M> active;
        S shown;
    };
    // Only module sections depend on the active list. Gallery and about are shown even when it is
    // empty.
    const Case cases[] = {
        {S::monitor, {M::monitor}, S::monitor}, {S::monitor, {}, S::home}, {S::cleaner, {M::tray}, S::home},
        {S::gallery, {}, S::gallery},           {S::about, {}, S::about},  {S::home, {M::tray}, S::home},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HubWindowRules::displayedSection(c.stored, c.active), c.shown)
            << TavrinWindowState::rawValue(c.stored);
    }
}

TEST(HubWindowRules, TheArrowsWalkTheSidebarWithoutWrapping) {
    // With no module on, only the fixed sections are left. Active modules go between home and
    // connections, so with zodiz and focus the walk down is home, zodiz, focus, connections.
    EXPECT_EQ(HubWindowRules::sidebarOrder({}),
              (std::vector<S>{S::home, S::connections, S::gallery, S::general, S::appearance, S::about}));
    struct Case {
        std::vector<M> active;
        S from;
        Move move;
        // Empty means that the selection stays where it is.
        std::optional<S> to;
    };
    const Case cases[] = {
        {{}, S::home, Move::up, std::nullopt},
        {{}, S::about, Move::down, std::nullopt},
        {{}, S::home, Move::down, S::connections},
        {{M::zodiz, M::focus}, S::home, Move::down, S::zodiz},
        {{M::zodiz, M::focus}, S::zodiz, Move::down, S::focus},
        {{M::zodiz, M::focus}, S::focus, Move::down, S::connections},
        {{M::zodiz, M::focus}, S::connections, Move::up, S::focus},
        {{M::zodiz, M::focus}, S::appearance, Move::up, S::general},
        // A section that is not in the sidebar moves nowhere.
        {{M::zodiz}, S::monitor, Move::down, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HubWindowRules::arrowTarget(c.from, c.move, c.active), c.to)
            << TavrinWindowState::rawValue(c.from);
    }
    // A module switched off under its page: the window shows home, and the
    // arrows go on from there.
    const std::vector<M> onlyTray{M::tray};
    const auto shown = HubWindowRules::displayedSection(S::monitor, onlyTray);
    EXPECT_EQ(HubWindowRules::arrowTarget(shown, Move::down, onlyTray), S::tray);
    EXPECT_EQ(HubWindowRules::arrowTarget(HubWindowRules::displayedSection(S::monitor, {}), Move::down, {}),
              S::connections);
}

TEST(HubWindowRules, TheDropZoneShowsOnlyWhenTheDropWouldReachTheTray) {
    struct Case {
        bool over;
        std::vector<M> active;
        S shown;
        bool intro;
        bool zone;
    };
    // The zone needs a drag over the window, an active tray, a page other than the tray's own and
    // no intro on screen. The first row meets all four, and the others break one each.
    const Case cases[] = {
        {true, {M::tray}, S::home, false, true},    {false, {M::tray}, S::home, false, false},
        {true, {}, S::home, false, false},          {true, {M::tray}, S::tray, false, false},
        {true, {M::tray}, S::gallery, true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HubWindowRules::showsTrayDropZone(c.over, c.active, c.shown, c.intro), c.zone)
            << TavrinWindowState::rawValue(c.shown) << c.over << c.intro;
    }
    // Accepting a drop depends on the tray being on, whatever other modules are.
    EXPECT_TRUE(HubWindowRules::acceptsDrop({M::tray}));
    EXPECT_FALSE(HubWindowRules::acceptsDrop({M::zodiz, M::clipboard}));
}
