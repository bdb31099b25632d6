#pragma once

#include "Platform/Published.h"
#include "Platform/RunLoop.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>

namespace platform {
class Clock;
}
class QWidget;

// The heartbeat of a view's animation. It ticks at the owner's screen rate
// (60 Hz when unknown) only while at least one subscription is alive and the
// owner widget is visible; with no subscriber, or while the owner is hidden,
// no timer runs at all, so an idle view costs nothing. Each tick calls every
// subscriber with the clock's time (monotonic seconds) and then schedules a
// repaint of the owner. Owned by its view; main thread only.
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

    // The handler runs on every tick until the subscription ends.
    [[nodiscard]] platform::Subscription subscribe(FrameHandler onFrame);

    // Monotonic seconds of the clock the frames are stamped with.
    double now() const;
    bool isTicking() const { return timer_.isScheduled(); }
    std::size_t subscriberCount() const { return handlers_.size(); }
    // Ticks per second of the owner's screen, 60 when it reports none.
    double frameRate() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reevaluate();
    void tick();

    QPointer<QWidget> owner_;
    platform::RunLoop& runLoop_;
    const platform::Clock& clock_;
    std::map<std::uint64_t, FrameHandler> handlers_;
    std::uint64_t nextHandler_ = 0;
    platform::Timer timer_;
    double tickInterval_ = 0;
};
