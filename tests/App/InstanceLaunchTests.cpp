// The real program's single instance and signal handling, under the
// conditions a desktop session really produces: a socket flooded with idle
// connections, a start under `nohup`, a signal in the first moments of a start.
#include "ChildProgram.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using tavrin::testing::ChildOptions;
using tavrin::testing::ChildProgram;
using tavrin::testing::drainOutput;
using tavrin::testing::expectOrderedShutdown;
using tavrin::testing::kShutdownSteps;
using tavrin::testing::startChild;
using tavrin::testing::waitForExit;
using tavrin::testing::waitForOutput;

namespace {

constexpr const char* kStarted = "Tavrin inicializado";
constexpr const char* kHandedOver = "Tavrin ya está en marcha";
constexpr const char* kBroughtForward = "Ventana de Tavrin traída al frente";
std::filesystem::path socketPath() {
    return std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")) / "tavrin" / "instance";
}

// A connection opened and left idle; -1 when the socket no longer takes one.
int connectIdle(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) {
            return -1;
        }
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            return fd;
        }
        const int error = errno;
        ::close(fd);
        if (error != EAGAIN) {
            return -1;
        }
        // The backlog is full: the program has not taken the earlier ones yet.
        ::usleep(1000);
    }
    return -1;
}

TEST(InstanceLaunch, ASocketFloodedWithIdleConnectionsStillHandsOverASecondStart) {
    constexpr int kFlood = 1100;
    rlimit original{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &original), 0);
    if (original.rlim_max < kFlood + 200) {
        GTEST_SKIP() << "this process may not open " << kFlood << " descriptors";
    }
    rlimit limit = original;
    limit.rlim_cur = std::max<rlim_t>(limit.rlim_cur, kFlood + 200);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);

    auto first = startChild(TAVRIN_BINARY);
    ASSERT_GT(first.pid, 0);
    // The descriptors a desktop session gives a program.
    rlimit sessionLimit{1024, limit.rlim_max};
    ASSERT_EQ(::prlimit(first.pid, RLIMIT_NOFILE, &sessionLimit, nullptr), 0);
    std::string output;
    ASSERT_TRUE(waitForOutput(first, kStarted, output, 30000)) << output;

    std::vector<int> idle;
    for (int i = 0; i < kFlood; ++i) {
        const int fd = connectIdle(socketPath());
        if (fd < 0) {
            break;
        }
        idle.push_back(fd);
    }
    // Each one taken (and the ones past the cap closed at once): the socket is still there.
    EXPECT_EQ(idle.size(), static_cast<std::size_t>(kFlood));

    auto second = startChild(TAVRIN_BINARY);
    const auto secondCode = waitForExit(second, 20000);
    const auto secondOutput = drainOutput(second);
    for (int fd : idle) {
        ::close(fd);
    }
    ::setrlimit(RLIMIT_NOFILE, &original);
    EXPECT_EQ(secondCode, 0) << "flooded with " << idle.size() << " connections\n" << secondOutput;
    EXPECT_NE(secondOutput.find(kHandedOver), std::string::npos) << secondOutput;
    EXPECT_EQ(secondOutput.find(kStarted), std::string::npos) << secondOutput;
    EXPECT_TRUE(waitForOutput(first, kBroughtForward, output, 15000)) << output;
    expectOrderedShutdown(tavrin::testing::stopLikeALogout(first, output));
}

class IgnoredAtStart : public ::testing::TestWithParam<int> {};

// Started under `nohup` (or in the background of a script), the signal stays
// ignored; a logout's SIGTERM still ends the program in order.
TEST_P(IgnoredAtStart, StaysIgnored) {
    ChildOptions options;
    options.ignoredSignals = {GetParam()};
    auto child = startChild(TAVRIN_BINARY, options);
    ASSERT_GT(child.pid, 0);
    std::string output;
    ASSERT_TRUE(waitForOutput(child, kStarted, output, 30000)) << output;
    ::kill(child.pid, GetParam());
    // Anything the signal set off would show by now.
    EXPECT_FALSE(waitForOutput(child, kShutdownSteps[0], output, 1500)) << output;
    int status = 0;
    EXPECT_EQ(::waitpid(child.pid, &status, WNOHANG), 0) << output;
    expectOrderedShutdown(tavrin::testing::stopLikeALogout(child, output));
}

INSTANTIATE_TEST_SUITE_P(Signals, IgnoredAtStart, ::testing::Values(SIGHUP, SIGINT),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// A signal that arrives as soon as the socket is there, before the event loop
// runs, ends the program with the ordered shutdown and leaves no socket
// behind for the next start to take for a crashed copy's.
TEST(InstanceLaunch, ASignalRightAfterTheSocketIsMadeStillShutsDownInOrder) {
    std::string asan = std::getenv("ASAN_OPTIONS") != nullptr ? std::getenv("ASAN_OPTIONS") : "";
    // The preloaded library comes before the sanitizer's runtime.
    asan += std::string(asan.empty() ? "" : ":") + "verify_asan_link_order=0";
    ChildOptions options;
    options.environment = {{"LD_PRELOAD", TAVRIN_STOP_AFTER_LISTEN}, {"ASAN_OPTIONS", asan}};
    auto child = startChild(TAVRIN_BINARY, options);
    ASSERT_GT(child.pid, 0);
    int status = 0;
    pid_t seen = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((seen = ::waitpid(child.pid, &status, WNOHANG | WUNTRACED)) == 0 &&
           std::chrono::steady_clock::now() < deadline) {
        ::usleep(1000);
    }
    if (seen != child.pid || !WIFSTOPPED(status)) {
        if (seen == child.pid) {
            child.pid = -1;
        }
        waitForExit(child, 0);
        FAIL() << "the program did not stop once it listened\n" << drainOutput(child);
    }
    ::kill(child.pid, SIGTERM);
    ::kill(child.pid, SIGCONT);
    const auto code = waitForExit(child, 20000);
    const auto output = drainOutput(child);
    EXPECT_EQ(code, 0) << output;
    expectOrderedShutdown(output);
    EXPECT_FALSE(std::filesystem::exists(socketPath())) << output;
}

} // namespace
