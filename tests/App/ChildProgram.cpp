/*
 * Starts a program under test, gathers what it writes and sees it to its end. startChild fills a
 * ChildProgram with the process and the read end of its output pipe, and -1 in either field means
 * there is nothing left to signal or close. waitForOutput adds to a string the caller keeps,
 * waitForExit reaps the process, and drainOutput reads the remainder and closes the pipe, so it
 * belongs after waitForExit. Failures to start are reported through GoogleTest and give an empty
 * ChildProgram.
 */
#include "ChildProgram.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tavrin::testing {

namespace {

std::vector<std::string> childEnvironment(const std::map<std::string, std::optional<std::string>>& changes) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        const std::string name = text.substr(0, text.find('='));
        // Names that appear in `changes` are left out here whatever their value, so a replaced
        // variable is not listed twice and one with an empty optional disappears.
        if (changes.find(name) == changes.end()) {
            result.push_back(text);
        }
    }
    for (const auto& [name, value] : changes) {
        if (value) {
            result.push_back(name + "=" + *value);
        }
    }
    return result;
}

int millisecondsUntil(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Never negative, because poll() takes a negative timeout as "wait for ever". Parts of a
    // millisecond are cut off, so 0.9 ms left counts as time up.
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

} // namespace

// The source is left with -1 in both fields; otherwise its destructor would kill the child that
// has just changed hands.
ChildProgram::ChildProgram(ChildProgram&& other) noexcept
    : pid(std::exchange(other.pid, -1)), outputFd(std::exchange(other.outputFd, -1)) {}

ChildProgram::~ChildProgram() {
    // The test matters: kill() with -1 addresses every process it may signal. Waiting afterwards
    // reaps the child, so no zombie remains.
    if (pid > 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    if (outputFd >= 0) {
        ::close(outputFd);
    }
}

ChildProgram startChild(const std::string& binary, const ChildOptions& options) {
    int pipeFds[2];
    // Both ends close on exec, so other programs started meanwhile do not inherit them. The copies
    // made by dup2 do not carry the flag and stay open as the child's output and error.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe2: " << std::strerror(errno);
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);

    // Everything the child is not told to ignore starts at its default, so
    // what this process ignores does not leak into it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t toDefault;
    sigemptyset(&toDefault);
    for (int sig : {SIGHUP, SIGINT, SIGTERM, SIGPIPE}) {
        sigaddset(&toDefault, sig);
    }
    // A signal left in this set would be put back to its default in the child, undoing the
    // ignoring set up below.
    for (int sig : options.ignoredSignals) {
        sigdelset(&toDefault, sig);
    }
    posix_spawnattr_setsigdefault(&attributes, &toDefault);
    // The child starts with no signal blocked, whatever this thread blocks.
    sigset_t noneBlocked;
    sigemptyset(&noneBlocked);
    posix_spawnattr_setsigmask(&attributes, &noneBlocked);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    // An ignored disposition is the one thing exec keeps, so the child gets
    // it from this process for the moment of the spawn.
    std::vector<std::pair<int, struct sigaction>> saved;
    for (int sig : options.ignoredSignals) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        struct sigaction previous {};
        ::sigaction(sig, &ignore, &previous);
        saved.emplace_back(sig, previous);
    }

    auto changes = options.environment;
    // emplace does not replace an existing entry. A test that names QT_QPA_PLATFORM, even with an
    // empty optional to remove it, keeps its own choice.
    changes.emplace("QT_QPA_PLATFORM", std::string("offscreen"));
    auto environment = childEnvironment(changes);
    // These pointers lead into the strings of `environment`, which must not change until the spawn
    // is done. The same goes for `program` and `arguments` below, copied because argv needs
    // writable characters.
    std::vector<char*> envp;
    for (auto& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    std::string program = binary;
    auto arguments = options.arguments;
    std::vector<char*> argv{program.data()};
    for (auto& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    ChildProgram child;
    // posix_spawn returns its error number, so the message below uses that value and not errno.
    const int spawned =
        posix_spawn(&child.pid, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    for (const auto& [sig, previous] : saved) {
        ::sigaction(sig, &previous, nullptr);
    }
    // After the spawn this process also gives up its copy of the write end. While it stayed open,
    // read() could not report the end of the child's output.
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ADD_FAILURE() << "posix_spawn " << binary << ": " << std::strerror(spawned);
        ::close(pipeFds[0]);
        return {};
    }
    child.outputFd = pipeFds[0];
    return child;
}

bool waitForOutput(ChildProgram& child, const std::string& needle, std::string& seen, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // Text already in `seen` counts, so a needle that came with an earlier read is found without
    // waiting. Searching the whole string also finds one split between two reads.
    while (seen.find(needle) == std::string::npos) {
        const int left = millisecondsUntil(deadline);
        if (left <= 0 || child.outputFd < 0) {
            return false;
        }
        pollfd p{child.outputFd, POLLIN, 0};
        // A timeout or an interrupted wait goes round again, and the deadline decides whether to
        // stop.
        if (::poll(&p, 1, left) <= 0) {
            continue;
        }
        char buffer[4096];
        const ssize_t n = ::read(child.outputFd, buffer, sizeof buffer);
        // 0 means that every holder of the write end has closed it, so nothing more can come and
        // there is no point in waiting for the deadline.
        if (n <= 0) {
            return seen.find(needle) != std::string::npos;
        }
        seen.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

std::optional<int> waitForExit(ChildProgram& child, int timeoutMs) {
    if (child.pid <= 0) {
        return std::nullopt;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        int status = 0;
        // Asked before the clock is looked at, so a timeout of 0 still notices a child that has
        // already ended.
        if (::waitpid(child.pid, &status, WNOHANG) == child.pid) {
            // Once reaped, the number may be given to another process, so it is forgotten before
            // the destructor could signal it.
            child.pid = -1;
            // A child ended by SIGTERM (15) gives 143, one ended by SIGKILL (9) gives 137.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (millisecondsUntil(deadline) <= 0) {
            break;
        }
        ::usleep(10 * 1000);
    }
    ::kill(child.pid, SIGKILL);
    ::waitpid(child.pid, nullptr, 0);
    child.pid = -1;
    return std::nullopt;
}

std::string drainOutput(ChildProgram& child) {
    std::string rest;
    if (child.outputFd < 0) {
        return rest;
    }
    // The child has ended, so the pipe reaches its end at once, unless a
    // grandchild kept it open; the short bound covers that case.
    waitForOutput(child, std::string(1, '\x01'), rest, 500);
    ::close(child.outputFd);
    child.outputFd = -1;
    return rest;
}

void expectOrderedShutdown(const std::string& output) {
    std::size_t at = 0;
    for (const char* step : kShutdownSteps) {
        const auto found = output.find(step, at);
        ASSERT_NE(found, std::string::npos) << step << "\n" << output;
        // The next search starts at this step, so one that was announced too early is not found
        // and fails.
        at = found;
    }
}

std::string stopLikeALogout(ChildProgram& child, std::string output, int timeoutMs) {
    ::kill(child.pid, SIGTERM);
    const auto code = waitForExit(child, timeoutMs);
    output += drainOutput(child);
    EXPECT_TRUE(code.has_value()) << output;
    // The -1 stands in when there is no exit code, so a child that had to be killed fails here
    // without an empty optional being read.
    EXPECT_EQ(code.value_or(-1), 0) << output;
    return output;
}

} // namespace tavrin::testing
