/*
 * Runs callbacks after a delay counted in time since boot. jobs_ holds absolute due times, and
 * rearm() sets the one timer to the earliest of them. When it fires, runDue() runs what is due and
 * arms it again for the rest; without a timerfd, a single-shot QTimer leads to the same runDue().
 */
#include "Platform/Linux/Qt/TimerfdBootTimeScheduler.h"

#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <optional>
#include <sys/timerfd.h>
#include <unistd.h>

namespace platform {

namespace {

// Longer waits are cut here: the fallback's QTimer counts in int milliseconds.
constexpr double kLongestDelaySeconds = 24.0 * 24 * 3600;

// NaN is caught first because std::clamp would hand it back. 24 days are 2,073,600,000 ms, which
// fits an int, while 25 days would not; a job asked for in 30 days therefore runs after 24.
double clampedDelay(double seconds) {
    if (std::isnan(seconds)) {
        return 0;
    }
    return std::clamp(seconds, 0.0, kLongestDelaySeconds);
}

timespec toTimespec(double seconds) {
    timespec value{};
    value.tv_sec = static_cast<time_t>(std::floor(seconds));
    value.tv_nsec = static_cast<long>(std::lround((seconds - std::floor(seconds)) * 1e9));
    // Rounding can reach a full second, which the kernel rejects as nanoseconds: 1.9999999999
    // gives 1 s and 1000000000 ns, carried to 2 s and 0 ns.
    if (value.tv_nsec >= 1000000000L) {
        value.tv_sec += 1;
        value.tv_nsec -= 1000000000L;
    }
    return value;
}

} // namespace

double TimerfdBootTimeScheduler::bootSeconds() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

TimerfdBootTimeScheduler::TimerfdBootTimeScheduler(Logger logger) : logger_(std::move(logger)) {
    fd_ = timerfd_create(CLOCK_BOOTTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd_ < 0) {
        logger_.error("No hay temporizador de arranque (errno %d): los plazos no cuentan la suspensión",
                      static_cast<int>(errno));
        fallback_ = std::make_unique<QTimer>();
        fallback_->setSingleShot(true);
        QObject::connect(fallback_.get(), &QTimer::timeout, this, [this] { runDue(); });
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { onReadable(); });
}

TimerfdBootTimeScheduler::~TimerfdBootTimeScheduler() {
    // The notifier must stop watching the descriptor before it is closed.
    notifier_.reset();
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

BootTimeScheduler::JobId TimerfdBootTimeScheduler::after(double seconds, std::function<void()> work) {
    // Ids start at 1 and rise, so the map's order is the scheduling order.
    const auto id = ++nextId_;
    jobs_.emplace(id, Job{bootSeconds() + clampedDelay(seconds), std::move(work)});
    rearm();
    return id;
}

void TimerfdBootTimeScheduler::cancel(JobId id) {
    // An id that is unknown or has already run erases nothing and leaves the timer alone.
    if (jobs_.erase(id) > 0) {
        rearm();
    }
}

void TimerfdBootTimeScheduler::rearm() {
    std::optional<double> earliest;
    for (const auto& [id, job] : jobs_) {
        earliest = earliest ? std::min(*earliest, job.due) : job.due;
    }
    if (fd_ < 0) {
        if (!earliest) {
            fallback_->stop();
            return;
        }
        const double ms = std::max(0.0, (*earliest - bootSeconds()) * 1000.0);
        // Rounded up so the timer does not aim short of the due time: 0.3 ms becomes 1.
        fallback_->start(static_cast<int>(std::ceil(ms)));
        return;
    }
    // All zeros disarm the timer, which is what an empty table needs; the zero interval makes it
    // fire once per arming.
    itimerspec spec{};
    if (earliest) {
        // An absolute time already past fires at once; zero would disarm it.
        spec.it_value = toTimespec(std::max(*earliest, 1e-9));
        if (spec.it_value.tv_sec == 0 && spec.it_value.tv_nsec == 0) {
            spec.it_value.tv_nsec = 1;
        }
    }
    if (timerfd_settime(fd_, TFD_TIMER_ABSTIME, &spec, nullptr) != 0) {
        logger_.error("No se pudo armar el temporizador de arranque (errno %d)", static_cast<int>(errno));
    }
}

void TimerfdBootTimeScheduler::onReadable() {
    std::uint64_t expirations = 0;
    // Drains the count; EAGAIN when a re-arm since then left nothing to read.
    [[maybe_unused]] const auto got = ::read(fd_, &expirations, sizeof expirations);
    runDue();
}

void TimerfdBootTimeScheduler::runDue() {
    // Each job runs from the loop; one that schedules or cancels others
    // (its own owner re-arming, say) sees the table as it is.
    while (true) {
        // Read again on each pass, so a job that falls due while another runs is still run in this
        // call.
        const double now = bootSeconds();
        auto next = jobs_.end();
        for (auto it = jobs_.begin(); it != jobs_.end(); ++it) {
            // The strict comparison keeps the earlier id on a tie: of jobs 3 and 4, both due at
            // 50.0, job 3 runs first.
            if (next == jobs_.end() || it->second.due < next->second.due) {
                next = it;
            }
        }
        if (next == jobs_.end() || next->second.due > now) {
            break;
        }
        // Moved out and erased before the call, because the work may change jobs_; cancelling its
        // own id from inside then does nothing.
        auto work = std::move(next->second.work);
        jobs_.erase(next);
        work();
    }
    // Needed even when nothing was due, since the timer that fired does not repeat.
    rearm();
}

} // namespace platform
