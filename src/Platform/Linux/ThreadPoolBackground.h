#pragma once

#include "Platform/Background.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// A fixed pool of worker threads. The destructor lets queued work finish.
class ThreadPoolBackground final : public Background {
public:
    explicit ThreadPoolBackground(unsigned threads = 0);
    ~ThreadPoolBackground() override;

    void run(std::function<void()> work) override;
    // Blocks until every queued and running job has finished.
    void waitIdle();

private:
    void workerLoop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    std::vector<std::thread> workers_;
    unsigned busy_ = 0;
    bool stopping_ = false;
};

} // namespace platform
