// The real program left alone, as it spends most of its life: the closed
// notch on screen, the four modules a finished first run turns on, no window
// open, on a private X server and a session bus of its own. What it may do
// then is count: the clipboard's one look a second, and nothing else.
#include "App/ChildProgram.h"
#include "App/X11/ProgramRun.h"
#include "App/X11/ThreadWakeups.h"
#include "App/X11/UserHome.h"
#include "Platform/Linux/Qt/PrivateServer.h"
#include "Platform/Linux/Qt/X11/XvfbServer.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace {

using tavrin::testing::ChildProgram;
using tavrin::testing::PrivateServer;
using tavrin::testing::UserHome;

TEST(ProgramAtRest, WakesOnlyForTheClipboardsLookEachSecond) {
    TAVRIN_REQUIRE_XVFB();
    if (!PrivateServer::isInstalled("dbus-daemon")) {
        GTEST_SKIP() << "dbus-daemon is not installed (scripts/setup-deps installs it)";
    }
    const UserHome home;
    home.seedFinishedFirstRun();
    std::filesystem::create_directories(home.folder() / "bus");
    const auto bus = PrivateServer::startSessionBus(home.folder() / "bus");
    ASSERT_NE(bus, nullptr) << "the private bus did not start";
    auto environment = home.environment();
    environment["DBUS_SESSION_BUS_ADDRESS"] = bus->line();

    std::optional<ChildProgram> app;
    std::string output;
    // As at a login: no window opens, only the notch.
    tavrin::testing::launchUntil(
        app, output, TAVRIN_BINARY,
        {.arguments = {"--login-item"}, .environment = environment, .ignoredSignals = {}},
        "Tavrin inicializado", 30000);
    const auto idle = tavrin::testing::idleSpanOf(app->pid, [&](int ms) {
        tavrin::testing::readUntil(
            *app, output, [](const std::string&) { return false; }, ms);
    });
    ASSERT_TRUE(idle) << output;
    // Ten looks in ten seconds, and a little room for a worker of the pool
    // ending its idle wait. A clock of any view or service left running
    // would add tens a second.
    EXPECT_LE(idle->wakeups(), 20) << idle->describe();
    tavrin::testing::quitLikeALogout(*app, output);
}

} // namespace
