#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <sys/types.h>
#include <utility>

// How often a program's threads woke up, read from outside. A thread that
// waits (in poll, on a condition, in a sleep) and is woken by a timer or an
// event goes back to waiting of its own accord, and the kernel counts that
// as a voluntary context switch; a thread blocked throughout adds none,
// and what a busy machine adds are switches of the other kind, the ones
// forced on a running thread. So an event loop with nothing to do counts
// nothing however loaded the machine is, and one that ticks counts each
// tick.
namespace tavrin::testing {

// The voluntary context switches a task's "status" file counts; none once
// the task is gone.
inline std::optional<long long> voluntarySwitchesOf(const std::filesystem::path& status) {
    std::ifstream file(status);
    for (std::string line; std::getline(file, line);) {
        if (line.starts_with("voluntary_ctxt_switches:")) {
            long long count = 0;
            std::istringstream(line.substr(line.find(':') + 1)) >> count;
            return count;
        }
    }
    return std::nullopt;
}

class ThreadWakeups final {
public:
    struct Thread {
        std::string name;
        long long wakeups = 0;
    };

    // The counts of every thread of process `pid` as they are now; none
    // once the process is gone.
    static std::optional<ThreadWakeups> of(pid_t pid) {
        const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
        std::error_code error;
        std::filesystem::directory_iterator it(tasks, error);
        if (error) {
            return std::nullopt;
        }
        ThreadWakeups out;
        for (const auto& task : it) {
            Thread thread;
            std::ifstream comm(task.path() / "comm");
            std::getline(comm, thread.name);
            const auto wakeups = voluntarySwitchesOf(task.path() / "status");
            // A thread that ended between the listing and the read.
            if (wakeups) {
                thread.wakeups = *wakeups;
                out.threads_[std::stoi(task.path().filename().string())] = thread;
            }
        }
        return out;
    }

    // The wake-ups since `earlier`, of the threads that still run; a thread
    // started since counts from its start.
    long long since(const ThreadWakeups& earlier) const {
        long long total = 0;
        for (const auto& [id, thread] : threads_) {
            total += thread.wakeups - earlier.wakeupsOf(id);
        }
        return total;
    }

    // The wake-ups of one thread since `earlier` (the process's first thread has its id).
    long long since(const ThreadWakeups& earlier, pid_t thread) const {
        return wakeupsOf(thread) - earlier.wakeupsOf(thread);
    }

    // Which threads woke since `earlier` and how often, as "name (id): n" lines.
    std::string describeSince(const ThreadWakeups& earlier) const {
        std::string out;
        for (const auto& [id, thread] : threads_) {
            const long long woke = thread.wakeups - earlier.wakeupsOf(id);
            if (woke > 0) {
                out += thread.name + " (" + std::to_string(id) + "): " + std::to_string(woke) + "\n";
            }
        }
        return out.empty() ? "no thread woke\n" : out;
    }

private:
    long long wakeupsOf(pid_t id) const {
        const auto it = threads_.find(id);
        return it != threads_.end() ? it->second.wakeups : 0;
    }

    std::map<pid_t, Thread> threads_;
};

// The wake-ups of a program left alone over ten seconds, counted once it
// has settled: once two spans of two seconds in a row each saw at most a
// hundred (its start-up work done, however long a busy machine made that
// take), or after half a minute of waiting for such spans, when it never
// settles. `wait(ms)` lets the time pass, reading what the program writes
// meanwhile. None once the program is gone.
struct IdleSpan {
    ThreadWakeups before;
    ThreadWakeups after;

    long long wakeups() const { return after.since(before); }
    std::string describe() const { return after.describeSince(before); }
};

template <class Wait> std::optional<IdleSpan> idleSpanOf(pid_t pid, Wait wait) {
    constexpr long long kQuietSpan = 100;
    auto last = ThreadWakeups::of(pid);
    for (int span = 0, quietInARow = 0; span < 15 && quietInARow < 2 && last; ++span) {
        wait(2000);
        auto now = ThreadWakeups::of(pid);
        if (!now) {
            return std::nullopt;
        }
        quietInARow = now->since(*last) <= kQuietSpan ? quietInARow + 1 : 0;
        last = std::move(now);
    }
    if (!last) {
        return std::nullopt;
    }
    wait(10000);
    auto after = ThreadWakeups::of(pid);
    if (!after) {
        return std::nullopt;
    }
    return IdleSpan{std::move(*last), std::move(*after)};
}

} // namespace tavrin::testing
