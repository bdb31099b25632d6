// The real program against displays that are not there, never answer or go
// away while it runs, and asked only for its help or its version.
#include "App/ExitStatus.h"
#include "App/LaunchOptions.h"
#include "ChildProgram.h"
#include "Platform/Linux/Qt/PrivateServer.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

using tavrin::testing::ChildProgram;
using Environment = std::map<std::string, std::optional<std::string>>;

// The program as a user starts it on X11: no platform asked for, no Wayland
// session, no session bus to reach.
Environment onDisplay(std::optional<std::string> display) {
    // The empty optionals remove what the test's own session has set. The one for QT_QPA_PLATFORM
    // also keeps startChild from adding "offscreen", without which the program would not try a
    // display at all. The bus address leads nowhere, so the program cannot reach the bus of the
    // session running the tests.
    return {{"QT_QPA_PLATFORM", std::nullopt},
            {"XDG_SESSION_TYPE", std::nullopt},
            {"WAYLAND_DISPLAY", std::nullopt},
            {"DISPLAY", std::move(display)},
            {"DBUS_SESSION_BUS_ADDRESS", std::string("unix:path=/nonexistent/tavrin-test-bus")}};
}

// `code` is empty when the program had to be killed, which the tests report as still running.
struct Ended {
    std::optional<int> code;
    std::string output;
};

// Allows up to 25 s for the output to end, then 5 s for the exit. Reading comes first, so a
// program with much to say is not held up by a full pipe.
Ended runToTheEnd(const Environment& environment, std::vector<std::string> arguments = {}) {
    auto child = tavrin::testing::startChild(
        TAVRIN_BINARY, {.arguments = std::move(arguments), .environment = environment, .ignoredSignals = {}});
    std::string output;
    // Its whole output, for as long as it runs (the needle never comes).
    tavrin::testing::waitForOutput(child, "\x01", output, 25000);
    const auto code = tavrin::testing::waitForExit(child, 5000);
    return {code, output + tavrin::testing::drainOutput(child)};
}

// A display that takes connections and never says a word, as a stopped or
// wedged X server does: a listening socket where X clients look first (the
// abstract name of display :N), whose connections the kernel completes
// without anyone reading them. The first free number from `from` on, so
// that no display of the machine is ever reached.
class SilentDisplay final {
public:
    explicit SilentDisplay(int from) {
        // Stops at the first number that could be taken. When all hundred are in use, display_
        // stays empty, and the test has to check for that.
        for (int number = from; number < from + 100 && fd_ < 0; ++number) {
            // A socket file means that a server has, or had, this number, so it is passed over
            // even if its abstract name is free.
            if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number))) {
                continue;
            }
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const std::string name = "/tmp/.X11-unix/X" + std::to_string(number);
            // The first byte of sun_path stays zero, which is what marks an abstract name on
            // Linux, so the text starts at the second.
            name.copy(address.sun_path + 1, name.size());
            // An abstract name ends where the length says, not at a null. For display 700 the name
            // has 19 characters, which with the leading zero byte and the 2 bytes of the family
            // makes 22. A larger length would add zero bytes to the name, and clients would not
            // find it.
            const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
            // bind fails when another process holds the name, and the next number is tried.
            // Listening is enough for clients to connect; accept is never called, so they wait for
            // a reply that does not come.
            if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 && ::listen(fd, 8) == 0) {
                fd_ = fd;
                display_ = ":" + std::to_string(number);
            } else {
                ::close(fd);
            }
        }
    }
    ~SilentDisplay() { close(); }
    SilentDisplay(const SilentDisplay&) = delete;
    SilentDisplay& operator=(const SilentDisplay&) = delete;

    const std::string& display() const { return display_; }
    // Nobody listens there any more: a display number with no server.
    void close() {
        // May be called more than once, as the destructor does after a test has closed it.
        // display_ is kept, so the number can still be used and named in messages.
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

private:
    int fd_ = -1;
    std::string display_;
};

TEST(DisplayLaunch, ADisplayThatCannotBeReachedIsNamedAndEndsTheStart) {
    // The two ranges, 700 to 799 and 800 to 899, do not overlap, so the two displays cannot get
    // the same number.
    SilentDisplay silent(700);
    SilentDisplay gone(800);
    ASSERT_FALSE(silent.display().empty() || gone.display().empty()) << "no free display numbers";
    // An abstract name vanishes with its socket and leaves no file behind, so from here on
    // connections to this number are refused.
    gone.close();
    struct Case {
        const char* name;
        std::optional<std::string> display;
        std::string says;
    };
    // The three ways to fail must be told apart in words. The second display carries a screen
    // number, ".0", which the message has to repeat as it was given. The third must give up by
    // itself, well inside the time runToTheEnd allows.
    const Case cases[] = {
        {"no DISPLAY", std::nullopt, "No hay pantalla a la que conectarse: DISPLAY no está definida"},
        {"nothing there", gone.display() + ".0",
         "No se pudo conectar con la pantalla " + gone.display() + ".0: no hay servidor X"},
        {"silent server", silent.display(),
         "La pantalla " + silent.display() + " no responde: el servidor X no contestó en 5 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto ended = runToTheEnd(onDisplay(c.display));
        ASSERT_TRUE(ended.code.has_value()) << "still running\n" << ended.output;
        EXPECT_EQ(*ended.code, exitCode(ExitStatus::noDisplay)) << ended.output;
        EXPECT_NE(ended.output.find(c.says), std::string::npos) << ended.output;
        // Qt's own message about a platform plugin that fails to load suggests reinstalling the
        // application; finding it would mean that Qt had given up before the program could
        // explain. The next check makes sure that the start was not announced as complete.
        EXPECT_EQ(ended.output.find("Reinstalling"), std::string::npos) << ended.output;
        EXPECT_EQ(ended.output.find("Tavrin inicializado"), std::string::npos) << ended.output;
    }
}

TEST(DisplayLaunch, AWindowSystemQtCannotOpenIsToldInOurWords) {
    auto environment = onDisplay(std::nullopt);
    // Replaces the empty optionals from onDisplay: Wayland is asked for by name, with a compositor
    // that does not exist, and there is no DISPLAY to fall back on.
    environment["QT_QPA_PLATFORM"] = std::string("wayland");
    environment["WAYLAND_DISPLAY"] = std::string("tavrin-test-no-such-compositor");
    const auto ended = runToTheEnd(environment);
    ASSERT_TRUE(ended.code.has_value()) << ended.output;
    EXPECT_EQ(*ended.code, exitCode(ExitStatus::noDisplay)) << ended.output;
    EXPECT_NE(ended.output.find("No se pudo abrir ninguna pantalla"), std::string::npos) << ended.output;
    EXPECT_EQ(ended.output.find("Reinstalling"), std::string::npos) << ended.output;
}

TEST(DisplayLaunch, AServerThatGoesAwayMidRunGetsTheOrderedShutdown) {
    auto server = tavrin::testing::PrivateServer::start(
        {"Xvfb", "-displayfd", "{fd}", "-screen", "0", "1280x800x24", "-nolisten", "tcp", "-noreset"});
    // Only a missing Xvfb skips the test. One that is installed but does not start is a failure,
    // caught by the assertion that follows.
    if (server == nullptr && !tavrin::testing::PrivateServer::isInstalled("Xvfb")) {
        GTEST_SKIP() << "Xvfb is not installed";
    }
    ASSERT_NE(server, nullptr) << "Xvfb did not start";
    // With -displayfd the server picks a free display itself and writes its number, so the test
    // does not have to guess one.
    const std::string display = ":" + server->line();
    auto child = tavrin::testing::startChild(
        TAVRIN_BINARY, {.arguments = {}, .environment = onDisplay(display), .ignoredSignals = {}});
    std::string output;
    // The window a first start opens is the launch's last step; the event
    // loop runs a moment later.
    ASSERT_TRUE(tavrin::testing::waitForOutput(child, "Ventana de onboarding desplegada", output, 30000))
        << output;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    // Takes the display away while the program is using it. No signal is sent to the program, so
    // whatever it does next comes from losing the connection.
    server.reset();
    const auto code = tavrin::testing::waitForExit(child, 20000);
    output += tavrin::testing::drainOutput(child);
    ASSERT_TRUE(code.has_value()) << "still running\n" << output;
    // A code of its own, so that a display lost during the run is not mistaken for one that was
    // never reached.
    EXPECT_EQ(*code, exitCode(ExitStatus::displayLost)) << output;
    const auto told = output.find("Se perdió la conexión con la pantalla " + display);
    ASSERT_NE(told, std::string::npos) << output;
    // Searching from the message onwards also proves the order: the loss is told first, and the
    // shutdown steps follow.
    tavrin::testing::expectOrderedShutdown(output.substr(told));
}

TEST(DisplayLaunch, HelpAndVersionAnswerWithoutStartingOrNeedingADisplay) {
    struct Case {
        std::vector<std::string> arguments;
        std::string says;
    };
    // The last case shows that an unrelated option in front does not hide the request for the
    // version.
    const Case cases[] = {
        {{"--help"}, "Usage: tavrin"},
        {{"-h"}, "Exit status:"},
        {{"--login-item", "--version"}, "Tavrin 0.1.0 (build 1)"},
    };
    auto environment = onDisplay(std::nullopt);
    // An inherited LANGUAGE could influence which language is chosen, so it is removed and LC_ALL
    // decides.
    environment["LANGUAGE"] = std::nullopt;
    environment["LC_ALL"] = std::string("en_GB.UTF-8");
    for (const Case& c : cases) {
        // Names the case by its last argument, so each case needs at least one.
        SCOPED_TRACE(c.arguments.back());
        const auto ended = runToTheEnd(environment, c.arguments);
        ASSERT_TRUE(ended.code.has_value()) << ended.output;
        EXPECT_EQ(*ended.code, exitCode(ExitStatus::ended)) << ended.output;
        EXPECT_NE(ended.output.find(c.says), std::string::npos) << ended.output;
        EXPECT_EQ(ended.output.find("pantalla"), std::string::npos) << "it looked for a display\n"
                                                                    << ended.output;
    }
    // The same request in a Spanish locale: the help must follow the language of the environment,
    // with this heading in place of "Exit status:".
    environment["LC_ALL"] = std::string("es_ES.UTF-8");
    EXPECT_NE(runToTheEnd(environment, {"--help"}).output.find("Estado de salida:"), std::string::npos);
}

TEST(LaunchOptions, KnowsWhichWindowSystemAndDisplayQtWillOpen) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::map<std::string, std::string> environment;
        bool opensX11;
        std::optional<std::string> display;
    };
    // Each case gives the arguments, the variables, whether X11 is expected and which display is
    // named. The last two are judged separately: "offscreen" does not open X11 and still reports
    // ":0". The platform value may carry more than a name: "xcb:nograb" counts as xcb, and in
    // "wayland;xcb" the first entry decides.
    const Case cases[] = {
        {"plain X11 session", {}, {{"DISPLAY", ":0"}}, true, ":0"},
        {"Qt's display option wins", {"-display", ":3"}, {{"DISPLAY", ":0"}}, true, ":3"},
        {"two dashes too", {"--display", ":4", "--platform", "xcb"}, {}, true, ":4"},
        {"empty DISPLAY names none", {}, {{"DISPLAY", ""}}, true, std::nullopt},
        {"offscreen", {}, {{"QT_QPA_PLATFORM", "offscreen"}, {"DISPLAY", ":0"}}, false, ":0"},
        {"xcb with arguments", {}, {{"QT_QPA_PLATFORM", "xcb:nograb"}}, true, std::nullopt},
        {"Wayland first in a list", {}, {{"QT_QPA_PLATFORM", "wayland;xcb"}}, false, std::nullopt},
        {"the option beats the variable",
         {"-platform", "xcb"},
         {{"QT_QPA_PLATFORM", "wayland"}},
         true,
         std::nullopt},
        {"Wayland session",
         {},
         {{"XDG_SESSION_TYPE", "wayland"}, {"XDG_CURRENT_DESKTOP", "KDE"}},
         false,
         std::nullopt},
        {"GNOME on Wayland stays on X11",
         {},
         {{"XDG_SESSION_TYPE", "wayland"}, {"XDG_CURRENT_DESKTOP", "ubuntu:GNOME"}},
         true,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Looks variables up in the case's own map, so the session running the tests has no
        // influence. A variable set to nothing comes back as an empty string, not as missing, and
        // x11Display is expected to treat both alike.
        const auto env = [&c](const std::string& name) -> std::optional<std::string> {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? std::nullopt : std::optional(found->second);
        };
        const auto options = LaunchOptions::parse(c.arguments);
        EXPECT_EQ(options.action, LaunchOptions::Action::run);
        EXPECT_EQ(options.opensX11(env), c.opensX11);
        EXPECT_EQ(options.x11Display(env), c.display);
    }
    // Help is expected to win when the version is asked for after it.
    EXPECT_EQ(LaunchOptions::parse({"--login-item", "--help", "--version"}).action,
              LaunchOptions::Action::showHelp);
    // A value of Qt's options is not one of ours.
    EXPECT_EQ(LaunchOptions::parse({"-display", "--help"}).action, LaunchOptions::Action::run);
}

} // namespace
