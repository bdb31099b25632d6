#include "Platform/Linux/Qt/QtPointerMonitor.h"

#include "Support/QtTestApp.h"
#include "XcbRoundTrip.h"
#include "XvfbServer.h"

#include <QGuiApplication>
#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

using tavrin::testing::XvfbServer;

namespace {

// Moves the X pointer as a real device would, through the test extension.
void movePointer(int x, int y) {
    xcb_connection_t* connection = xcb_connect(XvfbServer::display().c_str(), nullptr);
    ASSERT_EQ(xcb_connection_has_error(connection), 0);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root,
                        static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0);
    xcb_flush(connection);
    tavrin::testing::roundTrip(connection);
    xcb_disconnect(connection);
}

TEST(QtPointerMonitorX11, FollowsRawMotionOnlyWhileWatched) {
    TAVRIN_REQUIRE_XVFB();
    tavrin::testing::qtTestApp();
    platform::QtPointerMonitor monitor(platform::Logger("com.tavrin.zodiz", "UI"));

    std::vector<platform::Point> moves;
    auto sub = monitor.monitorMoves([&](platform::Point p) { moves.push_back(p); });
    ASSERT_EQ(monitor.activeSource(), platform::QtPointerMonitor::Source::rawMotion);

    movePointer(100, 50);
    const platform::Point expected{100, XvfbServer::kHeight - 50};
    ASSERT_TRUE(
        tavrin::testing::processEventsUntil([&] { return !moves.empty() && moves.back() == expected; }));
    EXPECT_EQ(monitor.location(), expected);

    movePointer(640, 0); // the top row is the screen's height
    ASSERT_TRUE(tavrin::testing::processEventsUntil([&] {
        return moves.back() == platform::Point{640, XvfbServer::kHeight};
    }));

    sub.cancel();
    EXPECT_EQ(monitor.activeSource(), platform::QtPointerMonitor::Source::none);
    const auto count = moves.size();
    movePointer(10, 10);
    tavrin::testing::processEventsUntil([] { return false; }, 200);
    EXPECT_EQ(moves.size(), count);
}

} // namespace
