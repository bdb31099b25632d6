// Starts the real program offscreen in the test's private home and stops it
// the way a session logout does.
#include "ChildProgram.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using tavrin::testing::ChildProgram;
using tavrin::testing::drainOutput;
using tavrin::testing::waitForExit;
using tavrin::testing::waitForOutput;

ChildProgram launch(std::vector<std::string> arguments = {},
                    std::map<std::string, std::optional<std::string>> environment = {}) {
    return tavrin::testing::startChild(
        TAVRIN_BINARY,
        {.arguments = std::move(arguments), .environment = std::move(environment), .ignoredSignals = {}});
}

class Smoke : public ::testing::TestWithParam<int> {};

TEST_P(Smoke, StartsAndShutsDownCleanlyOnASessionSignal) {
    auto child = launch();
    ASSERT_GT(child.pid, 0);
    std::string output;
    const bool started = waitForOutput(child, "Tavrin inicializado", output, 30000);
    ASSERT_TRUE(started) << output;
    ::kill(child.pid, GetParam());
    const auto code = waitForExit(child, 15000);
    const std::string rest = drainOutput(child);
    ASSERT_TRUE(code.has_value()) << "did not exit in time\n" << output << rest;
    EXPECT_EQ(*code, 0) << output << rest;

    tavrin::testing::expectOrderedShutdown(output + rest);
}

constexpr const char* kHubOpened = "Ventana principal desplegada (home)";
constexpr const char* kOnboardingOpened = "Ventana de onboarding desplegada";
// Printed at the end of start-up, after the window the launch shows.
constexpr const char* kLastShutdownStep = std::end(tavrin::testing::kShutdownSteps)[-1];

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
    ASSERT_TRUE(waitForOutput(child, kOnboardingOpened, output, 30000)) << output;
    const auto all = tavrin::testing::stopLikeALogout(child, output);
    EXPECT_EQ(all.find(kHubOpened), std::string::npos) << all;
}

TEST(SmokeLaunch, WithConsentTheHubOpensOnItsHomeSection) {
    auto child = launch({}, consentedUser());
    std::string output;
    ASSERT_TRUE(waitForOutput(child, kHubOpened, output, 30000)) << output;
    const auto all = tavrin::testing::stopLikeALogout(child, output);
    EXPECT_EQ(all.find(kOnboardingOpened), std::string::npos) << all;
}

TEST(SmokeLaunch, AStartAtLoginOpensNoWindow) {
    auto child = launch({"--login-item"}, consentedUser());
    std::string output;
    ASSERT_TRUE(waitForOutput(child, "Tavrin inicializado", output, 30000)) << output;
    const auto all = tavrin::testing::stopLikeALogout(child, output);
    ASSERT_NE(all.find(kLastShutdownStep), std::string::npos) << all;
    EXPECT_EQ(all.find(kHubOpened), std::string::npos) << all;
    EXPECT_EQ(all.find(kOnboardingOpened), std::string::npos) << all;
}

TEST(SmokeLaunch, ASecondStartBringsTheOpenWindowForward) {
    const auto user = consentedUser();
    auto first = launch({"--login-item"}, user);
    std::string output;
    ASSERT_TRUE(waitForOutput(first, "Tavrin inicializado", output, 30000)) << output;
    // With no window open, the reopen opens the hub; a second reopen finds it open.
    for (int start = 0; start < 2; ++start) {
        auto again = launch({}, user);
        const auto code = waitForExit(again, 15000);
        drainOutput(again);
        ASSERT_EQ(code.value_or(-1), 0);
    }
    ASSERT_TRUE(waitForOutput(first, "Ventana de Tavrin traída al frente", output, 15000)) << output;
    const auto all = tavrin::testing::stopLikeALogout(first, output);
    // One hub window, opened once.
    const auto opened = all.find(kHubOpened);
    ASSERT_NE(opened, std::string::npos) << all;
    EXPECT_EQ(all.find(kHubOpened, opened + 1), std::string::npos) << all;
}

TEST(SmokeInstance, ASecondStartHandsOverToTheRunningCopyAndEnds) {
    auto first = launch();
    ASSERT_GT(first.pid, 0);
    std::string output;
    ASSERT_TRUE(waitForOutput(first, "Tavrin inicializado", output, 30000)) << output;

    auto second = launch();
    std::string secondOutput;
    EXPECT_TRUE(waitForOutput(second, "Tavrin ya está en marcha", secondOutput, 15000)) << secondOutput;
    const auto secondCode = waitForExit(second, 15000);
    drainOutput(second);
    ASSERT_TRUE(secondCode.has_value()) << secondOutput;
    EXPECT_EQ(*secondCode, 0);
    // The second start never brought up services of its own.
    EXPECT_EQ(secondOutput.find("Tavrin inicializado"), std::string::npos) << secondOutput;

    ::kill(first.pid, SIGTERM);
    const auto firstCode = waitForExit(first, 15000);
    drainOutput(first);
    ASSERT_TRUE(firstCode.has_value());
    EXPECT_EQ(*firstCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, Smoke, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

} // namespace
