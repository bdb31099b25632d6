#include "Platform/Linux/Qt/QtPointerMonitor.h"

#include "Support/QtTestApp.h"
#include "XTestClient.h"
#include "XcbRoundTrip.h"
#include "XvfbServer.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

using tavrin::testing::XTestClient;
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

// How often the calling thread has gone to sleep of its own accord: each
// wake-up of an event loop that waits adds one, whatever the machine's load.
long long voluntarySwitchesOfThisThread() {
    std::ifstream status("/proc/self/task/" + std::to_string(::syscall(SYS_gettid)) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("voluntary_ctxt_switches:")) {
            return std::stoll(line.substr(line.find(':') + 1));
        }
    }
    return -1;
}

struct Told {
    platform::Point location;
    bool inside;
    friend bool operator==(const Told&, const Told&) = default;
};

// The zone (600, 0, 100, 50) of the X server's pixels, as the system has it.
constexpr platform::Rect kZone{600, XvfbServer::kHeight - 50, 100, 50};
constexpr platform::Point systemPoint(int x, int y) {
    return {static_cast<double>(x), static_cast<double>(XvfbServer::kHeight - y)};
}

class QtPointerZoneX11 : public ::testing::Test {
protected:
    void SetUp() override {
        TAVRIN_REQUIRE_XVFB();
        tavrin::testing::qtTestApp();
        movePointer(100, 400);
        monitor_.emplace(platform::Logger("com.tavrin.zodiz", "UI"));
        watch_ = monitor_->watchZone([this](platform::Point p, bool inside) {
            told_.push_back({p, inside});
            if (onTold_) {
                onTold_();
            }
        });
        ASSERT_TRUE(monitor_->testsZonesOffTheMainThread());
        watch_.setZone(kZone);
    }

    bool waitForTold(std::size_t count) {
        return tavrin::testing::processEventsUntil([&] { return told_.size() >= count; });
    }

    std::optional<platform::QtPointerMonitor> monitor_;
    platform::PointerZoneWatch watch_;
    std::vector<Told> told_;
    std::function<void()> onTold_;
};

// Moves on one side of the edge are judged on the watch's own thread: the
// main thread hears only the crossings, and is not woken for the rest.
TEST_F(QtPointerZoneX11, MovesOutsideTheZoneReachNeitherTheHandlerNorTheMainThread) {
    movePointer(101, 400);
    ASSERT_TRUE(waitForTold(1)) << "the first move after the zone was set";
    EXPECT_EQ(told_.front(), (Told{systemPoint(101, 400), false}));
    told_.clear();

    // Played from another thread while this one waits in its event loop,
    // which the move into the zone ends.
    QEventLoop loop;
    onTold_ = [&loop] { loop.quit(); };
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    const long long before = voluntarySwitchesOfThisThread();
    std::thread hand([] {
        XTestClient desk;
        for (int i = 0; i < 300; ++i) {
            desk.moveTo(120 + i % 400, 300 + i % 200);
        }
        desk.moveTo(650, 20);
    });
    loop.exec();
    const long long woke = voluntarySwitchesOfThisThread() - before;
    hand.join();
    ASSERT_EQ(told_, (std::vector<Told>{{systemPoint(650, 20), true}}));
    // The move in, the timer's setting-up, what the toolkit does on its own:
    // a few, where telling each move would be hundreds.
    EXPECT_LT(woke, 30) << "the main thread woke " << woke << " times for 300 moves outside";
    onTold_ = nullptr;

    movePointer(660, 30);
    movePointer(690, 45);
    movePointer(650, 120);
    ASSERT_TRUE(waitForTold(2));
    tavrin::testing::processEventsUntil([] { return false; }, 200);
    EXPECT_EQ(told_, (std::vector<Told>{{systemPoint(650, 20), true}, {systemPoint(650, 120), false}}))
        << "moves within the zone are not told, the move out is";
}

// A warp makes no raw motion; over a window of ours the toolkit sees it, and
// the watch's thread reads the pointer then.
TEST_F(QtPointerZoneX11, AWarpAcrossTheEdgeOverOurWindowIsTold) {
    QWindow window;
    window.setFlags(Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    window.setGeometry(580, 0, 140, 80);
    window.show();
    ASSERT_TRUE(tavrin::testing::processEventsUntil([&] { return window.isExposed(); }));
    movePointer(101, 400);
    ASSERT_TRUE(waitForTold(1));
    told_.clear();

    XTestClient desk;
    const auto warp = [&](int x, int y) {
        xcb_warp_pointer(desk.connection(), XCB_NONE, desk.root(), 0, 0, 0, 0, static_cast<std::int16_t>(x),
                         static_cast<std::int16_t>(y));
        desk.sync();
    };
    warp(650, 20);
    ASSERT_TRUE(waitForTold(1)) << "the jump onto our window, into the zone";
    EXPECT_EQ(told_.back(), (Told{systemPoint(650, 20), true}));
    warp(650, 70);
    ASSERT_TRUE(waitForTold(2)) << "a jump within our window, out of the zone";
    EXPECT_EQ(told_.back(), (Told{systemPoint(650, 70), false}));
    warp(100, 400);
    tavrin::testing::processEventsUntil([] { return false; }, 200);
    EXPECT_EQ(told_.size(), 2U) << "leaving our window stays outside the zone";
}

TEST_F(QtPointerZoneX11, WithoutAZoneEveryMoveIsToldAndNoWatchStopsTheThread) {
    watch_.setZone(std::nullopt);
    // One position per burst: each move waits for its answer, or a loaded
    // machine rightly tells two quick moves as one.
    movePointer(200, 400);
    ASSERT_TRUE(waitForTold(1));
    movePointer(210, 400);
    ASSERT_TRUE(waitForTold(2));
    movePointer(210, 400); // no move at all
    movePointer(220, 410);
    ASSERT_TRUE(waitForTold(3));
    tavrin::testing::processEventsUntil([] { return false; }, 200);
    EXPECT_EQ(told_, (std::vector<Told>{{systemPoint(200, 400), false},
                                        {systemPoint(210, 400), false},
                                        {systemPoint(220, 410), false}}));

    watch_.cancel();
    EXPECT_FALSE(monitor_->testsZonesOffTheMainThread());
    movePointer(230, 410);
    tavrin::testing::processEventsUntil([] { return false; }, 200);
    EXPECT_EQ(told_.size(), 3U);
}

} // namespace
