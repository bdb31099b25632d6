#include "Platform/Linux/ChildSpawn.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

void closeQuietly(int fd) {
    if (fd >= 0) {
        ::close(fd);
    }
}

} // namespace

Expected<SpawnedChild> spawnChild(const std::string& executable, const std::vector<std::string>& arguments,
                                  const std::vector<std::string>* environment, bool captureOutput) {
    // Everything the child needs is made before the spawn: after it only
    // async-signal-safe calls are allowed.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(executable.c_str()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    if (environment != nullptr) {
        for (const std::string& entry : *environment) {
            envp.push_back(const_cast<char*>(entry.c_str()));
        }
        envp.push_back(nullptr);
    }
    char** const childEnvironment = environment != nullptr ? envp.data() : environ;

    int output[2] = {-1, -1};
    int failure[2] = {-1, -1};
    if (captureOutput && ::pipe2(output, O_CLOEXEC) != 0) {
        return Error::fromErrno(errno, "pipe");
    }
    if (::pipe2(failure, O_CLOEXEC) != 0) {
        const int saved = errno;
        closeQuietly(output[0]);
        closeQuietly(output[1]);
        return Error::fromErrno(saved, "pipe");
    }
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    const pid_t parent = ::getpid();
    // vfork, not fork: the now-playing stream is restarted every two seconds
    // while no player can be reached, and copying this process's page tables
    // each time was most of what the program cost when idle. The child
    // borrows our memory until exec, so no handler of ours may run in it:
    // every signal stays blocked until the child has put them all back to
    // default.
    sigset_t all;
    ::sigfillset(&all);
    sigset_t previous;
    ::pthread_sigmask(SIG_SETMASK, &all, &previous);
    const pid_t pid = ::vfork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) {
            ::_exit(127);
        }
        struct sigaction byDefault {};
        byDefault.sa_handler = SIG_DFL;
        for (int number = 1; number < NSIG; ++number) {
            if (number != SIGKILL && number != SIGSTOP) {
                ::sigaction(number, &byDefault, nullptr);
            }
        }
        sigset_t none;
        ::sigemptyset(&none);
        ::pthread_sigmask(SIG_SETMASK, &none, nullptr);
        if (null >= 0) {
            ::dup2(null, STDIN_FILENO);
            ::dup2(null, STDERR_FILENO);
            if (output[1] < 0) {
                ::dup2(null, STDOUT_FILENO);
            }
        }
        if (output[1] >= 0) {
            ::dup2(output[1], STDOUT_FILENO);
        }
#ifdef SYS_close_range
        // Nothing else of ours reaches the child; the failure pipe stays
        // until exec closes it.
        const unsigned keep = static_cast<unsigned>(failure[1]);
        if (keep > 3) {
            ::syscall(SYS_close_range, 3U, keep - 1, 0U);
        }
        ::syscall(SYS_close_range, keep + 1, ~0U, 0U);
#endif
        ::execve(argv[0], argv.data(), childEnvironment);
        const int reason = errno;
        [[maybe_unused]] const ssize_t written = ::write(failure[1], &reason, sizeof reason);
        ::_exit(127);
    }
    const int forkError = errno;
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    closeQuietly(output[1]);
    closeQuietly(failure[1]);
    closeQuietly(null);
    if (pid < 0) {
        closeQuietly(output[0]);
        closeQuietly(failure[0]);
        return Error::fromErrno(forkError, "vfork");
    }
    int reason = 0;
    ssize_t got = 0;
    do {
        got = ::read(failure[0], &reason, sizeof reason);
    } while (got < 0 && errno == EINTR);
    closeQuietly(failure[0]);
    if (got == static_cast<ssize_t>(sizeof reason)) {
        closeQuietly(output[0]);
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        return Error::fromErrno(reason, executable);
    }
    return SpawnedChild{pid, output[0]};
}

} // namespace platform
