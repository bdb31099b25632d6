#pragma once

#include "Platform/Published.h"
#include "Platform/RunLoop.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>

namespace platform {
class Clock;
}
class QWidget;
class ViewExposure;

// The heartbeat of a view's animation. It ticks at the owner's screen rate
// (60 Hz when unknown), or slower when every subscriber asks for less, only
// while at least one subscription is alive and someone can see the owner
// (ViewExposure); with no subscriber, or while the owner is hidden, its
// window minimised or covered, no timer runs at all, so an idle view costs
// nothing. Each tick calls every
// subscriber with the clock's time (monotonic seconds) and then schedules a
// repaint of the owner (or of the part it names). Owned by its view; main
// thread only.
class FrameClock final : public QObject {
    Q_OBJECT

public:
    using FrameHandler = std::function<void(double now)>;

    // Uses ViewTiming's run loop and clock unless given others.
    explicit FrameClock(QWidget* owner);
    FrameClock(QWidget* owner, platform::RunLoop& runLoop, const platform::Clock& clock);
    ~FrameClock() override;

    FrameClock(const FrameClock&) = delete;
    FrameClock& operator=(const FrameClock&) = delete;

    // The handler runs on every tick until the subscription ends. A
    // subscriber content with `maxRate` frames a second (0: the screen's
    // rate) lets the clock tick that slowly while no other wants more.
    [[nodiscard]] platform::Subscription subscribe(FrameHandler onFrame, double maxRate = 0);

    // What each tick repaints once the subscribers have run: the whole owner,
    // unless the owner says which part its frames change (the end of an arc,
    // a dot), or that its subscribers repaint what they move themselves, so
    // that a frame repaints no more than what moved.
    void setRepaint(std::function<void()> repaint) { repaint_ = std::move(repaint); }

    // Monotonic seconds of the clock the frames are stamped with.
    double now() const;
    bool isTicking() const { return timer_.isScheduled(); }
    std::size_t subscriberCount() const { return handlers_.size(); }
    // Ticks per second of the owner's screen, 60 when it reports none.
    double frameRate() const;
    // Ticks per second the subscribers ask for, at most the screen's.
    double tickRate() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reevaluate();
    void tick();

    QPointer<QWidget> owner_;
    std::unique_ptr<ViewExposure> exposure_;
    platform::RunLoop& runLoop_;
    const platform::Clock& clock_;
    struct Handler {
        FrameHandler onFrame;
        double maxRate = 0;
    };

    std::map<std::uint64_t, Handler> handlers_;
    std::uint64_t nextHandler_ = 0;
    std::function<void()> repaint_;
    platform::Timer timer_;
    double tickInterval_ = 0;
};
