/*
 * Checks which module intro the hub window presents, at which step it starts, and when it counts
 * as seen. The presenter holds the presented module as an observable value, and the registry keeps
 * the seen mark in its layout. Dismissing ties the two together: it marks the presented module as
 * seen and then leaves nothing presented.
 */
#include "Features/MainWindow/HubIntroPresenter.h"
#include "Features/MainWindow/HubTestRegistry.h"

#include <gtest/gtest.h>

using M = TavrinModuleID;

TEST(HubIntroPresenter, DismissMarksTheIntroSeenOnceAndClearsTheModule) {
    tavrin::testing::HubTestRegistry hub({M::focus});
    HubIntroPresenter intro;
    int saves = 0;
    // Counts layout changes from here on. The subscription does not report the current layout, so
    // the count starts at zero.
    auto watch = hub.registry.layoutPublisher().subscribeChanges([&](const TavrinModuleLayout&) { ++saves; });
    intro.setStartStep(2);
    intro.module().set(M::focus);
    intro.dismiss(hub.registry);
    EXPECT_EQ(intro.currentModule(), std::nullopt);
    EXPECT_TRUE(hub.registry.layout().record(M::focus).introSeen);
    EXPECT_TRUE(hub.registry.layout().record(M::focus).active);
    // Dismissing clears the module but leaves the start step as it was.
    EXPECT_EQ(intro.startStep(), 2);
    EXPECT_EQ(saves, 1);
    // Seen already: the layout is left alone.
    intro.module().set(M::focus);
    intro.dismiss(hub.registry);
    EXPECT_EQ(saves, 1);
    // Nothing presented: nothing to mark.
    intro.dismiss(hub.registry);
    EXPECT_EQ(saves, 1);
}

TEST(HubIntroPresenter, AReplayStartsAtTheFirstStepWhateverIsShownOrSeen) {
    tavrin::testing::HubTestRegistry hub({M::tray, M::clipboard});
    hub.registry.markIntroSeen(M::clipboard);
    HubIntroPresenter intro;
    std::vector<std::optional<M>> published;
    auto watch = intro.module().subscribeChanges([&](const std::optional<M>& m) { published.push_back(m); });
    intro.show(M::tray, 2);
    EXPECT_EQ(intro.startStep(), 2);
    intro.replay(M::clipboard);
    EXPECT_EQ(intro.currentModule(), M::clipboard);
    EXPECT_EQ(intro.startStep(), 0);
    // The replay replaces the tray directly: no empty value is published in between, which an
    // observer would take for a closed intro.
    EXPECT_EQ(published, (std::vector<std::optional<M>>{M::tray, M::clipboard}));

    // Closing a replay of a seen intro writes nothing.
    const auto saves = hub.store->saveCount();
    intro.dismiss(hub.registry);
    EXPECT_EQ(hub.store->saveCount(), saves);
    EXPECT_EQ(intro.currentModule(), std::nullopt);
    // The tray's intro was replaced, not dismissed, so it is still due.
    EXPECT_TRUE(hub.registry.needsIntro(M::tray));
}

TEST(HubIntroPresenter, SwitchingOnIntroducesOnlyAnUnseenModuleWhileNothingElseIs) {
    tavrin::testing::HubTestRegistry hub({});
    HubIntroPresenter intro;
    switchOnAndIntroduce(M::tray, hub.registry, intro.module());
    EXPECT_TRUE(hub.registry.isActive(M::tray));
    EXPECT_EQ(intro.currentModule(), M::tray);
    // Another intro is up: this one waits, still due.
    switchOnAndIntroduce(M::focus, hub.registry, intro.module());
    EXPECT_TRUE(hub.registry.isActive(M::focus));
    EXPECT_EQ(intro.currentModule(), M::tray);
    EXPECT_TRUE(hub.registry.needsIntro(M::focus));
    // This marks the tray as seen, which the last part relies on; without it the second switch-on
    // would present the tray again.
    intro.dismiss(hub.registry);
    // Seen before: switched on, no sheet.
    hub.registry.setActive(M::tray, false);
    switchOnAndIntroduce(M::tray, hub.registry, intro.module());
    EXPECT_TRUE(hub.registry.isActive(M::tray));
    EXPECT_EQ(intro.currentModule(), std::nullopt);
}
