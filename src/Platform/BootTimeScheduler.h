#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace platform {

// Delayed work measured on the boot-time clock, which keeps counting while
// the machine is suspended. The run loop's timers follow the monotonic
// clock and stand still through a suspend; a deadline the user reads as
// time on the wall (a notice that goes after a few seconds, an undo window)
// uses this instead, so that once the machine resumes, whatever ran out
// during the sleep runs at once.
//
// Main thread only: jobs are scheduled and cancelled there and run there,
// from the main loop, never inside after(). A job is owned by the scheduler
// until it runs or is cancelled; the scheduler must outlive its jobs'
// owners (use BootTimeJob to bind a job to its owner).
class BootTimeScheduler {
public:
    using JobId = std::uint64_t;

    virtual ~BootTimeScheduler() = default;

    // Runs `work` once `seconds` of boot time have passed (negative or not a
    // number counts as 0; past about 24 days counts as 24 days). Returns an id
    // for cancel(), never 0.
    virtual JobId after(double seconds, std::function<void()> work) = 0;
    // Cancelling an id that already ran or is unknown is harmless.
    virtual void cancel(JobId id) = 0;
};

// Owner of one boot-time job: the job is cancelled when the owner goes away
// or is given a new one. Reads as no longer scheduled from the moment the
// job runs (its own work included). Main thread only.
class BootTimeJob final {
public:
    BootTimeJob() = default;
    BootTimeJob(const BootTimeJob&) = delete;
    BootTimeJob& operator=(const BootTimeJob&) = delete;
    BootTimeJob(BootTimeJob&& other) noexcept
        : scheduler_(std::exchange(other.scheduler_, nullptr)), id_(other.id_), ran_(std::move(other.ran_)) {}
    BootTimeJob& operator=(BootTimeJob&& other) noexcept {
        if (this != &other) {
            cancel();
            scheduler_ = std::exchange(other.scheduler_, nullptr);
            id_ = other.id_;
            ran_ = std::move(other.ran_);
        }
        return *this;
    }
    ~BootTimeJob() { cancel(); }

    void cancel() {
        if (isScheduled()) {
            scheduler_->cancel(id_);
        }
        scheduler_ = nullptr;
        ran_.reset();
    }
    bool isScheduled() const { return scheduler_ != nullptr && !(ran_ && *ran_); }

    static BootTimeJob after(BootTimeScheduler& scheduler, double seconds, std::function<void()> work) {
        // The flag lives with the work, so moving the owner while it waits loses nothing.
        auto ran = std::make_shared<bool>(false);
        BootTimeJob job;
        job.scheduler_ = &scheduler;
        job.id_ = scheduler.after(seconds, [ran, work = std::move(work)] {
            *ran = true;
            work();
        });
        job.ran_ = std::move(ran);
        return job;
    }

private:
    BootTimeScheduler* scheduler_ = nullptr;
    BootTimeScheduler::JobId id_ = 0;
    std::shared_ptr<bool> ran_;
};

} // namespace platform
