#include "App/ZodizPanel.h"

#include "App/RebuildOnLanguageChange.h"
#include "Core/Localization/LocalizationManager.h"
#include "Platform/Linux/Qt/QtScreenCoordinates.h"
#include "Platform/Linux/Qt/X11PanelWindow.h"
#include "Platform/Testing/FakeSystemLocale.h"
#include "Support/InMemorySettings.h"
#include "Support/QtTestApp.h"

#include <QGuiApplication>
#include <QWindow>
#include <gtest/gtest.h>

using tavrin::testing::processEventsUntil;
using tavrin::testing::qtTestApp;

namespace {

// The Qt rectangle of a frame given in global bottom-left coordinates, worked
// out here from the primary screen rather than through the panel.
QRect qtRect(platform::Rect frame) {
    const QRect primary = platform::QtScreenCoordinates::primaryGeometry();
    return QRect(static_cast<int>(frame.x), primary.bottom() + 1 - static_cast<int>(frame.y + frame.height),
                 static_cast<int>(frame.width), static_cast<int>(frame.height));
}

std::unique_ptr<ZodizPanel> makePanel(platform::Rect contentRect = {0, 0, 200, 32}) {
    qtTestApp();
    return std::make_unique<ZodizPanel>(contentRect, std::make_unique<QWidget>());
}

TEST(ZodizPanel, IsAFramelessToolAboveOthersThatShowsWithoutTakingFocus) {
    auto panel = makePanel();
    const Qt::WindowFlags flags = panel->windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    for (const auto flag : {Qt::FramelessWindowHint, Qt::WindowStaysOnTopHint, Qt::X11BypassWindowManagerHint,
                            Qt::WindowDoesNotAcceptFocus, Qt::NoDropShadowWindowHint}) {
        EXPECT_TRUE(flags.testFlag(flag)) << flag;
    }
    EXPECT_TRUE(panel->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(panel->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_FALSE(panel->isVisible());

    panel->orderFrontRegardless();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_NE(QGuiApplication::focusWindow(), panel->windowHandle());
    panel->orderOut();
    EXPECT_FALSE(panel->isVisible());
}

TEST(ZodizPanel, StartsAtItsContentRectAndReportsItsFrameInGlobalCoordinates) {
    auto panel = makePanel({0, 0, 200, 32});
    EXPECT_EQ(panel->geometry(), qtRect({0, 0, 200, 32}));
    EXPECT_EQ(panel->frame(), (platform::Rect{0, 0, 200, 32}));

    const platform::Rect placed{300, 500, 288, 76};
    panel->setFrame(placed, 0);
    EXPECT_EQ(panel->geometry(), qtRect(placed));
    EXPECT_EQ(panel->frame(), placed);
    EXPECT_FALSE(panel->animationTarget());
}

TEST(ZodizPanel, AnimatesToTheNewFrameAndTurnsInMidFlight) {
    auto panel = makePanel();
    panel->setFrame({300, 500, 288, 76}, 0);
    panel->orderFrontRegardless();

    const platform::Rect open{140, 312, 608, 264};
    panel->setFrame(open, 0.28);
    ASSERT_EQ(panel->animationTarget(), qtRect(open));
    EXPECT_EQ(panel->geometry(), qtRect({300, 500, 288, 76})) << "moves over time, not at once";

    // A second frame before the first is reached wins, from where the panel is.
    processEventsUntil([&] { return panel->geometry() != qtRect({300, 500, 288, 76}); }, 1000);
    const platform::Rect closed{200, 500, 288, 76};
    panel->setFrame(closed, 0.28);
    ASSERT_TRUE(processEventsUntil([&] { return !panel->animationTarget(); }, 3000));
    EXPECT_EQ(panel->geometry(), qtRect(closed));
    EXPECT_EQ(panel->frame(), closed);

    // Ease in and out, not linear.
    const QEasingCurve curve = ZodizPanel::frameCurve();
    EXPECT_LT(curve.valueForProgress(0.25), 0.2);
    EXPECT_NEAR(curve.valueForProgress(0.5), 0.5, 0.01);
    EXPECT_GT(curve.valueForProgress(0.75), 0.8);
    EXPECT_DOUBLE_EQ(curve.valueForProgress(1.0), 1.0);
}

TEST(ZodizPanel, OnlyTheOverlayTakesClicksTheShadowMarginsLetThemThrough) {
    auto panel = makePanel();
    panel->setFrame({300, 500, 288, 76}, 0);
    EXPECT_EQ(panel->inputRect(), QRect(44, 0, 200, 32));
    EXPECT_EQ(platform::X11PanelWindow::inputRegion(*panel->windowHandle()), QRegion(44, 0, 200, 32));

    panel->setFrame({140, 312, 608, 264}, 0);
    EXPECT_EQ(platform::X11PanelWindow::inputRegion(*panel->windowHandle()), QRegion(44, 0, 520, 220));
}

TEST(ZodizPanel, TheApplicationsPanelHostsTheOverlayRebuiltOnEachLanguageChange) {
    qtTestApp();
    tavrin::testing::InMemorySettings settings;
    LocalizationManager localization(
        settings, std::make_shared<platform::testing::FakeSystemLocale>(std::vector<std::string>{"es-ES"}));
    const auto made = ZodizPanel::factory(localization)({0, 0, 200, 32});
    auto* panel = dynamic_cast<ZodizPanel*>(made.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->frame(), (platform::Rect{0, 0, 200, 32}));

    auto* host = qobject_cast<RebuildOnLanguageChange*>(panel->content());
    ASSERT_NE(host, nullptr);
    QPointer<QWidget> first = host->content();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->objectName(), QStringLiteral("zodizOverlayPlaceholder"));
    EXPECT_FALSE(first->autoFillBackground()) << "the overlay draws on a transparent panel";

    localization.setLanguage("en", false);
    EXPECT_TRUE(first.isNull());
    ASSERT_NE(host->content(), nullptr);
    EXPECT_EQ(host->content()->objectName(), QStringLiteral("zodizOverlayPlaceholder"));
}

} // namespace
