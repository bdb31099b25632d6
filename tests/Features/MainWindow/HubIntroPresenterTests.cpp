#include "Features/MainWindow/HubIntroPresenter.h"
#include "Features/MainWindow/HubTestRegistry.h"

#include <gtest/gtest.h>

using M = TavrinModuleID;

TEST(HubIntroPresenter, DismissMarksTheIntroSeenOnceAndClearsTheModule) {
    tavrin::testing::HubTestRegistry hub({M::focus});
    HubIntroPresenter intro;
    int saves = 0;
    auto watch = hub.registry.layoutPublisher().subscribeChanges([&](const TavrinModuleLayout&) { ++saves; });
    intro.setStartStep(2);
    intro.module().set(M::focus);
    intro.dismiss(hub.registry);
    EXPECT_EQ(intro.currentModule(), std::nullopt);
    EXPECT_TRUE(hub.registry.layout().record(M::focus).introSeen);
    EXPECT_TRUE(hub.registry.layout().record(M::focus).active);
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

TEST(HubIntroPresenter, ClosingTheStandInLeavesTheIntroDue) {
    tavrin::testing::HubTestRegistry hub({M::tray});
    HubIntroPresenter intro;
    intro.module().set(M::tray);
    intro.close();
    EXPECT_EQ(intro.currentModule(), std::nullopt);
    EXPECT_TRUE(hub.registry.needsIntro(M::tray));
}
