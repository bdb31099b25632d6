#include "Platform/Linux/DesktopSystemQuit.h"

#include "Support/FoundationFixtures.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(DesktopSystemQuit, NoQuitHereIsTheDesktopAskingForARelaunch) {
    platform::DesktopSystemQuit quit;
    const auto request = quit.currentQuitRequest();
    EXPECT_FALSE(request.isQuitRequest);
    EXPECT_FALSE(request.carriesQuitReason);
    EXPECT_FALSE(request.fromThisProcess);
}

TEST(DesktopSystemQuit, StartsAHelperWithoutWaitingAndReportsAFailedStart) {
    tavrin::testing::TempDir dir;
    const auto mark = dir / "ran";
    platform::DesktopSystemQuit quit;
    // The helper's output must not reach our standard output: it goes to the null device.
    auto started = quit.launchDetached("/bin/sh", {"-c", "echo noise; touch \"$1\"", "helper", mark.string()});
    ASSERT_TRUE(started) << started.error().message;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!std::filesystem::exists(mark) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10)); // a real process: bounded wait
    }
    EXPECT_TRUE(std::filesystem::exists(mark));

    EXPECT_FALSE(quit.launchDetached(dir / "no-such-program", {}));
}

} // namespace
