/*
 * Checks on a real X server that a frame clock stops while its window is entirely covered and runs
 * again once part of it shows. A second X client lays plain windows over a Qt widget, and the
 * installed coverage object passes what it learns on to the clock. Time comes from a fake clock
 * and a manual run loop, so the test looks at whether a timer is pending and not at real frames.
 */
#include "Platform/Linux/Qt/X11WindowCoverage.h"

#include "Platform/Testing/ManualRunLoop.h"
#include "Shared/UIComponents/Views/FrameClock.h"
#include "Shared/UIComponents/Views/ViewExposure.h"
#include "Support/QtTestApp.h"
#include "XTestClient.h"
#include "XvfbServer.h"

#include <QCoreApplication>
#include <QWidget>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;

// Lets Qt read what the server sent until `done` holds, for at most five seconds.
bool processUntil(const std::function<bool()>& done) {
    const auto end = Clock::now() + std::chrono::seconds(5);
    while (!done() && Clock::now() < end) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Asked once more after the loop, so a condition met during the last turn still counts.
    return done();
}

// Another client's window over ours, as a dialog or a browser would lie on top.
class CoveringWindow final {
public:
    // Override-redirect (the single value 1) keeps a window manager from moving or framing the
    // window, so it covers exactly the given rectangle. It starts unmapped and covers nothing
    // until map(true).
    CoveringWindow(tavrin::testing::XTestClient& client, int x, int y, int width, int height)
        : client_(client), id_(xcb_generate_id(client.connection())) {
        const std::uint32_t values[] = {1};
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(client.connection())).data;
        xcb_create_window(client.connection(), XCB_COPY_FROM_PARENT, id_, client.root(),
                          static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                          static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_OVERRIDE_REDIRECT,
                          values);
    }
    ~CoveringWindow() {
        xcb_destroy_window(client_.connection(), id_);
        client_.sync();
    }
    void map(bool shown) {
        if (shown) {
            xcb_map_window(client_.connection(), id_);
        } else {
            xcb_unmap_window(client_.connection(), id_);
        }
        client_.sync();
    }

private:
    // Borrowed and used again in the destructor, so the client must be declared before the windows
    // made with it.
    tavrin::testing::XTestClient& client_;
    xcb_window_t id_;
};

// A window entirely under another one stops its clocks; a window only partly
// under it, or uncovered again, keeps them going.
TEST(X11WindowCoverage, ACoveredWindowStopsItsFrameClock) {
    TAVRIN_REQUIRE_XVFB();
    tavrin::testing::qtTestApp();
    platform::X11WindowCoverage coverage;
    // Installed before the widget and its clock exist, and destroyed after them because locals go
    // in reverse order.
    const Installation covering = ViewExposure::installCoverage(coverage);
    platform::testing::FakeClock clock;
    platform::testing::ManualRunLoop loop{&clock};

    QWidget window;
    window.setWindowFlag(Qt::X11BypassWindowManagerHint);
    window.setGeometry(100, 100, 200, 150);
    FrameClock frames(&window, loop, clock);
    window.show();
    tavrin::testing::XTestClient client;
    // Asks the server through the other client, since Qt may call a window shown before the server
    // has made it viewable.
    ASSERT_TRUE(processUntil([&] { return client.viewable(static_cast<xcb_window_t>(window.winId())); }));
    auto subscription = frames.subscribe([](double) {});
    ASSERT_TRUE(frames.isTicking());

    // The widget spans 100 to 300 across and 100 to 250 down. This window starts at (150, 150),
    // leaving a strip 50 pixels wide at the left and top; the next spans 50 to 450 by 50 to 350
    // and hides all of it.
    CoveringWindow partly(client, 150, 150, 300, 300);
    partly.map(true);
    CoveringWindow whole(client, 50, 50, 400, 300);
    whole.map(true);
    ASSERT_TRUE(processUntil([&] { return !frames.isTicking(); })) << "the covered window still ticks";
    // A stopped clock must leave no timer behind, or the process would go on waking up for a
    // window nobody sees.
    EXPECT_EQ(loop.pendingTimerCount(), 0U);

    // The partly covering window stays mapped, so ticking again also proves that partial cover
    // doesn't count as covered.
    whole.map(false);
    ASSERT_TRUE(processUntil([&] { return frames.isTicking(); })) << "a window only partly covered is seen";
}

} // namespace
