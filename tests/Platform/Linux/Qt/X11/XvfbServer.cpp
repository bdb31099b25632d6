#include "XvfbServer.h"

#include "Platform/Linux/Qt/PrivateServer.h"
#include "Platform/Linux/XcbAtom.h"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

extern char** environ;

namespace tavrin::testing {

namespace {

std::string gReason = "the X server was not started";
std::string gDisplay;
std::string gWindowManager;

// Starts `args` with its output thrown away, in this process's environment
// with `overrides` ("NAME=value") put first; -1 when it cannot be run.
pid_t spawn(std::vector<std::string> args, std::vector<std::string> overrides = {}) {
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& o : overrides) {
        envp.push_back(o.data());
    }
    for (char** e = environ; *e != nullptr; ++e) {
        envp.push_back(*e); // a name given twice: getenv takes the first
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

void stop(pid_t& pid) {
    if (pid > 0) {
        ::kill(pid, SIGTERM);
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = -1;
    }
}

// A window manager may announce itself a good while before it deals with
// windows: it manages the screen once it has put its mark (WM_STATE) on a
// window just mapped.
bool windowManagerManages(xcb_connection_t* connection, xcb_window_t probe) {
    auto* reply = xcb_get_property_reply(connection,
                                         xcb_get_property(connection, 0, probe,
                                                          platform::XcbAtom::intern(connection, "WM_STATE"),
                                                          XCB_ATOM_ANY, 0, 2),
                                         nullptr);
    const bool managed = reply != nullptr && xcb_get_property_value_length(reply) > 0;
    std::free(reply);
    return managed;
}

class XvfbEnvironment final : public ::testing::Environment {
public:
    void SetUp() override {
        if (!PrivateServer::isInstalled("Xvfb")) {
            gReason = "Xvfb is not installed";
            return;
        }
        // The server takes a free display number itself, which parallel test
        // processes cannot race for, and names it once it takes connections.
        // Without -noreset it would reset whenever its last client left, and
        // refuse connections meanwhile.
        const std::string size =
            std::to_string(XvfbServer::kWidth) + "x" + std::to_string(XvfbServer::kHeight) + "x24";
        server_ = PrivateServer::start(
            {"Xvfb", "-displayfd", "{fd}", "-screen", "0", size, "-nolisten", "tcp", "-noreset"});
        if (server_ == nullptr) {
            gReason = "Xvfb did not start";
            return;
        }
        gDisplay = ":" + server_->line();
        setenv("DISPLAY", gDisplay.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        gReason = startWindowManager();
    }

    void TearDown() override {
        stop(windowManagerPid_);
        server_.reset();
    }

private:
    // Empty when the window manager asked for runs (or none was asked for); else why not.
    std::string startWindowManager() {
        const char* wanted = std::getenv("TAVRIN_X11_WINDOW_MANAGER");
        if (wanted == nullptr || *wanted == '\0') {
            return {};
        }
        if (std::string_view(wanted) != "openbox") {
            return std::string("unknown window manager ") + wanted;
        }
        if (!PrivateServer::isInstalled("openbox")) {
            return "openbox is not installed";
        }
        // The test's XDG folders hide the installed configuration and themes,
        // without which it would not start; what it writes still goes to the
        // test's HOME.
        windowManagerPid_ = spawn({"openbox", "--sm-disable"},
                                  {"XDG_CONFIG_DIRS=/etc/xdg", "XDG_DATA_DIRS=/usr/local/share:/usr/share"});
        if (windowManagerPid_ < 0) {
            return "openbox did not start";
        }
        xcb_connection_t* connection = xcb_connect(gDisplay.c_str(), nullptr);
        bool managing = false;
        if (xcb_connection_has_error(connection) == 0) {
            const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
            const xcb_window_t probe = xcb_generate_id(connection);
            xcb_create_window(connection, XCB_COPY_FROM_PARENT, probe, root, 0, 0, 1, 1, 0,
                              XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
            xcb_map_window(connection, probe);
            xcb_flush(connection);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (std::chrono::steady_clock::now() < deadline) {
                if (::waitpid(windowManagerPid_, nullptr, WNOHANG) == windowManagerPid_) {
                    windowManagerPid_ = -1;
                    break;
                }
                if ((managing = windowManagerManages(connection, probe))) {
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            xcb_destroy_window(connection, probe);
        }
        xcb_disconnect(connection);
        if (!managing) {
            stop(windowManagerPid_);
            return "openbox did not take the screen";
        }
        gWindowManager = wanted;
        return {};
    }

    std::unique_ptr<PrivateServer> server_;
    pid_t windowManagerPid_ = -1;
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
const std::string& XvfbServer::windowManager() {
    return gWindowManager;
}

} // namespace tavrin::testing
