/*
 * Runs DesktopSystemQuit for real: what it reports about a quit, and how it starts a helper
 * process. The helper's work is seen through a mark file in a temporary folder, which waitForFile
 * polls for. Each test makes its own object, and its own folder where it needs one, so nothing
 * carries over between tests.
 */
#include "Platform/Linux/DesktopSystemQuit.h"

#include "Support/FoundationFixtures.h"

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

bool waitForFile(const std::filesystem::path& file) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!std::filesystem::exists(file) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10)); // a real process: bounded wait
    }
    // Looks once more after the loop, so a file that appears during the last sleep still counts.
    return std::filesystem::exists(file);
}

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
    auto started =
        quit.launchDetached("/bin/sh", {"-c", "echo noise; touch \"$1\"", "helper", mark.string()});
    ASSERT_TRUE(started) << started.error().message;
    EXPECT_TRUE(waitForFile(mark));

    EXPECT_FALSE(quit.launchDetached(dir / "no-such-program", {}));
}

TEST(DesktopSystemQuit, HelperInheritsNoDescriptorOfOurs) {
    tavrin::testing::TempDir dir;
    const auto mark = dir / "ran";
    // Opened without close-on-exec, like a socket some library left behind.
    const int held = ::open((dir / "held").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(held, 0);
    platform::DesktopSystemQuit quit;
    // The word helper fills $0, which makes the mark path $1. The answer is written to a .part
    // file and then renamed, so the mark never exists without its content and the read below can't
    // find it half written.
    const std::string script =
        "if [ -e /proc/$$/fd/" + std::to_string(held) +
        " ]; then r=leaked; else r=closed; fi; echo $r > \"$1.part\"; mv \"$1.part\" \"$1\"";
    auto started = quit.launchDetached("/bin/sh", {"-c", script, "helper", mark.string()});
    ::close(held);
    ASSERT_TRUE(started) << started.error().message;
    ASSERT_TRUE(waitForFile(mark));
    std::string answer;
    std::ifstream(mark) >> answer;
    EXPECT_EQ(answer, "closed");
}

} // namespace
