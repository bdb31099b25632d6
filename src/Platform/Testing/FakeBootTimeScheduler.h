#pragma once

#include "Platform/BootTimeScheduler.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <map>
#include <optional>

namespace platform::testing {

// Boot time that a test moves by hand. advance() is time awake: due jobs run
// in deadline order, each at its own time. suspend() is time asleep: nothing
// runs while it passes, and every job that ran out meanwhile runs at the
// wake-up, as the real scheduler's do when the machine resumes.
class FakeBootTimeScheduler final : public BootTimeScheduler {
public:
    JobId after(double seconds, std::function<void()> work) override {
        const double delay = std::isfinite(seconds) ? std::clamp(seconds, 0.0, kLongestDelay)
                             : seconds > 0          ? kLongestDelay
                                                    : 0.0;
        const auto id = ++nextId_;
        jobs_.emplace(id, Job{now_ + delay, std::move(work)});
        return id;
    }
    void cancel(JobId id) override { jobs_.erase(id); }

    void advance(double seconds) { runUntil(now_ + std::max(seconds, 0.0), /*eachAtItsTime=*/true); }
    void suspend(double seconds) { runUntil(now_ + std::max(seconds, 0.0), /*eachAtItsTime=*/false); }

    // Boot seconds since the fake began.
    double now() const { return now_; }
    std::size_t pendingCount() const { return jobs_.size(); }
    // Seconds until the next job is due; none when none waits.
    std::optional<double> nextDue() const {
        std::optional<double> next;
        for (const auto& [id, job] : jobs_) {
            if (!next || job.due < *next) {
                next = job.due;
            }
        }
        return next ? std::optional(*next - now_) : std::nullopt;
    }

private:
    static constexpr double kLongestDelay = 24.0 * 24 * 3600;

    struct Job {
        double due;
        std::function<void()> work;
    };

    void runUntil(double target, bool eachAtItsTime) {
        if (!eachAtItsTime) {
            now_ = target;
        }
        while (true) {
            auto next = jobs_.end();
            for (auto it = jobs_.begin(); it != jobs_.end(); ++it) {
                if (next == jobs_.end() || it->second.due < next->second.due) {
                    next = it;
                }
            }
            if (next == jobs_.end() || next->second.due > target + 1e-9) {
                break;
            }
            if (eachAtItsTime) {
                now_ = std::max(now_, next->second.due);
            }
            auto work = std::move(next->second.work);
            jobs_.erase(next);
            work();
        }
        now_ = target;
    }

    double now_ = 0;
    JobId nextId_ = 0;
    std::map<JobId, Job> jobs_;
};

} // namespace platform::testing
