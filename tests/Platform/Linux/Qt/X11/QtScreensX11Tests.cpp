#include "Platform/Linux/Qt/QtScreens.h"

#include "Core/SystemServices/DisplayManager.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Support/InMemorySettings.h"
#include "Support/QtTestApp.h"
#include "XvfbServer.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

using tavrin::testing::XvfbServer;

namespace {

using BareSettings = tavrin::testing::InMemorySettings;

TEST(QtScreensX11, ReportsTheXServersScreenWithItsRandROutput) {
    TAVRIN_REQUIRE_XVFB();
    tavrin::testing::qtTestApp();
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));

    platform::QtScreens screens;
    const auto list = screens.screens();
    ASSERT_EQ(list.size(), 1U);
    const auto& screen = list.front();
    EXPECT_FALSE(screen.localizedName.empty());
    EXPECT_EQ(screen.frame, (platform::Rect{0, 0, XvfbServer::kWidth, XvfbServer::kHeight}));
    EXPECT_TRUE(screen.isPrimary);
    EXPECT_TRUE(screen.displayNumber.has_value()) << "RandR output of " << screen.localizedName;
    EXPECT_DOUBLE_EQ(screen.safeAreaTop, 0);
    EXPECT_EQ(screens.mainScreenFrame(), screen.frame);

    // What the screen model makes of it: a plain screen without a housing.
    BareSettings settings;
    platform::testing::ManualRunLoop loop;
    DisplayManager manager(screens, settings, loop);
    ASSERT_TRUE(manager.activeScreenInfo().get());
    const auto& active = manager.activeScreenInfo()->value();
    EXPECT_TRUE(active.isMain);
    EXPECT_FALSE(*manager.hasHardwareZodiz());
    EXPECT_EQ(active.id, "display_" + std::to_string(*screen.displayNumber));
    EXPECT_EQ(manager.activeZodizFrame(), (platform::Rect{547.5, 768, 185, 32}));
}

} // namespace
