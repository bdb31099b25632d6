/*
 * Checks when a quit makes the program arrange its own reopening after the settings page for disk
 * access was opened. The moment of opening is stored in the user defaults; at the quit, the kind
 * of request and the age of that moment decide whether a shell is launched that waits for the old
 * process and starts the program again. The launches are recorded by a fake, except in the last
 * test, which runs the real script.
 */
#include "Core/SystemServices/FullDiskAccessRelaunch.h"

#include "Platform/Testing/FakeSystemQuit.h"
#include "Platform/Testing/LogCapture.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Support/FoundationFixtures.h"

#include <gtest/gtest.h>

using platform::QuitRequest;

namespace {

constexpr const char* kKey = FullDiskAccessRelaunch::kSettingsOpenedAtKey;
// Only the first flag is set. Either of the other two, or the first one missing, rules a reopening
// out, as the rows of the table further down show.
constexpr QuitRequest kDesktopQuit{true, false, false};

class FullDiskAccessRelaunchTest : public ::testing::Test {
protected:
    FullDiskAccessRelaunch::Context context() {
        return {.defaults = *defaults,
                .clock = clock,
                .quit = quit,
                .processID = 4242,
                .relaunchPath = "/opt/tavrin/bin/tavrin"};
    }
    // The page was opened `ago` seconds before the quit.
    void openedAgo(double ago) { FullDiskAccessRelaunch::noteSettingsOpened(*defaults, clock.now() - ago); }

    tavrin::testing::TestEnvironment env;
    std::shared_ptr<platform::UserDefaults> defaults = env.environment().userDefaults();
    platform::testing::FakeClock clock;
    platform::testing::FakeSystemQuit quit;
    platform::testing::LogCapture logs;
};

TEST_F(FullDiskAccessRelaunchTest, TheDesktopsQuitSoonAfterOpeningThePageReopensOnce) {
    quit.setRequest(kDesktopQuit);
    // 600 s is the last age that counts; 601 s is refused in the next test.
    openedAgo(600); // the edge still counts
    FullDiskAccessRelaunch::scheduleIfNeeded(context());

    ASSERT_EQ(quit.launches().size(), 1u);
    // With sh -c, the first argument after the script becomes $0 and the following ones $1 and $2.
    // The script therefore gets the old process ID as $1 and the program's path as $2.
    const auto& launch = quit.launches()[0];
    EXPECT_EQ(launch.executable, "/bin/sh");
    EXPECT_EQ(launch.arguments,
              (std::vector<std::string>{"-c", FullDiskAccessRelaunch::reopenScript(), "tavrin-reopen", "4242",
                                        "/opt/tavrin/bin/tavrin"}));
    EXPECT_FALSE(defaults->object(kKey)) << "used up";
    EXPECT_EQ(logs.count("Cierre pedido por macOS tras dar Acceso total al disco: Tavrin se volverá a abrir",
                         "App"),
              1u);

    // The first call removed the stored moment, so the same request now finds nothing to act on.
    FullDiskAccessRelaunch::scheduleIfNeeded(context());
    EXPECT_EQ(quit.launches().size(), 1u) << "a second quit reopens nothing";
}

TEST_F(FullDiskAccessRelaunchTest, OtherQuitsKeepTheStoredMoment) {
    struct Row {
        const char* name;
        QuitRequest request;
        double ago;
    };
    const Row rows[] = {
        {"our own Quit command", {}, 10},
        {"log-out, restart or shut-down", {true, true, false}, 10},
        {"sent by ourselves", {true, false, true}, 10},
        {"too late", kDesktopQuit, 601},
        {"clock set back", kDesktopQuit, -5},
    };
    // Each row stores a fresh moment, so the check that it is still there applies to that row
    // alone. An age of -5 puts the opening 5 s after the quit, which must not count as recent.
    for (const auto& row : rows) {
        quit.setRequest(row.request);
        openedAgo(row.ago);
        FullDiskAccessRelaunch::scheduleIfNeeded(context());
        EXPECT_TRUE(quit.launches().empty()) << row.name;
        EXPECT_TRUE(defaults->object(kKey)) << row.name;
    }
}

TEST_F(FullDiskAccessRelaunchTest, AStoredValueThatIsNotADateCountsAsAbsent) {
    quit.setRequest(kDesktopQuit);
    // Stores the bare number under the key instead of a date. The moment would be recent enough,
    // so only its type can be the reason that nothing is launched.
    defaults->set(kKey, clock.now());
    FullDiskAccessRelaunch::scheduleIfNeeded(context());
    EXPECT_TRUE(quit.launches().empty());
}

TEST_F(FullDiskAccessRelaunchTest, AFailedStartIsLoggedAndTheQuitGoesOn) {
    quit.setRequest(kDesktopQuit);
    quit.failLaunchesWith(platform::Error::withMessage("sin shell"));
    openedAgo(1);
    // The call has to return normally when the launch fails, leaving only the log line behind.
    FullDiskAccessRelaunch::scheduleIfNeeded(context());
    EXPECT_EQ(logs.count("No se pudo programar la reapertura: sin shell", "App"), 1u);
}

TEST_F(FullDiskAccessRelaunchTest, ReopenerWaitsForTheOldProcessThenStartsTheProgram) {
    // Run the real script against a process that is already gone and a
    // stand-in program that leaves a mark: it must not wait 20 s, and must start it.
    tavrin::testing::TempDir dir;
    const auto mark = dir / "started";
    const auto program = dir / "program";
    {
        std::FILE* f = std::fopen(program.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fprintf(f, "#!/bin/sh\ntouch '%s'\n", mark.c_str());
        // Closing flushes the text to disk, which has to happen before the script runs the file.
        std::fclose(f);
    }
    // A file made with fopen isn't executable, and the script starts the program by its path.
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    // The script is wrapped in single quotes here, so it must not contain any itself. The process
    // ID is far above the 4194304 that Linux allows at most, so no running process can have it.
    const std::string command = "/bin/sh -c '" + FullDiskAccessRelaunch::reopenScript() +
                                "' tavrin-reopen 2147483646 '" + program.string() + "'";
    // The mark is looked for right after the shell returns, so the script may not finish
    // successfully before the program has done its work.
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(std::filesystem::exists(mark));
}

} // namespace
