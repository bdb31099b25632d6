#pragma once

#include <cstdint>
#include <functional>
#include <utility>

namespace platform {

// The main run loop. post() may be called from any thread and runs the work
// on the main thread; timers are scheduled and cancelled on the main thread.
// Work posted or scheduled is owned by the loop until it runs or is cancelled.
class RunLoop {
public:
    using TimerId = std::uint64_t;

    virtual ~RunLoop() = default;

    virtual void post(std::function<void()> work) = 0;
    // Runs `work` once after `seconds`; returns an id for cancel().
    virtual TimerId after(double seconds, std::function<void()> work) = 0;
    // Runs `work` every `seconds` until cancelled.
    virtual TimerId every(double seconds, std::function<void()> work) = 0;
    // Cancelling an id that already fired or is unknown is harmless.
    virtual void cancel(TimerId id) = 0;
    virtual bool isMainThread() const = 0;
};

// Owner of one scheduled step: the step is cancelled when the owner goes away,
// so delayed work never outlives what it belongs to.
class Timer final {
public:
    Timer() = default;
    Timer(RunLoop& loop, RunLoop::TimerId id) : loop_(&loop), id_(id) {}
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    Timer(Timer&& other) noexcept : loop_(std::exchange(other.loop_, nullptr)), id_(other.id_) {}
    Timer& operator=(Timer&& other) noexcept {
        if (this != &other) {
            cancel();
            loop_ = std::exchange(other.loop_, nullptr);
            id_ = other.id_;
        }
        return *this;
    }
    ~Timer() { cancel(); }

    void cancel() {
        if (loop_ != nullptr) {
            loop_->cancel(id_);
            loop_ = nullptr;
        }
    }
    bool isScheduled() const { return loop_ != nullptr; }

    static Timer after(RunLoop& loop, double seconds, std::function<void()> work) {
        return Timer(loop, loop.after(seconds, std::move(work)));
    }
    static Timer every(RunLoop& loop, double seconds, std::function<void()> work) {
        return Timer(loop, loop.every(seconds, std::move(work)));
    }

private:
    RunLoop* loop_ = nullptr;
    RunLoop::TimerId id_ = 0;
};

} // namespace platform
