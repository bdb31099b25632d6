#include "XvfbServer.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <xcb/xcb.h>

extern char** environ;

namespace tavrin::testing {

namespace {

std::string gReason = "the X server was not started";
std::string gDisplay;

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path != nullptr ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (!dir.empty() && ::access((std::filesystem::path(dir) / program).c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

class XvfbEnvironment final : public ::testing::Environment {
public:
    void SetUp() override {
        if (!onPath("Xvfb")) {
            gReason = "Xvfb is not installed";
            return;
        }
        // Parallel test processes each start their own server: spread the
        // numbers by pid and step over any that are taken.
        const int first = 300 + static_cast<int>(::getpid() % 400);
        for (int n = first; n < first + 40; ++n) {
            if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) ||
                std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock")) {
                continue;
            }
            if (start(n)) {
                gDisplay = ":" + std::to_string(n);
                setenv("DISPLAY", gDisplay.c_str(), 1);
                setenv("QT_QPA_PLATFORM", "xcb", 1);
                gReason.clear();
                return;
            }
        }
        gReason = "Xvfb did not start on any free display";
    }

    void TearDown() override {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
        }
    }

private:
    bool start(int n) {
        const std::string name = ":" + std::to_string(n);
        const std::string size =
            std::to_string(XvfbServer::kWidth) + "x" + std::to_string(XvfbServer::kHeight) + "x24";
        // Without -noreset the server resets when its probing client leaves and
        // refuses the next connection for a moment.
        std::vector<std::string> args{"Xvfb", name, "-screen", "0", size, "-nolisten", "tcp", "-noreset"};
        std::vector<char*> argv;
        for (auto& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        const int rc = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) {
            return false;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                return false; // the display was taken after all
            }
            xcb_connection_t* connection = xcb_connect(name.c_str(), nullptr);
            const bool up = xcb_connection_has_error(connection) == 0;
            xcb_disconnect(connection);
            if (up) {
                pid_ = pid;
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return false;
    }

    pid_t pid_ = -1;
};

// Registered before main() runs; gtest sets environments up in RUN_ALL_TESTS,
// after the shared test main has moved HOME and the XDG folders.
[[maybe_unused]] ::testing::Environment* const gEnvironment =
    ::testing::AddGlobalTestEnvironment(new XvfbEnvironment);

} // namespace

const std::string& XvfbServer::unavailableReason() {
    return gReason;
}
const std::string& XvfbServer::display() {
    return gDisplay;
}

} // namespace tavrin::testing
