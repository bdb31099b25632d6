#include "Platform/Linux/Qt/PortalSystemAppearance.h"

#include "Support/QtTestApp.h"
#include "XTestClient.h"
#include "XvfbServer.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;

bool processUntil(const std::function<bool()>& done) {
    const auto end = Clock::now() + std::chrono::seconds(5);
    while (!done() && Clock::now() < end) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

// Translucency shows only through a compositing manager, so the desktop
// counts as reducing transparency while none owns its selection, and says
// so to its subscribers as one starts and ends.
TEST(SystemAppearanceX11, ReducesTransparencyWhileNoCompositorRuns) {
    TAVRIN_REQUIRE_XVFB();
    tavrin::testing::qtTestApp();
    // No session bus: the compositor alone is asked.
    platform::PortalSystemAppearance appearance{QDBusConnection(QStringLiteral("never-connected"))};
    int changes = 0;
    auto subscription = appearance.subscribeChanges([&] { ++changes; });
    EXPECT_FALSE(appearance.hasCompositor());
    EXPECT_TRUE(appearance.reduceTransparency());

    tavrin::testing::XTestClient desk;
    const xcb_window_t compositor = xcb_generate_id(desk.connection());
    xcb_create_window(desk.connection(), XCB_COPY_FROM_PARENT, compositor, desk.root(), -10, -10, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_set_selection_owner(desk.connection(), compositor, desk.atom("_NET_WM_CM_S0"), XCB_CURRENT_TIME);
    desk.sync();
    ASSERT_TRUE(processUntil([&] { return changes == 1; })) << changes;
    EXPECT_TRUE(appearance.hasCompositor());
    EXPECT_FALSE(appearance.reduceTransparency());

    // The compositor goes away (its window with it), as at a crash.
    xcb_destroy_window(desk.connection(), compositor);
    desk.sync();
    ASSERT_TRUE(processUntil([&] { return changes == 2; })) << changes;
    EXPECT_FALSE(appearance.hasCompositor());
    EXPECT_TRUE(appearance.reduceTransparency());
}

} // namespace
