#pragma once

#include <cstdint>
#include <functional>
#include <memory>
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
    // As every(), for a tick that may come a little late, so that the system
    // can wake for it together with others (a poll of something that changes
    // at the user's pace). By default the same as every().
    virtual TimerId everyCoarse(double seconds, std::function<void()> work) {
        return every(seconds, std::move(work));
    }
    // Cancelling an id that already fired or is unknown is harmless.
    virtual void cancel(TimerId id) = 0;
    virtual bool isMainThread() const = 0;
};

// Owner of one scheduled step: the step is cancelled when the owner goes away,
// so delayed work never outlives what it belongs to. A one-shot timer reads as
// no longer scheduled from the moment it fires (its own work included), so an
// owner may schedule it anew from anywhere without first forgetting it.
class Timer final {
public:
    Timer() = default;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    Timer(Timer&& other) noexcept
        : loop_(std::exchange(other.loop_, nullptr)), id_(other.id_), fired_(std::move(other.fired_)) {}
    Timer& operator=(Timer&& other) noexcept {
        if (this != &other) {
            cancel();
            loop_ = std::exchange(other.loop_, nullptr);
            id_ = other.id_;
            fired_ = std::move(other.fired_);
        }
        return *this;
    }
    ~Timer() { cancel(); }

    void cancel() {
        if (isScheduled()) {
            loop_->cancel(id_);
        }
        loop_ = nullptr;
        fired_.reset();
    }
    bool isScheduled() const { return loop_ != nullptr && !(fired_ && *fired_); }

    static Timer after(RunLoop& loop, double seconds, std::function<void()> work) {
        // The flag is shared with the work rather than kept in the Timer, so
        // moving the Timer while it waits loses nothing.
        auto fired = std::make_shared<bool>(false);
        Timer timer(loop, loop.after(seconds, [fired, work = std::move(work)] {
            *fired = true;
            work();
        }));
        timer.fired_ = std::move(fired);
        return timer;
    }
    static Timer every(RunLoop& loop, double seconds, std::function<void()> work) {
        return Timer(loop, loop.every(seconds, std::move(work)));
    }
    static Timer everyCoarse(RunLoop& loop, double seconds, std::function<void()> work) {
        return Timer(loop, loop.everyCoarse(seconds, std::move(work)));
    }

private:
    Timer(RunLoop& loop, RunLoop::TimerId id) : loop_(&loop), id_(id) {}

    RunLoop* loop_ = nullptr;
    RunLoop::TimerId id_ = 0;
    // Set as a one-shot fires; none for a repeating timer.
    std::shared_ptr<bool> fired_;
};

} // namespace platform
