#pragma once

#include "App/X11/ThreadWakeups.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <sys/types.h>
#include <vector>

// What a process (and the processes it started) has used so far, read from
// /proc without touching it: no signal, no socket, so reading it wakes
// nothing of the program measured.
namespace tavrin::bench {

using Clock = std::chrono::steady_clock;

struct ThreadUsage {
    pid_t process = 0;
    std::string name;
    long long ticks = 0;
    long long wakeups = 0;
};

class UsageReading final {
public:
    // One tick is 1/CLK_TCK s: 10 ms here.
    static constexpr double kTicksPerSecond = 100;

    // Process `pid` now, and with `children` every process below it; none
    // once `pid` is gone.
    static std::optional<UsageReading> of(pid_t pid, bool children = true) {
        UsageReading usage;
        usage.at_ = Clock::now();
        std::vector<pid_t> pending{pid};
        while (!pending.empty()) {
            const pid_t process = pending.back();
            pending.pop_back();
            if (!usage.add(process) && process == pid) {
                return std::nullopt;
            }
            if (children) {
                for (const pid_t child : childrenOf(process)) {
                    pending.push_back(child);
                }
            }
        }
        return usage;
    }

    Clock::time_point at() const { return at_; }
    // Of every process, its ended threads included.
    long long ticks() const { return ticks_; }
    // Of the threads that run now, in nanoseconds: finer than ticks, for short spans.
    long long runNanos() const { return runNanos_; }
    const std::map<pid_t, ThreadUsage>& threads() const { return threads_; }
    long long wakeups() const {
        long long total = 0;
        for (const auto& [id, thread] : threads_) {
            total += thread.wakeups;
        }
        return total;
    }
    // The wake-ups of one thread; 0 for one not seen.
    long long wakeupsOf(pid_t thread) const {
        const auto it = threads_.find(thread);
        return it != threads_.end() ? it->second.wakeups : 0;
    }
    long long ticksOf(pid_t thread) const {
        const auto it = threads_.find(thread);
        return it != threads_.end() ? it->second.ticks : 0;
    }
    // The names of the processes seen, once each, in pid order.
    std::string processNames() const {
        std::string names;
        for (const auto& [id, name] : processes_) {
            names += (names.empty() ? "" : "+") + name;
        }
        return names;
    }

    static std::vector<pid_t> childrenOf(pid_t pid) {
        std::vector<pid_t> children;
        std::error_code error;
        const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
        for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
            std::ifstream file(task.path() / "children");
            for (pid_t child = 0; file >> child;) {
                children.push_back(child);
            }
        }
        return children;
    }
    // The first process below `pid` whose name is `name`; none yet.
    static std::optional<pid_t> childNamed(pid_t pid, const std::string& name) {
        for (const pid_t child : childrenOf(pid)) {
            if (commOf("/proc/" + std::to_string(child)) == name) {
                return child;
            }
            if (const auto deeper = childNamed(child, name)) {
                return deeper;
            }
        }
        return std::nullopt;
    }

private:
    static std::string commOf(const std::filesystem::path& folder) {
        std::ifstream file(folder / "comm");
        std::string name;
        std::getline(file, name);
        return name;
    }
    // utime + stime of a stat line; none for a line that does not parse.
    static std::optional<long long> statTicks(const std::filesystem::path& stat) {
        std::ifstream file(stat);
        std::string line;
        if (!std::getline(file, line) || line.rfind(')') == std::string::npos) {
            return std::nullopt;
        }
        // The name in brackets may hold spaces; the fields after it do not.
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        std::string field;
        long long ticks = 0;
        for (int index = 3; index <= 15 && fields >> field; ++index) {
            if (index == 14 || index == 15) {
                ticks += std::stoll(field);
            }
        }
        return ticks;
    }

    bool add(pid_t pid) {
        const std::filesystem::path folder = "/proc/" + std::to_string(pid);
        const auto total = statTicks(folder / "stat");
        if (!total) {
            return false;
        }
        ticks_ += *total;
        processes_[pid] = commOf(folder);
        std::error_code error;
        for (const auto& task : std::filesystem::directory_iterator(folder / "task", error)) {
            ThreadUsage thread;
            thread.process = pid;
            thread.name = commOf(task.path());
            thread.ticks = statTicks(task.path() / "stat").value_or(0);
            const auto wakeups = tavrin::testing::voluntarySwitchesOf(task.path() / "status");
            std::ifstream schedstat(task.path() / "schedstat");
            long long nanos = 0;
            schedstat >> nanos;
            // A thread that ended between the listing and the read.
            if (wakeups) {
                thread.wakeups = *wakeups;
                runNanos_ += nanos;
                threads_[std::stoi(task.path().filename().string())] = thread;
            }
        }
        return true;
    }

    Clock::time_point at_;
    long long ticks_ = 0;
    long long runNanos_ = 0;
    std::map<pid_t, ThreadUsage> threads_;
    std::map<pid_t, std::string> processes_;
};

// What a process used between two readings.
struct UsageSpan {
    UsageReading before;
    UsageReading after;

    double seconds() const { return std::chrono::duration<double>(after.at() - before.at()).count(); }
    long long ticks() const { return std::max(0LL, after.ticks() - before.ticks()); }
    double ticksPer(double spanSeconds) const {
        return static_cast<double>(ticks()) * spanSeconds / seconds();
    }
    // A share of one core, in percent.
    double percent() const {
        return 100.0 * static_cast<double>(ticks()) / UsageReading::kTicksPerSecond / seconds();
    }
    // Threads started since count from their start.
    long long wakeups() const {
        long long total = 0;
        for (const auto& [id, thread] : after.threads()) {
            total += thread.wakeups - before.wakeupsOf(id);
        }
        return total;
    }
    double wakeupsPerSecond() const { return static_cast<double>(wakeups()) / seconds(); }
    double wakeupsPerSecondOf(pid_t thread) const {
        return static_cast<double>(after.wakeupsOf(thread) - before.wakeupsOf(thread)) / seconds();
    }
    // "name (id): n/s, t ticks" for each thread that woke, busiest first.
    std::vector<std::string> threadLines() const {
        struct Line {
            long long wakeups;
            std::string text;
        };
        std::vector<Line> lines;
        for (const auto& [id, thread] : after.threads()) {
            const long long woke = thread.wakeups - before.wakeupsOf(id);
            const long long ticks = thread.ticks - before.ticksOf(id);
            if (woke > 0 || ticks > 0) {
                char text[200];
                std::snprintf(text, sizeof text, "%-18s %7d %s%6.2f wake-ups/s %5lld ticks",
                              thread.name.c_str(), static_cast<int>(id),
                              id == thread.process ? "(main) " : "       ",
                              static_cast<double>(woke) / seconds(), ticks);
                lines.push_back({woke, text});
            }
        }
        std::sort(lines.begin(), lines.end(),
                  [](const Line& a, const Line& b) { return a.wakeups > b.wakeups; });
        std::vector<std::string> out;
        for (auto& line : lines) {
            out.push_back(std::move(line.text));
        }
        return out;
    }
};

} // namespace tavrin::bench
