#pragma once

#include "Platform/Background.h"

#include <deque>
#include <mutex>

namespace platform::testing {

// Background work under the test's control: queued until runNext()/runAll(),
// or run at once on the caller's thread when immediate.
class FakeBackground final : public Background {
public:
    explicit FakeBackground(bool immediate = false) : immediate_(immediate) {}

    void run(std::function<void()> work) override {
        if (immediate_) {
            work();
            return;
        }
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
    }
    bool runNext() {
        std::function<void()> job;
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty()) {
                return false;
            }
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        job();
        return true;
    }
    // Runs queued jobs, and jobs they queue, until none is left.
    void runAll() {
        while (runNext()) {
        }
    }
    std::size_t pending() const {
        std::lock_guard lock(mutex_);
        return queue_.size();
    }

private:
    bool immediate_;
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
};

} // namespace platform::testing
