/*
 * Tests the watcher that reports a change of the current workspace, which a window manager
 * publishes as a number on the X root window. A second connection plays the window manager and
 * writes that property, while the watcher's callback raises a counter in the fixture. Tests turn
 * Qt's event loop until the counter reaches a value, or for a fixed time to show that it stays
 * still. Two more tests cover a display that can't be reached and a connection that dies, where
 * the watcher must turn unavailable and log it a single time.
 */
#include "Platform/Linux/Qt/X11WorkspaceWatcher.h"

#include "Platform/Linux/XcbAtom.h"
#include "Platform/Testing/LogCapture.h"
#include "Support/QtTestApp.h"
#include "XcbRoundTrip.h"
#include "XvfbServer.h"

#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <sys/socket.h>
#include <xcb/xcb.h>

namespace {

using tavrin::testing::processEventsUntil;
using tavrin::testing::XvfbServer;

// Both texts are compared with the captured log, so they have to match the watcher's messages to
// the letter.
constexpr const char* kUnavailable = "Sin servidor X: no se siguen los cambios de escritorio";
constexpr const char* kLost =
    "Se perdió la conexión con el servidor X: no se siguen los cambios de escritorio";

platform::Logger testLogger() {
    return platform::Logger("tavrin.tests", "workspace");
}

// Plays the window manager: a second client that writes the root window's properties.
class WindowManagerStandIn {
public:
    WindowManagerStandIn() {
        connection_ = xcb_connect(XvfbServer::display().c_str(), nullptr);
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    }
    ~WindowManagerStandIn() { xcb_disconnect(connection_); }
    WindowManagerStandIn(const WindowManagerStandIn&) = delete;
    WindowManagerStandIn& operator=(const WindowManagerStandIn&) = delete;

    // Returns after the round trip, so the server has handled the write; the watcher still needs
    // the event loop to turn before it sees it.
    void setCardinal(const std::string& property, std::uint32_t value) {
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, root_, atom(property), XCB_ATOM_CARDINAL, 32,
                            1, &value);
        sync();
    }
    void remove(const std::string& property) {
        // Without interning a name nobody used yet: the watcher has to cope with that.
        if (const xcb_atom_t existing = atom(property, true); existing != XCB_ATOM_NONE) {
            xcb_delete_property(connection_, root_, existing);
            sync();
        }
    }

private:
    // With onlyIfExists a name the server doesn't know gives XCB_ATOM_NONE instead of being
    // created.
    xcb_atom_t atom(const std::string& name, bool onlyIfExists = false) {
        return platform::XcbAtom::intern(connection_, name, onlyIfExists);
    }
    // Once the server answers, it has sent the property events to every client.
    void sync() { tavrin::testing::roundTrip(connection_); }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
};

// SetUp does not skip when there is no X server, because one test needs none. The others must
// begin with TAVRIN_REQUIRE_XVFB() before they touch wm_, which is empty in that case.
class X11WorkspaceWatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        tavrin::testing::qtTestApp();
        // The server outlives each test: start every one without a published workspace.
        if (XvfbServer::unavailableReason().empty()) {
            wm_.emplace();
            wm_->remove("_NET_CURRENT_DESKTOP");
        }
    }

    // The callback holds a pointer to the fixture, so a watcher must not outlive the test body
    // that made it.
    std::function<void()> counter() {
        return [this] { ++calls_; };
    }
    // Accepts a count above the expected one; a test that needs an exact number compares calls_ as
    // well.
    bool callsReach(int expected) {
        return processEventsUntil([&] { return calls_ >= expected; });
    }
    // Long enough for a local X server's event to arrive many times over.
    bool staysQuiet() {
        // Compares with the count at entry, so it can be used after earlier calls. Success always
        // costs the full 200 ms.
        const int before = calls_;
        return !processEventsUntil([&] { return calls_ != before; }, 200);
    }

    std::optional<WindowManagerStandIn> wm_;
    int calls_ = 0;
};

TEST_F(X11WorkspaceWatcherTest, CallsBackOnlyWhenTheWorkspaceNumberChanges) {
    TAVRIN_REQUIRE_XVFB();
    // Written before the watcher starts, so 0 is its starting value and not a change.
    wm_->setCardinal("_NET_CURRENT_DESKTOP", 0);
    platform::X11WorkspaceWatcher watcher(testLogger(), counter());
    ASSERT_TRUE(watcher.isAvailable());
    EXPECT_EQ(watcher.currentDesktop(), 0U);
    EXPECT_TRUE(staysQuiet()) << "starting up is no switch";

    wm_->setCardinal("_NET_CURRENT_DESKTOP", 1);
    ASSERT_TRUE(callsReach(1));
    EXPECT_EQ(watcher.currentDesktop(), 1U);

    struct Quiet {
        const char* what;
        std::function<void(WindowManagerStandIn&)> change;
    };
    // The order matters: the number is withdrawn and then written again as 1. That stays quiet
    // only if the watcher remembers the last number through the withdrawal.
    const Quiet quietChanges[] = {
        {"the same workspace written again", [](auto& wm) { wm.setCardinal("_NET_CURRENT_DESKTOP", 1); }},
        {"another root property", [](auto& wm) { wm.setCardinal("_NET_NUMBER_OF_DESKTOPS", 4); }},
        {"the workspace number withdrawn", [](auto& wm) { wm.remove("_NET_CURRENT_DESKTOP"); }},
        {"the same workspace after the withdrawal",
         [](auto& wm) { wm.setCardinal("_NET_CURRENT_DESKTOP", 1); }},
    };
    for (const auto& quiet : quietChanges) {
        quiet.change(*wm_);
        EXPECT_TRUE(staysQuiet()) << quiet.what;
        // staysQuiet() sees calls made during its own wait; the total also catches any made
        // outside it.
        EXPECT_EQ(calls_, 1) << quiet.what;
    }

    // Still listening after all that, and a real switch counts once.
    wm_->setCardinal("_NET_CURRENT_DESKTOP", 2);
    ASSERT_TRUE(callsReach(2));
    // Waits on after the second call, so a switch reported twice would be noticed.
    EXPECT_TRUE(staysQuiet());
    EXPECT_EQ(calls_, 2);
    EXPECT_EQ(watcher.currentDesktop(), 2U);
}

TEST_F(X11WorkspaceWatcherTest, FollowsAWindowManagerThatPublishesItsWorkspaceLater) {
    TAVRIN_REQUIRE_XVFB();
    platform::X11WorkspaceWatcher watcher(testLogger(), counter());
    ASSERT_TRUE(watcher.isAvailable());
    // No number published is a state of its own, distinct from workspace 0, and the watcher is
    // still available.
    EXPECT_EQ(watcher.currentDesktop(), std::nullopt);

    wm_->setCardinal("_NET_CURRENT_DESKTOP", 3);
    // Going from no number to 3 counts as a change, unlike the value found at start in the test
    // above.
    ASSERT_TRUE(callsReach(1));
    EXPECT_EQ(watcher.currentDesktop(), 3U);
}

TEST_F(X11WorkspaceWatcherTest, WithoutAnXServerIsUnavailableAndSaysSoOnce) {
    // A display number nobody serves, and a session with no DISPLAY at all.
    std::string unserved;
    // A local X server keeps a socket named after its display. If X990 exists and X991 doesn't,
    // the loop ends with ":991".
    for (int n = 990; unserved.empty() && n < 1100; ++n) {
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n))) {
            unserved = ":" + std::to_string(n);
        }
    }
    ASSERT_FALSE(unserved.empty());
    // Copied into a string because the pointer from getenv() may no longer be valid once the
    // environment is changed below.
    const char* display = std::getenv("DISPLAY");
    const std::optional<std::string> savedDisplay =
        display != nullptr ? std::optional<std::string>(display) : std::nullopt;

    for (const std::string& name : {unserved, std::string()}) {
        SCOPED_TRACE("display \"" + name + "\"");
        if (name.empty()) {
            ::unsetenv("DISPLAY");
        }
        // A new capture for each round, so the counts below belong to one watcher.
        platform::testing::LogCapture logs;
        {
            // The inner block ends the watcher before the logs are counted, so a message written
            // while it is destroyed is included.
            platform::X11WorkspaceWatcher watcher(testLogger(), counter(), name);
            EXPECT_FALSE(watcher.isAvailable());
            EXPECT_EQ(watcher.currentDesktop(), std::nullopt);
            EXPECT_TRUE(staysQuiet());
        }
        if (savedDisplay) {
            ::setenv("DISPLAY", savedDisplay->c_str(), 1);
        }
        EXPECT_EQ(logs.count(kUnavailable, "workspace"), 1U);
        // Together with the line above: the message appears once and nothing else is logged.
        EXPECT_EQ(logs.entries().size(), 1U);
    }
    EXPECT_EQ(calls_, 0);
}

// Lists this process's open socket descriptors. On Linux an entry in /proc/self/fd is named after
// its number and, for a socket, links to text such as "socket:[12345]".
std::set<int> openSockets() {
    std::set<int> result;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        // A descriptor may be closed between listing and reading its link; the error code turns
        // that into a skipped entry instead of an exception.
        std::error_code error;
        const auto target = std::filesystem::read_symlink(entry.path(), error);
        if (!error && target.string().rfind("socket:", 0) == 0) {
            result.insert(std::stoi(entry.path().filename().string()));
        }
    }
    return result;
}

TEST_F(X11WorkspaceWatcherTest, StopsListeningWhenTheConnectionDies) {
    TAVRIN_REQUIRE_XVFB();
    // Taken after SetUp has connected Qt and the window manager's client, so the sockets added
    // later are the watcher's.
    const auto before = openSockets();
    platform::testing::LogCapture logs;
    platform::X11WorkspaceWatcher watcher(testLogger(), counter());
    ASSERT_TRUE(watcher.isAvailable());
    std::set<int> added;
    for (const int fd : openSockets()) {
        if (before.count(fd) == 0) {
            added.insert(fd);
        }
    }
    ASSERT_EQ(added.size(), 1U) << "the watcher's own X connection";

    // What a server going away looks like from this side: the socket reads end-of-file.
    ASSERT_EQ(::shutdown(*added.begin(), SHUT_RDWR), 0);
    ASSERT_TRUE(processEventsUntil([&] { return !watcher.isAvailable(); }));
    // F_GETFD fails on a descriptor that is no longer open, so -1 shows that the watcher closed
    // it.
    EXPECT_EQ(::fcntl(*added.begin(), F_GETFD), -1) << "the dead connection is closed, not kept";
    EXPECT_TRUE(staysQuiet());
    EXPECT_EQ(logs.count(kLost, "workspace"), 1U);

    // The window manager's own connection still works, so the property really changes on the
    // server, and the watcher must not report it.
    wm_->setCardinal("_NET_CURRENT_DESKTOP", 5);
    EXPECT_TRUE(staysQuiet());
    EXPECT_EQ(calls_, 0);
}

} // namespace
