#include "Platform/Linux/Qt/DesktopWorkspace.h"
#include "Platform/Linux/Qt/QtRunLoop.h"
#include "Platform/Linux/XcbAtom.h"
#include "Platform/Testing/FakeBackground.h"
#include "Support/FoundationFixtures.h"
#include "Support/QtTestApp.h"
#include "XcbRoundTrip.h"
#include "XvfbServer.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

namespace {

using platform::DesktopWorkspace;
using platform::RunningApplication;
using tavrin::testing::processEventsUntil;
using tavrin::testing::XvfbServer;

// Plays the window manager and the applications: makes windows with a
// class, publishes the active one and the client list on the root window,
// and receives the activation requests sent to the root.
class DesktopStandIn {
public:
    DesktopStandIn() {
        connection_ = xcb_connect(XvfbServer::display().c_str(), nullptr);
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        // Activation requests sent to the root go to clients that selected this mask, and the
        // server lets just one client at a time hold it. With a window manager running, the
        // checked request returns an error and redirected_ stays false.
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
        redirected_ =
            xcb_request_check(connection_, xcb_change_window_attributes_checked(
                                               connection_, root_, XCB_CW_EVENT_MASK, &mask)) == nullptr;
    }
    // The root window outlives this connection, so its mask and properties are cleared for whoever
    // uses the display next. The sync comes before the disconnect so that the server has handled
    // it all by then.
    ~DesktopStandIn() {
        const std::uint32_t none = 0;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &none);
        for (const auto window : windows_) {
            xcb_destroy_window(connection_, window);
        }
        xcb_delete_property(connection_, root_, atom("_NET_ACTIVE_WINDOW"));
        xcb_delete_property(connection_, root_, atom("_NET_CLIENT_LIST"));
        sync();
        xcb_disconnect(connection_);
    }
    // A copy would destroy the same windows and close the same connection twice.
    DesktopStandIn(const DesktopStandIn&) = delete;
    DesktopStandIn& operator=(const DesktopStandIn&) = delete;

    bool receivesRequests() const { return redirected_; }

    // Makes a window that is never mapped, gives it the class and adds it to the client list.
    // `wmClass` holds two strings, the instance and the class name, each ended by a null byte.
    xcb_window_t window(const std::string& wmClass) {
        const xcb_window_t id = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, id, root_, 0, 0, 10, 10, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                            static_cast<std::uint32_t>(wmClass.size()), wmClass.data());
        windows_.push_back(id);
        // Replaces the whole list each time, so it holds every window made so far, oldest first.
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, root_, atom("_NET_CLIENT_LIST"),
                            XCB_ATOM_WINDOW, 32, static_cast<std::uint32_t>(windows_.size()),
                            windows_.data());
        // After the round trip the server has handled the requests, so another client that asks
        // now sees the new window.
        sync();
        return id;
    }

    // A window of `wmClass` owned by the process `pid`.
    xcb_window_t ownedWindow(const std::string& wmClass, std::uint32_t pid) {
        const xcb_window_t id = window(wmClass);
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, id, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL,
                            32, 1, &pid);
        sync();
        return id;
    }

    // Only publishes the property, as a window manager would; the window is neither raised nor
    // focused.
    void makeActive(xcb_window_t window) {
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, root_, atom("_NET_ACTIVE_WINDOW"),
                            XCB_ATOM_WINDOW, 32, 1, &window);
        sync();
    }

    // The window of the next activation request to arrive, if one does.
    std::optional<xcb_window_t> nextActivationRequest() {
        std::optional<xcb_window_t> requested;
        processEventsUntil(
            [&] {
                // Takes all waiting events on each pass. They are allocated by xcb and have to be
                // freed here, also those that are of no interest.
                while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                    // The top bit marks events sent by another client, as these requests are, and
                    // has to be masked off before the type is compared.
                    if ((event->response_type & 0x7F) == XCB_CLIENT_MESSAGE) {
                        const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
                        if (message->type == atom("_NET_ACTIVE_WINDOW")) {
                            requested = message->window;
                        }
                    }
                    std::free(event);
                }
                return requested.has_value();
            },
            2000);
        // Empty when no request came within the time given to the loop.
        return requested;
    }

private:
    xcb_atom_t atom(const std::string& name) { return platform::XcbAtom::intern(connection_, name); }
    // Waits until the server has answered, and so has handled everything sent before on this
    // connection.
    void sync() { tavrin::testing::roundTrip(connection_); }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    bool redirected_ = false;
    std::vector<xcb_window_t> windows_;
};

class DesktopWorkspaceX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        tavrin::testing::qtTestApp();
        const auto apps = dir.path() / "applications";
        std::filesystem::create_directories(apps);
        std::ofstream(apps / "spotify.desktop")
            << "[Desktop Entry]\nType=Application\nName=Spotify\nExec=spotify\nStartupWMClass=spotify\n";
        // Limits the workspace to this directory, so the applications installed on the machine
        // cannot change the results.
        options.applicationDirectories = {apps};
        options.displayName = XvfbServer::display();
    }

    // Makes a workspace from the current options and lets the loop run until it has settled.
    // Options and desktop entries must therefore be in place before the call.
    std::unique_ptr<DesktopWorkspace> make() {
        auto workspace = std::make_unique<DesktopWorkspace>(
            platform::Logger("tavrin.tests", "workspace"), background, loop, options,
            QDBusConnection(QStringLiteral("none")), [](const std::vector<std::string>&) { return false; });
        EXPECT_TRUE(processEventsUntil([&] { return workspace->isSettled(); }));
        return workspace;
    }

    // A workspace made to follow the active window, and the applications it
    // has reported activated since, in order.
    struct Following {
        std::unique_ptr<DesktopWorkspace> workspace;
        std::vector<RunningApplication> activated;
        // Declared last and so destroyed first: the handler it holds writes to `activated`, which
        // must still be there.
        platform::Subscription subscription;
    };

    // Makes the workspace into `following`; it must follow the active
    // window. Call under ASSERT_NO_FATAL_FAILURE.
    void follow(Following& following) {
        // The handler below keeps a reference to `following`, so that object must stay where it is
        // while subscribed.
        following.workspace = make();
        ASSERT_TRUE(following.workspace->followsActiveWindow());
        following.subscription = following.workspace->didActivateApplication().subscribe(
            [&following](const RunningApplication& app) { following.activated.push_back(app); });
    }

    tavrin::testing::TempDir dir;
    platform::QtRunLoop loop;
    platform::testing::FakeBackground background{/*immediate=*/true};
    DesktopWorkspace::Options options;
};

TEST_F(DesktopWorkspaceX11Test, AWindowOfAnInstalledAppBecomingActiveActivatesThatApp) {
    TAVRIN_REQUIRE_XVFB();
    DesktopStandIn desktop;
    // The length is given because the text has null bytes inside: 7 + 1 + 7 + 1 = 16. Without it
    // the string would end after the first "spotify".
    const auto player = desktop.window(std::string("spotify\0Spotify\0", 16));
    const auto terminal = desktop.window(std::string("xterm\0XTerm\0", 12));
    // Another window is active before the workspace starts, so that the player coming forward is a
    // change.
    desktop.makeActive(terminal);
    Following following;
    ASSERT_NO_FATAL_FAILURE(follow(following));
    const auto& activated = following.activated;

    desktop.makeActive(player);
    ASSERT_TRUE(processEventsUntil([&] { return !activated.empty(); }));
    // The entry is spotify.desktop, yet the application is known by this identifier; VLC, further
    // down, goes by its file's name.
    EXPECT_EQ(activated[0].bundleIdentifier, "com.spotify.client");
    EXPECT_EQ(activated[0].localizedName, "Spotify");

    // A window no entry claims, and the same window again, say nothing.
    desktop.makeActive(terminal);
    desktop.makeActive(terminal);
    EXPECT_FALSE(processEventsUntil([&] { return activated.size() > 1; }, 200));
    desktop.makeActive(player);
    // Coming back from the terminal counts as a new activation, though the terminal itself was
    // never reported.
    ASSERT_TRUE(processEventsUntil([&] { return activated.size() == 2; }));
}

TEST_F(DesktopWorkspaceX11Test, SeesASwitchThatArrivesWhileItWaitsOnTheServer) {
    TAVRIN_REQUIRE_XVFB();
    std::ofstream(dir.path() / "applications" / "vlc.desktop")
        << "[Desktop Entry]\nType=Application\nName=VLC\nExec=vlc\nStartupWMClass=vlc\n";
    DesktopStandIn desktop;
    const auto player = desktop.window(std::string("spotify\0Spotify\0", 16));
    const auto video = desktop.window(std::string("vlc\0vlc\0", 8));
    const auto terminal = desktop.window(std::string("xterm\0XTerm\0", 12));
    desktop.makeActive(terminal);
    auto workspace = make();
    ASSERT_TRUE(workspace->followsActiveWindow());

    // The first activation's listener brings another window forward and
    // then asks for a window itself: the switch's notice reaches the
    // workspace while it waits on the server's replies.
    std::vector<std::optional<std::string>> activated;
    auto subscription = workspace->didActivateApplication().subscribe([&](const RunningApplication& app) {
        activated.push_back(app.bundleIdentifier);
        // Only the first report switches windows; without this check the second would do it again.
        if (activated.size() == 1) {
            desktop.makeActive(video);
            workspace->activate(app);
        }
    });
    desktop.makeActive(player);
    ASSERT_TRUE(processEventsUntil([&] { return activated.size() == 2; }, 2000))
        << "the second switch went unseen";
    EXPECT_EQ(activated[0], "com.spotify.client");
    EXPECT_EQ(activated[1], "vlc");
}

TEST_F(DesktopWorkspaceX11Test, RaisesTheWindowOfTheAppItActivates) {
    TAVRIN_REQUIRE_XVFB();
    DesktopStandIn desktop;
    if (!desktop.receivesRequests()) {
        GTEST_SKIP() << "a window manager already receives the root window's requests";
    }
    // An unrelated window that comes first in the list, so raising simply the first one would fail
    // the test.
    desktop.window(std::string("xterm\0XTerm\0", 12));
    const auto player = desktop.window(std::string("spotify\0Spotify\0", 16));
    auto workspace = make();

    RunningApplication app;
    app.bundleIdentifier = "com.spotify.client";
    workspace->activate(app);
    EXPECT_EQ(desktop.nextActivationRequest(), player);

    // Opening it while its window is there raises it rather than starting it.
    workspace->openApplication(*workspace->urlForApplication("com.spotify.client"));
    EXPECT_EQ(desktop.nextActivationRequest(), player);
}

TEST_F(DesktopWorkspaceX11Test, ListsTheWindowsOwnersWithTheEntriesThatClaimThem) {
    TAVRIN_REQUIRE_XVFB();
    DesktopStandIn desktop;
    desktop.ownedWindow(std::string("spotify\0Spotify\0", 16), 4242);
    desktop.ownedWindow(std::string("xterm\0XTerm\0", 12), 77);
    desktop.window(std::string("nopid\0NoPid\0", 12)); // says nothing of its owner
    auto workspace = make();
    ASSERT_TRUE(workspace->followsActiveWindow());

    // A claimed window takes its name from the desktop entry. The unclaimed one falls back to the
    // second part of its class, "XTerm", and has no identifier. The window without a process id is
    // left out.
    const std::vector<platform::ApplicationWindow> expected = {
        {4242, "Spotify", std::string("com.spotify.client")}, {77, "XTerm", std::nullopt}};
    EXPECT_EQ(workspace->applicationWindows(), expected);
    // Asked again, from what it learnt: the same answer.
    EXPECT_EQ(workspace->applicationWindows(), expected);
    // What was learnt must not hide a new window: two owners are known, and this one makes three.
    desktop.ownedWindow(std::string("late\0Late\0", 10), 5);
    EXPECT_EQ(workspace->applicationWindows().size(), 3u);
}

TEST_F(DesktopWorkspaceX11Test, SeesASwitchThatArrivesWhileItListsTheWindows) {
    TAVRIN_REQUIRE_XVFB();
    DesktopStandIn desktop;
    const auto player = desktop.ownedWindow(std::string("spotify\0Spotify\0", 16), 4242);
    const auto terminal = desktop.ownedWindow(std::string("xterm\0XTerm\0", 12), 77);
    desktop.makeActive(terminal);
    Following following;
    ASSERT_NO_FATAL_FAILURE(follow(following));
    const auto& activated = following.activated;

    // The switch's notice is on the socket, unread, when the listing waits
    // for its replies and so takes the notice into xcb's queue.
    desktop.makeActive(player);
    // No events are processed between the switch and this call, so it is the listing that first
    // reads from the socket.
    EXPECT_EQ(following.workspace->applicationWindows().size(), 2u);
    ASSERT_TRUE(processEventsUntil([&] { return !activated.empty(); }, 2000)) << "the switch went unseen";
    EXPECT_EQ(activated[0].bundleIdentifier, "com.spotify.client");
}

TEST_F(DesktopWorkspaceX11Test, FindsTheActivityMonitorByItsCategories) {
    const auto apps = dir.path() / "applications";
    std::ofstream(apps / "org.example.Tasks.desktop")
        << "[Desktop Entry]\nType=Application\nName=Tasks\nExec=tasks\nCategories=GTK;System;Monitor;\n";
    std::ofstream(apps / "org.example.Hidden.desktop")
        << "[Desktop Entry]\nType=Application\nName=Hidden\nExec=h\n"
           "NoDisplay=true\nCategories=System;Monitor;\n";
    std::ofstream(apps / "org.example.Settings.desktop")
        << "[Desktop Entry]\nType=Application\nName=Settings\nExec=s\nCategories=System;Settings;\n";
    // No X server is asked for in this test, so it also runs where Xvfb is missing.
    options.displayName = "-";
    auto workspace = make();
    // An entry needs both categories, which rules out Settings, and must not be hidden, which
    // rules out Hidden although its categories match. The result is the entry's full path.
    EXPECT_EQ(workspace->applicationsInCategories({"System", "Monitor"}),
              (std::vector<std::string>{(apps / "org.example.Tasks.desktop").string()}));
    EXPECT_TRUE(workspace->applicationsInCategories({"Game"}).empty());
}

} // namespace
