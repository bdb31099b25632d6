/*
 * Checks the search for programs and their detached start with real files and processes. The
 * started shell writes its findings to files in a temporary folder, and waitForFile polls these
 * until a full line is there; a refused start shows in the return value alone.
 */
#include "Platform/Linux/DetachedLaunch.h"
#include "Support/FoundationFixtures.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

// A final newline marks the text as complete, which guards against reading it between creation and
// writing. 500 rounds of 10 ms give about five seconds, after which an empty string stands for a
// timeout.
std::string waitForFile(const std::filesystem::path& path) {
    for (int i = 0; i < 500; ++i) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        if (!text.str().empty() && text.str().back() == '\n') {
            return text.str();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
}

TEST(DetachedLaunchTest, FindsProgramsOnTheSearchPathOnly) {
    tavrin::testing::TempDir dir;
    const auto tool = dir / "tool";
    std::ofstream(tool) << "#!/bin/sh\n";
    std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
    const auto plain = dir / "plain";
    std::ofstream(plain) << "data";

    const auto folder = dir.path().string();
    EXPECT_EQ(platform::findExecutable("tool", "/nonexistent:" + folder), tool);
    EXPECT_EQ(platform::findExecutable(tool.string(), ""), tool);
    EXPECT_EQ(platform::findExecutable("plain", folder), std::nullopt);
    // Neither the empty piece nor the relative one may lead to the tool.
    EXPECT_EQ(platform::findExecutable("tool", ":relative"), std::nullopt);
    EXPECT_EQ(platform::findExecutable("", folder), std::nullopt);
    // A folder is no program, although it exists and its execute bit is set.
    EXPECT_EQ(platform::findExecutable(folder, folder), std::nullopt);
}

TEST(DetachedLaunchTest, StartsAProgramOfItsOwnSessionWithoutAShell) {
    tavrin::testing::TempDir dir;
    const auto out = dir / "out";
    // The program reports its parent, its session and its arguments; the
    // quoting characters reach it untouched, as no shell read them.
    const auto where = dir / "where";
    // Field 6 of the stat file is the session id; cutting at spaces works because the command
    // name, sh, holds none.
    const std::string script = "pwd > '" + where.string() +
                               "'; echo \"$PPID $(cut -d' ' -f6 /proc/$$/stat) $1\" > '" + out.string() + "'";
    ASSERT_TRUE(platform::launchDetached({"sh", "-c", script, "sh", "a;b $HOME `x`"}));
    const auto report = waitForFile(out);
    ASSERT_FALSE(report.empty()) << "the program did not run";
    std::istringstream fields(report);
    long parent = 0;
    long session = 0;
    std::string argument;
    fields >> parent >> session;
    // Extraction stops before the space, so getline picks it up and the expected argument starts
    // with one.
    std::getline(fields, argument);
    EXPECT_NE(parent, static_cast<long>(::getpid()));
    EXPECT_NE(session, static_cast<long>(::getsid(0)));
    EXPECT_EQ(argument, " a;b $HOME `x`");
    // It starts in the home folder, as programs started from the desktop do.
    EXPECT_EQ(waitForFile(where), std::filesystem::canonical(std::getenv("HOME")).string() + "\n");
}

TEST(DetachedLaunchTest, RefusesWhatItCannotStart) {
    EXPECT_FALSE(platform::launchDetached({}));
    EXPECT_FALSE(platform::launchDetached({"tavrin-no-such-program-anywhere"}));
}

} // namespace
