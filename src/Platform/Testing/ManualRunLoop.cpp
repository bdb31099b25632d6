/*
 * Runs posted work and timers on a virtual time that moves only inside advance(). Posts go into a
 * mutex-guarded queue, while the timers, their ids and the current time have no lock and must stay
 * on one thread. advance() drains the queue, then steps from one due timer to the next and drains
 * again after each, so work posted by a timer runs before a later timer.
 */
#include "Platform/Testing/ManualRunLoop.h"

#include <algorithm>
#include <limits>

namespace platform::testing {

void ManualRunLoop::post(std::function<void()> work) {
    std::lock_guard lock(postMutex_);
    posted_.push_back(std::move(work));
}

RunLoop::TimerId ManualRunLoop::after(double seconds, std::function<void()> work) {
    const auto id = ++nextId_;
    timers_.emplace(id, TimerEntry{now_ + std::max(seconds, 0.0), 0, std::move(work)});
    return id;
}

RunLoop::TimerId ManualRunLoop::every(double seconds, std::function<void()> work) {
    const auto id = ++nextId_;
    const double interval = std::max(seconds, 1e-6);
    timers_.emplace(id, TimerEntry{now_ + interval, interval, std::move(work)});
    return id;
}

void ManualRunLoop::cancel(TimerId id) {
    timers_.erase(id);
}

std::size_t ManualRunLoop::pendingPostCount() const {
    std::lock_guard lock(postMutex_);
    return posted_.size();
}

void ManualRunLoop::runPending() {
    while (true) {
        std::function<void()> work;
        {
            std::lock_guard lock(postMutex_);
            if (posted_.empty()) {
                return;
            }
            work = std::move(posted_.front());
            posted_.pop_front();
        }
        // Runs with the mutex released, since the work may itself call post(), which takes the
        // same lock.
        work();
    }
}

void ManualRunLoop::advance(double seconds) {
    const double target = now_ + std::max(seconds, 0.0);
    runPending();
    while (true) {
        TimerId nextId = 0;
        double nextDue = std::numeric_limits<double>::infinity();
        for (const auto& [id, t] : timers_) {
            // Strict comparison over a map ordered by id: of two timers due together, the one
            // created first fires first.
            if (t.due < nextDue) {
                nextDue = t.due;
                nextId = id;
            }
        }
        // The slack absorbs rounding: three steps of 0.1 sum to slightly more than 0.3, yet
        // advance(0.3) still fires the third tick.
        if (nextId == 0 || nextDue > target + 1e-9) {
            break;
        }
        if (clock_ != nullptr) {
            clock_->advance(nextDue - now_);
        }
        now_ = std::max(now_, nextDue);
        auto& entry = timers_.at(nextId);
        std::function<void()> work;
        // The due time is moved on and the callback copied before the call, because the callback
        // may cancel its own timer and so destroy the entry.
        if (entry.interval > 0) {
            entry.due += entry.interval;
            work = entry.work;
        } else {
            work = std::move(entry.work);
            timers_.erase(nextId);
        }
        work();
        runPending();
    }
    if (clock_ != nullptr) {
        clock_->advance(target - now_);
    }
    now_ = target;
    runPending();
}

} // namespace platform::testing
