/*
 * Runs a helper program for the length of a test and learns from it how to reach it. start() hands
 * the child the write end of a pipe, puts its number in place of "{fd}" and waits for one line,
 * which becomes line(). The returned object owns the process: its destructor stops and reaps it.
 * startSessionBus() builds on this, writing a configuration for dbus-daemon and handing over any
 * temporary folder it had to create.
 */
#include "PrivateServer.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <string_view>
#include <sys/prctl.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tavrin::testing {

namespace {

// `value` as a bus address writes it: bytes other than the few that may
// stand as they are become %XX, which leaves nothing for XML to escape either.
std::string addressValue(const std::string& value) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string escaped;
    for (const char c : value) {
        // char may be signed, and a byte above 0x7F would then give a negative index into kHex.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
            std::string_view("-_/.\\*").find(c) != std::string_view::npos) {
            escaped += c;
        } else {
            // A space, 0x20, becomes %20: the high four bits pick the 2, the low four the 0.
            escaped += '%';
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0xF];
        }
    }
    return escaped;
}

} // namespace

bool PrivateServer::isInstalled(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        if (!dir.empty() && ::access((std::filesystem::path(dir) / program).c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

// Returns null if the program cannot be run, exits without writing a line or takes longer than
// timeoutMs. The arguments are taken by value because the placeholder is replaced in them.
std::unique_ptr<PrivateServer> PrivateServer::start(std::vector<std::string> argv, int timeoutMs) {
    int fds[2];
    // Both ends close on exec. The copy made with F_DUPFD does not inherit that flag, so it
    // survives into the program; numbered 10 or higher, it stays clear of the standard descriptors
    // replaced in the child.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        return nullptr;
    }
    // The write end is the only descriptor the child keeps besides its standard ones.
    const int childEnd = ::fcntl(fds[1], F_DUPFD, 10);
    for (auto& arg : argv) {
        if (const auto at = arg.find("{fd}"); at != std::string::npos) {
            arg.replace(at, 4, std::to_string(childEnd));
        }
    }
    // Points into the strings of argv, so it is built after the replacements, which may move their
    // text.
    std::vector<char*> args;
    for (auto& arg : argv) {
        args.push_back(arg.data());
    }
    args.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid == 0) {
        const int devnull = ::open("/dev/null", O_RDWR);
        ::dup2(devnull, STDIN_FILENO);
        ::dup2(devnull, STDOUT_FILENO);
        ::dup2(devnull, STDERR_FILENO);
        ::setpgid(0, 0);
        // A test process that crashes takes its server with it.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(childEnd);
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        return nullptr;
    }
    // Owned from here on, so the ways out below that return null also stop and reap the child.
    auto server = std::unique_ptr<PrivateServer>(new PrivateServer(pid, {}));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string line;
    for (;;) {
        // Worked out anew on each pass, so a server that writes slowly cannot stretch the total
        // wait.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        char c = 0;
        // Reading 0 bytes means the child is gone or closed its end. That is noticed only because
        // the parent closed both of its own write ends after the fork.
        if (::read(fds[0], &c, 1) != 1) {
            break;
        }
        if (c == '\n') {
            server->line_ = line;
            ::close(fds[0]);
            return server;
        }
        line += c;
    }
    ::close(fds[0]);
    return nullptr; // the destructor stops what was started
}

PrivateServer::~PrivateServer() {
    ::kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // waitpid gives 0 while the child still runs. It has three seconds to react to SIGTERM, looked
    // at every 10 ms, and is then killed; the folder is removed only after that.
    while (::waitpid(pid_, nullptr, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            break;
        }
        ::usleep(10000);
    }
    if (!ownFolder_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(ownFolder_, ec);
    }
}

std::unique_ptr<PrivateServer> PrivateServer::startSessionBus(const std::filesystem::path& folder) {
    // A socket's whole path, its last byte a zero, must fit the address the
    // kernel takes; a test's folder deep in a build tree may not leave room.
    std::filesystem::path ownFolder;
    auto socket = folder / "bus";
    // sun_path has 108 bytes on Linux, so a path of 107 fits and one of 108 leaves no room for the
    // zero.
    if (socket.string().size() >= sizeof(sockaddr_un{}.sun_path)) {
        std::string pattern = "/tmp/tavrin-bus-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            return nullptr;
        }
        // mkdtemp has replaced the XXXXXX in place, so pattern now holds the real name.
        ownFolder = pattern;
        socket = ownFolder / "bus";
    }
    const auto config = folder / "bus.conf";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // daemon reads it.
    std::ofstream(config)
        << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
           "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig><type>session</type><listen>unix:path="
        << addressValue(socket.string())
        << "</listen><policy context=\"default\"><allow send_destination=\"*\"/>"
           "<allow own=\"*\"/><allow receive_sender=\"*\"/>"
           "<allow user=\"*\"/></policy></busconfig>\n";
    // With --nofork the daemon keeps the pid that was started, the one the destructor signals.
    auto bus = start({"dbus-daemon", "--config-file=" + config.string(), "--print-address={fd}", "--nofork"});
    if (bus == nullptr) {
        std::error_code ec;
        // No server object exists to remove the folder, so it is done here.
        std::filesystem::remove_all(ownFolder, ec);
        return nullptr;
    }
    bus->ownFolder_ = std::move(ownFolder);
    return bus;
}

} // namespace tavrin::testing
