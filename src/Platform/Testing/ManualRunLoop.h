#pragma once

#include "Platform/Clock.h"
#include "Platform/RunLoop.h"

#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace platform::testing {

// A settable clock. Both readings move together when advanced.
class FakeClock final : public Clock {
public:
    explicit FakeClock(double now = 788918400.0 /* 2026-01-01 UTC */) : now_(now) {}
    double now() const override { return now_; }
    double monotonic() const override { return monotonic_; }
    void setNow(double secondsSince2001) { now_ = secondsSince2001; }
    void advance(double seconds) {
        now_ += seconds;
        monotonic_ += seconds;
    }

private:
    double now_;
    double monotonic_ = 1000.0;
};

// A run loop with virtual time: nothing runs until the test says so.
// post() may be called from any thread; everything runs on the test's thread.
class ManualRunLoop final : public RunLoop {
public:
    explicit ManualRunLoop(FakeClock* clock = nullptr)
        : clock_(clock), mainThread_(std::this_thread::get_id()) {}

    void post(std::function<void()> work) override;
    TimerId after(double seconds, std::function<void()> work) override;
    TimerId every(double seconds, std::function<void()> work) override;
    void cancel(TimerId id) override;
    bool isMainThread() const override { return std::this_thread::get_id() == mainThread_; }

    // Runs posted work (and work it posts) until none is left.
    void runPending();
    // Moves virtual time forward, firing due timers in order, each at its own time.
    void advance(double seconds);
    double elapsed() const { return now_; }
    std::size_t pendingTimerCount() const { return timers_.size(); }
    std::size_t pendingPostCount() const;

private:
    struct TimerEntry {
        double due;
        double interval; // 0 for one-shot
        std::function<void()> work;
    };

    FakeClock* clock_;
    std::thread::id mainThread_;
    double now_ = 0;
    TimerId nextId_ = 0;
    std::map<TimerId, TimerEntry> timers_;
    mutable std::mutex postMutex_;
    std::deque<std::function<void()>> posted_;
};

} // namespace platform::testing
