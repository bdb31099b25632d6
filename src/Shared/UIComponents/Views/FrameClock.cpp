/*
 * Turns three inputs, the subscribers, the owner's visibility and its screen, into one repeating
 * timer. A new or ended subscription, a screen change and the owner coming into view all lead to
 * reevaluate(), which starts, retimes or cancels that timer; going out of view cancels it
 * directly. The timer runs tick(), which hands one timestamp to the handlers and then repaints.
 */
#include "Shared/UIComponents/Views/FrameClock.h"

#include "Platform/Clock.h"
#include "Shared/UIComponents/FrameTiming.h"
#include "Shared/UIComponents/Views/ViewExposure.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <vector>

FrameClock::FrameClock(QWidget* owner) : FrameClock(owner, ViewTiming::runLoop(), ViewTiming::clock()) {}

FrameClock::FrameClock(QWidget* owner, platform::RunLoop& runLoop, const platform::Clock& clock)
    : QObject(nullptr), owner_(owner), runLoop_(runLoop), clock_(clock) {
    if (owner != nullptr) {
        owner->installEventFilter(this);
        exposure_ = std::make_unique<ViewExposure>(owner, [this](bool seen) {
            if (seen) {
                reevaluate();
            } else {
                // Nothing to see: stop at once, whatever the subscribers want.
                timer_.cancel();
            }
        });
    }
}

FrameClock::~FrameClock() {
    timer_.cancel();
    if (!owner_.isNull()) {
        owner_->removeEventFilter(this);
    }
}

platform::Subscription FrameClock::subscribe(FrameHandler onFrame, double maxRate) {
    // Ids only grow and are not reused, so the map runs handlers in the order they subscribed, and
    // an id held by tick() cannot come to mean a later handler.
    const auto id = ++nextHandler_;
    handlers_.emplace(id, Handler{std::move(onFrame), maxRate});
    reevaluate();
    // The subscription may outlive the clock (members end in any order), so
    // it reaches back only through a guarded pointer.
    return platform::Subscription([self = QPointer<FrameClock>(this), id] {
        if (!self.isNull()) {
            self->handlers_.erase(id);
            self->reevaluate();
        }
    });
}

double FrameClock::now() const {
    return clock_.monotonic();
}

double FrameClock::frameRate() const {
    if (!owner_.isNull()) {
        if (const auto* screen = owner_->screen()) {
            const double rate = screen->refreshRate();
            if (rate > 0) {
                return rate;
            }
        }
    }
    return FrameTiming::kDefaultFrameRate;
}

double FrameClock::tickRate() const {
    const double screenRate = frameRate();
    double wanted = 0;
    for (const auto& entry : handlers_) {
        const double rate = entry.second.maxRate;
        // Zero, negative and NaN rates all mean the screen's rate. At 60 Hz, requests for 10 and
        // 30 give 30; one more with 0 gives 60.
        if (!(rate > 0) || rate >= screenRate) {
            return screenRate;
        }
        wanted = std::max(wanted, rate);
    }
    return wanted > 0 ? wanted : screenRate;
}

bool FrameClock::eventFilter(QObject* watched, QEvent* event) {
    if (watched == owner_.data() && event->type() == QEvent::ScreenChangeInternal) {
        reevaluate();
    }
    return QObject::eventFilter(watched, event);
}

void FrameClock::reevaluate() {
    const bool seen = exposure_ != nullptr && exposure_->isSeen();
    if (!FrameTiming::shouldTick(handlers_.size(), seen)) {
        timer_.cancel();
        return;
    }
    const double interval = FrameTiming::frameInterval(tickRate());
    // Rescheduling would begin the interval afresh, so a change that leaves the rate alone must
    // not disturb a running timer.
    if (timer_.isScheduled() && interval == tickInterval_) {
        return;
    }
    tickInterval_ = interval;
    timer_ = platform::Timer::every(runLoop_, interval, [this] { tick(); });
}

void FrameClock::tick() {
    const double time = now();
    // A handler may end its own or another subscription while we walk.
    std::vector<std::uint64_t> ids;
    ids.reserve(handlers_.size());
    for (const auto& entry : handlers_) {
        ids.push_back(entry.first);
    }
    for (const auto id : ids) {
        // Looked up again by id: a handler ended earlier in this tick is skipped, and one added
        // during it waits for the next.
        const auto found = handlers_.find(id);
        if (found != handlers_.end()) {
            // Copied, because a handler ending its own subscription erases the map entry and would
            // destroy the function while it runs.
            auto handler = found->second.onFrame;
            handler(time);
        }
    }
    if (repaint_) {
        const auto repaint = repaint_;
        repaint();
    } else if (!owner_.isNull()) {
        owner_->update();
    }
}
