#include "Features/Cleaner/Engine/TimedProcess.h"
#include "Platform/Linux/ChildToolLauncher.h"
#include "Support/FoundationFixtures.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;
using tavrin::testing::TempDir;

namespace {

// Long enough for a shell to set its traps and write its pid on a loaded
// machine before the limit strikes.
constexpr double kSettleSeconds = 2.0;

// Real tools: small shell scripts started through the real launcher.
struct TimedProcessTest : ::testing::Test {
    std::optional<TimedProcess::Result> sh(const std::string& script, double timeout = 10,
                                           bool capture = true) {
        return TimedProcess::run(launcher, "/bin/sh", {"-c", script}, timeout, capture);
    }

    // The pid a script wrote into `file`.
    static pid_t pidIn(const fs::path& file) {
        pid_t pid = 0;
        std::ifstream(file) >> pid;
        return pid;
    }

    static bool isGone(pid_t pid) { return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH; }

    platform::ChildToolLauncher launcher;
    TempDir dir;
};

std::string text(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TEST_F(TimedProcessTest, ToolThatEndsInTimeGivesItsStatusAndWholeOutput) {
    struct Case {
        const char* script;
        int status;
        const char* output;
    };
    const Case cases[] = {
        {"printf 'one\\ntwo'", 0, "one\ntwo"},
        {"echo partial; exit 1", 1, "partial\n"},
        {"echo nothing on error >&2; exit 7", 7, ""},
        {"kill -KILL $$", SIGKILL, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const auto result = sh(c.script);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->status, c.status);
        EXPECT_EQ(text(result->output), c.output);
    }
}

TEST_F(TimedProcessTest, OutputLargerThanAPipeIsReadWhileTheToolRuns) {
    // Far beyond the pipe's 64 KiB: a runner that read only after the exit
    // would wait on a tool blocked writing, until the limit killed it.
    const auto result = sh("head -c 3000000 /dev/zero | tr '\\0' x; exit 4");
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->status, 4);
    ASSERT_EQ(result->output.size(), 3000000u);
    EXPECT_EQ(result->output.front(), 'x');
    EXPECT_EQ(result->output.back(), 'x');

    const auto uncaptured = sh("head -c 3000000 /dev/zero", 10, false);
    ASSERT_TRUE(uncaptured.has_value());
    EXPECT_EQ(uncaptured->status, 0);
    EXPECT_TRUE(uncaptured->output.empty());
}

TEST_F(TimedProcessTest, OutputBeyondTheLimitIsDroppedWithoutStoppingTheTool) {
    platform::ChildToolLauncher small(1024 * 1024);
    const auto atLimit = TimedProcess::run(small, "/bin/sh", {"-c", "head -c 1048576 /dev/zero"}, 10, true);
    ASSERT_TRUE(atLimit.has_value());
    EXPECT_EQ(atLimit->output.size(), 1048576u);

    const auto result =
        TimedProcess::run(small, "/bin/sh", {"-c", "head -c 3000000 /dev/zero; exit 5"}, 10, true);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->status, 5);
    EXPECT_TRUE(result->output.empty());
}

TEST_F(TimedProcessTest, ToolThatCannotStartGivesNothing) {
    const fs::path notExecutable = dir / "plain-file";
    std::ofstream(notExecutable) << "#!/bin/sh\necho hi\n";
    ::chmod(notExecutable.c_str(), 0644);
    for (const std::string& path :
         {std::string("/nonexistent/tool"), notExecutable.string(), dir.path().string()}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(TimedProcess::run(launcher, path, {}, 10, true).has_value());
    }
}

TEST_F(TimedProcessTest, OverrunningToolIsAskedToEndFirst) {
    const fs::path pid = dir / "pid";
    const fs::path said = dir / "said";
    const std::string script = "echo $$ > '" + pid.string() + "'; trap 'echo ended > \"" + said.string() +
                               "\"; exit 0' TERM; while :; do sleep 0.05; done";
    EXPECT_FALSE(sh(script, kSettleSeconds).has_value());
    EXPECT_TRUE(isGone(pidIn(pid)));
    std::string word;
    std::ifstream(said) >> word;
    EXPECT_EQ(word, "ended");
}

TEST_F(TimedProcessTest, ToolThatIgnoresTheAskIsKilled) {
    const fs::path pid = dir / "pid";
    // An ignored signal stays ignored across exec, so the sleep ignores it too.
    EXPECT_FALSE(
        sh("trap '' TERM; echo $$ > '" + pid.string() + "'; exec sleep 60", kSettleSeconds).has_value());
    EXPECT_TRUE(isGone(pidIn(pid)));
}

TEST_F(TimedProcessTest, OutputStillHeldAfterTheExitIsDropped) {
    const fs::path pid = dir / "pid";
    // The background sleep keeps the pipe open after the tool itself ended.
    const auto result = sh("sleep 60 & echo $! > '" + pid.string() + "'; echo early");
    // Never kill(0): that would be this whole process group.
    if (const pid_t left = pidIn(pid); left > 0) {
        ::kill(left, SIGKILL);
    }
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->status, 0);
    EXPECT_TRUE(result->output.empty());
}

} // namespace
