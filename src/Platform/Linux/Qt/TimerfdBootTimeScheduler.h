#pragma once

#include "Platform/BootTimeScheduler.h"
#include "Platform/Logger.h"

#include <QObject>
#include <functional>
#include <map>
#include <memory>

class QSocketNotifier;
class QTimer;

namespace platform {

// Boot-time jobs on the Qt event loop of the main thread: one timerfd on
// CLOCK_BOOTTIME, armed at an absolute time for the earliest job and watched
// by a socket notifier, so that a job whose time ran out during a suspend
// runs as soon as the loop turns after the resume. Every due job runs in
// deadline order (ties in scheduling order), each from the loop.
//
// Without a timerfd (a kernel that refuses one) it logs once and falls back
// to the loop's own timers, which do not count a suspend.
//
// Construct it on the main thread after the QCoreApplication; it must
// outlive every job's owner.
class TimerfdBootTimeScheduler final : public QObject, public BootTimeScheduler {
    Q_OBJECT

public:
    explicit TimerfdBootTimeScheduler(Logger logger);
    ~TimerfdBootTimeScheduler() override;
    TimerfdBootTimeScheduler(const TimerfdBootTimeScheduler&) = delete;
    TimerfdBootTimeScheduler& operator=(const TimerfdBootTimeScheduler&) = delete;

    JobId after(double seconds, std::function<void()> work) override;
    void cancel(JobId id) override;

    // Whether the timerfd is in use (false: the fallback timers).
    bool countsSuspend() const { return fd_ >= 0; }
    std::size_t pendingCount() const { return jobs_.size(); }

    // Boot-time seconds now, as the kernel counts them.
    static double bootSeconds();

private:
    struct Job {
        double due;
        std::function<void()> work;
    };

    void rearm();
    void onReadable();
    void runDue();

    Logger logger_;
    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    // Only without a timerfd.
    std::unique_ptr<QTimer> fallback_;
    JobId nextId_ = 0;
    std::map<JobId, Job> jobs_;
};

} // namespace platform
