/*
 * Runs closures on the Qt event loop of the thread this object lives in, either queued once or
 * driven by a QTimer. Each timer is held in timers_ under its id until it fires for the only time
 * or is cancelled.
 */
#include "Platform/Linux/Qt/QtRunLoop.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <cmath>

namespace platform {

QtRunLoop::QtRunLoop() = default;
QtRunLoop::~QtRunLoop() = default;

void QtRunLoop::post(std::function<void()> work) {
    QMetaObject::invokeMethod(
        this, [work = std::move(work)] { work(); }, Qt::QueuedConnection);
}

RunLoop::TimerId QtRunLoop::after(double seconds, std::function<void()> work) {
    return schedule(seconds, false, std::move(work));
}

RunLoop::TimerId QtRunLoop::every(double seconds, std::function<void()> work) {
    return schedule(seconds, true, std::move(work));
}

RunLoop::TimerId QtRunLoop::everyCoarse(double seconds, std::function<void()> work) {
    return schedule(seconds, true, std::move(work), /*coarse=*/true);
}

RunLoop::TimerId QtRunLoop::schedule(double seconds, bool repeating, std::function<void()> work,
                                     bool coarse) {
    const auto id = ++nextId_;
    auto timer = std::make_unique<QTimer>();
    timer->setSingleShot(!repeating);
    timer->setTimerType(coarse || seconds >= 2.0 ? Qt::CoarseTimer : Qt::PreciseTimer);
    // Negative delays become 0; infinite and NaN ones become 2.0e9 ms, about 23 days, which still
    // fits the int that QTimer takes.
    const double ms = std::isfinite(seconds) ? std::clamp(seconds * 1000.0, 0.0, 2.0e9) : 2.0e9;
    timer->setInterval(static_cast<int>(std::lround(ms)));
    QObject::connect(timer.get(), &QTimer::timeout, this, [this, id, repeating, work = std::move(work)] {
        if (!repeating) {
            // Keep the closure alive while it runs; the timer goes afterwards.
            auto node = timers_.extract(id);
            work();
            if (!node.empty()) {
                node.mapped().release()->deleteLater();
            }
            return;
        }
        work();
    });
    timer->start();
    timers_.emplace(id, std::move(timer));
    return id;
}

void QtRunLoop::cancel(TimerId id) {
    auto node = timers_.extract(id);
    if (!node.empty()) {
        node.mapped()->stop();
        // A repeating closure may cancel itself; deleting the timer at once would destroy that
        // closure while it runs. Unknown or finished ids are ignored.
        node.mapped().release()->deleteLater();
    }
}

bool QtRunLoop::isMainThread() const {
    return QThread::currentThread() == thread();
}

} // namespace platform
