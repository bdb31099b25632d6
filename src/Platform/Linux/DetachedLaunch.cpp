/*
 * Starts a program so that nothing ties it to this process any more. The command is resolved to a
 * path and every string is prepared first, then a double fork follows: a middle process opens a
 * new session, forks the process that becomes the program and exits at once. The caller waits only
 * for the middle one, whose exit code tells whether the second fork worked, so a failing exec is
 * not reported.
 */
#include "Platform/Linux/DetachedLaunch.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

// stat follows links, so a link to a program counts. The regular file test is needed because
// folders usually carry the execute bit too and would pass access alone.
bool isExecutableFile(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// Everything below runs between fork and exec in a process copied from a
// threaded one: only async-signal-safe calls.
[[noreturn]] void becomeProgram(const char* path, char* const* argv, const char* home) {
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // Exec resets handlers by itself but keeps ignored signals ignored, so each one is set back
    // here. The calls that fail, as for SIGKILL, are of no consequence.
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction standard {};
        standard.sa_handler = SIG_DFL;
        sigaction(signal, &standard, nullptr);
    }
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
    }
#ifdef SYS_close_range
    if (::syscall(SYS_close_range, 3U, ~0U, 0U) != 0)
#endif
    {
        for (int fd = 3; fd < 4096; ++fd) {
            ::close(fd);
        }
    }
    // Where a program started from the desktop's menus starts.
    if (home != nullptr) {
        [[maybe_unused]] const int ignored = ::chdir(home);
    }
    ::execve(path, argv, environ);
    ::_exit(127);
}

} // namespace

std::optional<std::filesystem::path> findExecutable(std::string_view program, std::string_view searchPath) {
    if (program.empty()) {
        return std::nullopt;
    }
    if (program.find('/') != std::string_view::npos) {
        const std::filesystem::path path(program);
        return isExecutableFile(path) ? std::optional(path) : std::nullopt;
    }
    std::size_t start = 0;
    // `<=` lets an empty last entry through, and `start = end + 1` then passes the size and ends
    // the loop. "/usr/bin::bin" yields "/usr/bin", "" and "bin", of which only the first is
    // searched.
    while (start <= searchPath.size()) {
        auto end = searchPath.find(':', start);
        if (end == std::string_view::npos) {
            end = searchPath.size();
        }
        const auto dir = searchPath.substr(start, end - start);
        start = end + 1;
        // An empty entry means the current folder, which a launcher never searches.
        if (dir.empty() || dir.front() != '/') {
            continue;
        }
        auto candidate = std::filesystem::path(dir) / program;
        if (isExecutableFile(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

bool launchDetached(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        return false;
    }
    const char* pathVariable = std::getenv("PATH");
    const auto program =
        findExecutable(arguments.front(), pathVariable ? pathVariable : "/usr/local/bin:/usr/bin:/bin");
    if (!program) {
        return false;
    }
    // Built before forking: the child may not allocate.
    const std::string path = program->string();
    // argv needs writable, null-terminated strings. It points into `copies`, which must not be
    // resized once the pointers are taken.
    std::vector<std::string> copies(arguments);
    std::vector<char*> argv;
    argv.reserve(copies.size() + 1);
    for (auto& argument : copies) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const char* homeVariable = std::getenv("HOME");
    const std::string home = homeVariable != nullptr && homeVariable[0] == '/' ? homeVariable : "";

    const pid_t middle = ::fork();
    if (middle < 0) {
        return false;
    }
    if (middle == 0) {
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            becomeProgram(path.c_str(), argv.data(), home.empty() ? nullptr : home.c_str());
        }
        // The program is left to init, which reaps it; we reap only this one.
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    // A signal may interrupt the wait; giving up then would leave the middle process unreaped.
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace platform
