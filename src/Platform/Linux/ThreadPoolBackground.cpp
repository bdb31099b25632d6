/*
 * Runs queued jobs on a fixed set of threads, started in order of arrival. One mutex guards the
 * queue, the busy count and the stop flag.
 */
#include "Platform/Linux/ThreadPoolBackground.h"

#include <algorithm>

namespace platform {

ThreadPoolBackground::ThreadPoolBackground(unsigned threads) {
    if (threads == 0) {
        // hardware_concurrency() may return 0 when unknown; the clamp still gives two threads.
        threads = std::clamp(std::thread::hardware_concurrency(), 2u, 8u);
    }
    for (unsigned i = 0; i < threads; ++i) {
        workers_.emplace_back([this] { workerLoop(); });
    }
}

ThreadPoolBackground::~ThreadPoolBackground() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : workers_) {
        t.join();
    }
}

void ThreadPoolBackground::run(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
    }
    wake_.notify_one();
}

void ThreadPoolBackground::waitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
}

void ThreadPoolBackground::workerLoop() {
    while (true) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Woken with nothing queued means stopping; while jobs remain, they run first.
            if (queue_.empty()) {
                return;
            }
            job = std::move(queue_.front());
            queue_.pop_front();
            // Counted under the same lock as the pop, so waitIdle() cannot miss a job in hand.
            ++busy_;
        }
        // Runs unlocked, so a job may itself call run().
        job();
        {
            std::lock_guard lock(mutex_);
            --busy_;
            if (queue_.empty() && busy_ == 0) {
                idle_.notify_all();
            }
        }
    }
}

} // namespace platform
