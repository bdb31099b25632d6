// Starts the real program offscreen in the test's private home and stops it
// the way a session logout does.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct Child {
    pid_t pid = -1;
    int stderrFd = -1;
};

// The child's environment: ours with some variables replaced or (empty) removed.
std::vector<std::string> childEnvironment(const std::map<std::string, std::optional<std::string>>& changes) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        const std::string name = text.substr(0, text.find('='));
        if (changes.find(name) == changes.end()) {
            result.push_back(text);
        }
    }
    for (const auto& [name, value] : changes) {
        if (value) {
            result.push_back(name + "=" + *value);
        }
    }
    return result;
}

Child launch(std::vector<std::string> arguments = {},
             const std::map<std::string, std::optional<std::string>>& environmentChanges = {}) {
    int pipeFds[2];
    EXPECT_EQ(::pipe(pipeFds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    char binary[] = TAVRIN_BINARY;
    std::vector<char*> argv{binary};
    for (auto& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    auto environment = childEnvironment(environmentChanges);
    std::vector<char*> envp;
    for (auto& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    Child child;
    EXPECT_EQ(posix_spawn(&child.pid, binary, &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    child.stderrFd = pipeFds[0];
    return child;
}

// Reads the child's error output until `needle` shows or the time is up.
bool waitForOutput(int fd, const std::string& needle, std::string& seen, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (seen.find(needle) == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                .count();
        if (left <= 0) {
            return false;
        }
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0) {
            continue;
        }
        char buf[4096];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) {
            return seen.find(needle) != std::string::npos;
        }
        seen.append(buf, static_cast<std::size_t>(n));
    }
    return true;
}

std::optional<int> waitForExit(pid_t pid, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        ::usleep(20 * 1000);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return std::nullopt;
}

class Smoke : public ::testing::TestWithParam<int> {};

TEST_P(Smoke, StartsAndShutsDownCleanlyOnASessionSignal) {
    auto child = launch();
    ASSERT_GT(child.pid, 0);
    std::string output;
    const bool started = waitForOutput(child.stderrFd, "Tavrin inicializado", output, 30000);
    ASSERT_TRUE(started) << output;
    ::kill(child.pid, GetParam());
    const auto code = waitForExit(child.pid, 15000);
    std::string rest;
    waitForOutput(child.stderrFd, "\x01", rest, 200);
    ::close(child.stderrFd);
    ASSERT_TRUE(code.has_value()) << "did not exit in time\n" << output << rest;
    EXPECT_EQ(*code, 0) << output << rest;

    // The four shutdown steps, each announced, in their order.
    const std::string all = output + rest;
    std::size_t at = 0;
    for (const char* step :
         {"Cerrando: restaurando perfiles de color y curvas gamma", "Cerrando: liberando atajos globales",
          "Cerrando: restaurando volumen de música si estaba en ducking",
          "Cerrando: deteniendo el adaptador de MediaRemote"}) {
        const auto found = all.find(step, at);
        ASSERT_NE(found, std::string::npos) << step << "\n" << all;
        at = found;
    }
}

// Stops the child the way a logout does and answers everything it wrote.
std::string stop(Child& child, std::string output) {
    ::kill(child.pid, SIGTERM);
    const auto code = waitForExit(child.pid, 15000);
    waitForOutput(child.stderrFd, "\x01", output, 200);
    ::close(child.stderrFd);
    EXPECT_TRUE(code.has_value()) << output;
    EXPECT_EQ(code.value_or(-1), 0) << output;
    return output;
}

constexpr const char* kHubOpened = "Ventana principal desplegada (home)";
constexpr const char* kOnboardingOpened = "Ventana de onboarding desplegada";
// Printed at the end of start-up, after the window the launch shows.
constexpr const char* kLastShutdownStep = "Cerrando: deteniendo el adaptador de MediaRemote";

// A user who finished onboarding and accepted the current terms. Consent
// lives in the standard defaults, which a test run never reads, so these
// starts run as the ordinary program: in the test's private home, with no
// display and no session bus to reach.
std::map<std::string, std::optional<std::string>> consentedUser() {
    const std::filesystem::path folder = std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "tavrin";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "com.tavrin.zodiz.json")
        << R"({"hasCompletedOnboarding": true, "acceptedTermsVersion": "2026-12-17"})";
    return {{"XCTestConfigurationFilePath", std::nullopt},
            {"DISPLAY", std::nullopt},
            {"WAYLAND_DISPLAY", std::nullopt},
            {"DBUS_SESSION_BUS_ADDRESS", std::string("unix:path=/nonexistent/tavrin-test-bus")}};
}

TEST(SmokeLaunch, AFirstLaunchOpensOnboardingAndNotTheHub) {
    auto child = launch();
    std::string output;
    ASSERT_TRUE(waitForOutput(child.stderrFd, kOnboardingOpened, output, 30000)) << output;
    const auto all = stop(child, output);
    EXPECT_EQ(all.find(kHubOpened), std::string::npos) << all;
}

TEST(SmokeLaunch, WithConsentTheHubOpensOnItsHomeSection) {
    auto child = launch({}, consentedUser());
    std::string output;
    ASSERT_TRUE(waitForOutput(child.stderrFd, kHubOpened, output, 30000)) << output;
    const auto all = stop(child, output);
    EXPECT_EQ(all.find(kOnboardingOpened), std::string::npos) << all;
}

TEST(SmokeLaunch, AStartAtLoginOpensNoWindow) {
    auto child = launch({"--login-item"}, consentedUser());
    std::string output;
    ASSERT_TRUE(waitForOutput(child.stderrFd, "Tavrin inicializado", output, 30000)) << output;
    const auto all = stop(child, output);
    ASSERT_NE(all.find(kLastShutdownStep), std::string::npos) << all;
    EXPECT_EQ(all.find(kHubOpened), std::string::npos) << all;
    EXPECT_EQ(all.find(kOnboardingOpened), std::string::npos) << all;
}

TEST(SmokeLaunch, ASecondStartBringsTheOpenWindowForward) {
    const auto user = consentedUser();
    auto first = launch({"--login-item"}, user);
    std::string output;
    ASSERT_TRUE(waitForOutput(first.stderrFd, "Tavrin inicializado", output, 30000)) << output;
    // With no window open, the reopen opens the hub; a second reopen finds it open.
    for (int start = 0; start < 2; ++start) {
        auto again = launch({}, user);
        const auto code = waitForExit(again.pid, 15000);
        ::close(again.stderrFd);
        ASSERT_EQ(code.value_or(-1), 0);
    }
    ASSERT_TRUE(waitForOutput(first.stderrFd, "Ventana de Tavrin traída al frente", output, 15000)) << output;
    const auto all = stop(first, output);
    // One hub window, opened once.
    const auto opened = all.find(kHubOpened);
    ASSERT_NE(opened, std::string::npos) << all;
    EXPECT_EQ(all.find(kHubOpened, opened + 1), std::string::npos) << all;
}

TEST(SmokeInstance, ASecondStartHandsOverToTheRunningCopyAndEnds) {
    auto first = launch();
    ASSERT_GT(first.pid, 0);
    std::string output;
    ASSERT_TRUE(waitForOutput(first.stderrFd, "Tavrin inicializado", output, 30000)) << output;

    auto second = launch();
    std::string secondOutput;
    EXPECT_TRUE(waitForOutput(second.stderrFd, "Tavrin ya está en marcha", secondOutput, 15000))
        << secondOutput;
    const auto secondCode = waitForExit(second.pid, 15000);
    ::close(second.stderrFd);
    ASSERT_TRUE(secondCode.has_value()) << secondOutput;
    EXPECT_EQ(*secondCode, 0);
    // The second start never brought up services of its own.
    EXPECT_EQ(secondOutput.find("Tavrin inicializado"), std::string::npos) << secondOutput;

    ::kill(first.pid, SIGTERM);
    const auto firstCode = waitForExit(first.pid, 15000);
    ::close(first.stderrFd);
    ASSERT_TRUE(firstCode.has_value());
    EXPECT_EQ(*firstCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, Smoke, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

} // namespace
