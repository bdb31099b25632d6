#include "Platform/Linux/ChildToolLauncher.h"

#include "Platform/Linux/ChildSpawn.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr std::size_t kReadChunk = 64 * 1024;
// How often the end of a child is looked for where the kernel gives no pidfd
// to wait on (before 5.3, or a sandbox that refuses the call).
constexpr int kReapCheckMilliseconds = 20;

void closeQuietly(int fd) {
    if (fd >= 0) {
        ::close(fd);
    }
}

SteadyClock::time_point deadlineAfter(double seconds) {
    return SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                    std::chrono::duration<double>(seconds > 0 ? seconds : 0));
}

int millisecondsUntil(SteadyClock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, INT_MAX));
}

class ChildTool final : public LaunchedTool {
public:
    ChildTool(pid_t pid, int pidfd, int output, std::size_t outputLimit)
        : pid_(pid), pidfd_(pidfd), output_(output), outputLimit_(outputLimit) {}
    ChildTool(const ChildTool&) = delete;
    ChildTool& operator=(const ChildTool&) = delete;

    ~ChildTool() override {
        if (!status_) {
            kill();
            // Reaped only if already gone: a child stuck in the kernel past
            // SIGKILL is not worth blocking its owner for.
            reap(WNOHANG);
        }
        closeQuietly(output_);
        closeQuietly(pidfd_);
    }

    std::optional<int> waitForExit(double seconds) override {
        const auto deadline = deadlineAfter(seconds);
        while (!status_) {
            pollfd watched[2] = {{output_, POLLIN, 0}, {pidfd_, POLLIN, 0}};
            const bool reading = output_ >= 0 && !endOfOutput_;
            pollfd* first = reading ? &watched[0] : &watched[1];
            const nfds_t count = (reading ? 1 : 0) + (pidfd_ >= 0 ? 1 : 0);
            int timeout = millisecondsUntil(deadline);
            if (pidfd_ < 0) {
                timeout = std::min(timeout, kReapCheckMilliseconds);
            }
            const int ready = ::poll(first, count, timeout);
            if (ready < 0 && errno == EINTR) {
                continue;
            }
            if (ready < 0) {
                break;
            }
            if (reading && (watched[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
                readOnce();
            }
            if (pidfd_ < 0 || (watched[1].revents & POLLIN) != 0) {
                reap(pidfd_ < 0 ? WNOHANG : 0);
            }
            if (!status_ && SteadyClock::now() >= deadline) {
                break; // a tool that never stops printing still has a limit
            }
        }
        return status_;
    }

    std::optional<std::vector<std::uint8_t>> takeOutput(double seconds) override {
        if (output_ < 0 || taken_ || overflowed_) {
            return std::nullopt;
        }
        const auto deadline = deadlineAfter(seconds);
        while (!endOfOutput_) {
            pollfd watched{output_, POLLIN, 0};
            const int ready = ::poll(&watched, 1, millisecondsUntil(deadline));
            if (ready < 0 && errno == EINTR) {
                continue;
            }
            if (ready <= 0) {
                return std::nullopt;
            }
            readOnce();
        }
        if (overflowed_) {
            return std::nullopt;
        }
        taken_ = true;
        return std::move(bytes_);
    }

    void terminate() override { signal(SIGTERM); }
    void kill() override { signal(SIGKILL); }

private:
    // Only while not reaped: until then the pid cannot have been taken by
    // another process, with or without a pidfd.
    void signal(int number) {
        if (status_) {
            return;
        }
        if (pidfd_ >= 0) {
            ::syscall(SYS_pidfd_send_signal, pidfd_, number, nullptr, 0U);
        } else {
            ::kill(pid_, number);
        }
    }

    // One read of what the pipe holds; the end of the output once it is closed.
    void readOnce() {
        if (endOfOutput_) {
            return;
        }
        std::uint8_t buffer[kReadChunk];
        ssize_t n = 0;
        do {
            n = ::read(output_, buffer, sizeof buffer);
        } while (n < 0 && errno == EINTR);
        if (n < 0) {
            endOfOutput_ = errno != EAGAIN;
        } else if (n == 0) {
            endOfOutput_ = true;
        } else if (overflowed_) {
            // Read on, so the tool is not stopped by a full pipe, and dropped.
        } else if (bytes_.size() + static_cast<std::size_t>(n) > outputLimit_) {
            overflowed_ = true;
            bytes_ = {};
        } else {
            bytes_.insert(bytes_.end(), buffer, buffer + n);
        }
    }

    void reap(int flags) {
        siginfo_t info{};
        int result = 0;
        do {
            result = ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | flags);
        } while (result < 0 && errno == EINTR);
        if (result != 0) {
            if (errno == ECHILD) {
                status_ = -1; // reaped by someone else: nothing left to signal
            }
            return;
        }
        if (info.si_pid != pid_) {
            return; // WNOHANG and still running
        }
        status_ = info.si_status;
    }

    const pid_t pid_;
    const int pidfd_;
    const int output_;
    const std::size_t outputLimit_;
    std::optional<int> status_;
    std::vector<std::uint8_t> bytes_;
    bool endOfOutput_ = false;
    bool taken_ = false;
    bool overflowed_ = false;
};

} // namespace

std::unique_ptr<LaunchedTool> ChildToolLauncher::launch(const std::string& executable,
                                                        const std::vector<std::string>& arguments,
                                                        bool captureOutput) {
    auto spawned = spawnChild(executable, arguments, nullptr, captureOutput);
    if (!spawned) {
        return nullptr;
    }
    // Not reaped yet, so the pid still names our child while the pidfd is made.
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, spawned->pid, 0U));
    if (spawned->output >= 0) {
        ::fcntl(spawned->output, F_SETFL, ::fcntl(spawned->output, F_GETFL) | O_NONBLOCK);
    }
    return std::make_unique<ChildTool>(spawned->pid, pidfd, spawned->output, outputLimit_);
}

} // namespace platform
