// The real program keeps its now-playing adapter as a child: started with
// it, started again after a crash, and ended with it.
#include "ChildProgram.h"
#include "Features/Zodiz/Music/Services/MediaRemoteAdapterLocation.h"
#include "Platform/Linux/Qt/PrivateServer.h"
#include "Support/FoundationFixtures.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The adapter processes whose parent is `parent`.
std::vector<pid_t> adapterChildren(pid_t parent) {
    std::vector<pid_t> found;
    // The match below compares this path as text with the target of /proc/<pid>/exe, which the
    // kernel gives as an absolute path with links resolved, so TAVRIN_BINARY has to be in that
    // form too.
    const auto adapter = std::filesystem::path(TAVRIN_BINARY).parent_path() / "tavrin-mpris-adapter";
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const auto name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        // A process may end during the scan; its line then stays empty, no ')' is found and it is
        // skipped.
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // The command name stands in parentheses and may itself hold spaces or ')', so the fields
        // are counted from the last one: "812 (a) b) S 700" gives state S and parent 700.
        const auto close = line.rfind(')');
        if (close == std::string::npos) {
            continue;
        }
        char state = 0;
        int ppid = 0;
        // A killed adapter stays listed under its parent as a zombie until it is reaped, and must
        // not count as a child still there.
        if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) != 2 || ppid != parent ||
            state == 'Z') {
            continue;
        }
        // With an error code, a link that is gone or unreadable gives an empty path, which matches
        // nothing, instead of throwing.
        std::error_code ec;
        if (std::filesystem::read_symlink(entry.path() / "exe", ec) == adapter) {
            found.push_back(static_cast<pid_t>(std::stoi(name)));
        }
    }
    return found;
}

// False for a process that has gone and for a zombie. In "812 (x) Z 1" the last ')' is at 6 and "
// Z " at 7, right after it.
bool isRunning(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const auto close = line.rfind(')');
    return close != std::string::npos && line.find(" Z ", close) != close + 1;
}

// Polls `holds` every 20 ms until it holds or `timeout` passes.
template <class F> bool within(std::chrono::milliseconds timeout, F holds) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (holds()) {
            return true;
        }
        std::this_thread::sleep_for(20ms);
    }
    // One last look, so that what came true during the final sleep still counts, and a zero
    // timeout still checks once.
    return holds();
}

// `scripts/run` builds the program's target alone: the adapter must come
// with it, under the name the program looks for, into the program's folder.
TEST(NowPlayingAdapterChild, IsBuiltWithTheProgramBesideIt) {
    const std::filesystem::path program(TAVRIN_BINARY);
    const std::filesystem::path adapter(TAVRIN_MPRIS_ADAPTER);
    EXPECT_EQ(adapter.parent_path(), program.parent_path());
    EXPECT_EQ(adapter.filename(), MediaRemoteAdapterLocation::kExecutableName);

    std::vector<std::string> buildsWith;
    std::stringstream list(TAVRIN_BINARY_BUILDS_WITH);
    for (std::string target; std::getline(list, target, '|');) {
        buildsWith.push_back(target);
    }
    // Whole names are compared, so a target whose name merely contains the adapter's does not
    // pass.
    EXPECT_NE(std::find(buildsWith.begin(), buildsWith.end(), adapter.filename().string()), buildsWith.end())
        << "building the program does not build " << adapter.filename()
        << "; it builds with: " << TAVRIN_BINARY_BUILDS_WITH;
}

TEST(NowPlayingAdapterChild, IsStartedWithTheProgramRestartedAfterACrashAndEndedWithIt) {
    tavrin::testing::TempDir dir;
    auto bus = tavrin::testing::PrivateServer::startSessionBus(dir.path());
    ASSERT_NE(bus, nullptr) << "the private bus did not start";
    // The ordinary program (not a test run), on the test's own bus.
    auto child = tavrin::testing::startChild(TAVRIN_BINARY,
                                             {.arguments = {"--login-item"},
                                              .environment = {{"XCTestConfigurationFilePath", std::nullopt},
                                                              {"DISPLAY", std::nullopt},
                                                              {"WAYLAND_DISPLAY", std::nullopt},
                                                              {"DBUS_SESSION_BUS_ADDRESS", bus->line()}},
                                              .ignoredSignals = {}});
    std::string output;
    ASSERT_TRUE(tavrin::testing::waitForOutput(child, "Tavrin inicializado", output, 30000)) << output;

    std::vector<pid_t> first;
    // Exactly one child is required, which also makes first.front() valid for the kill below.
    ASSERT_TRUE(within(10s, [&] { return (first = adapterChildren(child.pid)).size() == 1; }))
        << "no adapter child";

    ::kill(first.front(), SIGKILL);
    // It comes back 2 s after it ended, not before.
    std::this_thread::sleep_for(1500ms);
    // 1.5 s after the kill is still inside the 2 s pause, with half a second to spare for a slow
    // scan.
    EXPECT_TRUE(adapterChildren(child.pid).empty()) << "restarted before its 2 s";
    std::vector<pid_t> second;
    // Together with the sleep above this allows about 5 s from the kill. The pid must differ, so
    // the killed process cannot pass for the new one.
    ASSERT_TRUE(within(3500ms, [&] {
        second = adapterChildren(child.pid);
        return second.size() == 1 && second.front() != first.front();
    })) << "the adapter did not come back";

    const auto all = tavrin::testing::stopLikeALogout(child, output);
    tavrin::testing::expectOrderedShutdown(all);
    // Looked up by pid, since an adapter that outlived the program would get another parent and
    // adapterChildren would miss it.
    EXPECT_TRUE(within(2s, [&] { return !isRunning(second.front()); })) << "the adapter outlived the program";
}

} // namespace
