#pragma once

#include "Shared/UIComponents/DesignSystem/Components/RelaunchSchedule.h"

#include <QObject>
#include <QPointer>
#include <QWindow>
#include <functional>
#include <vector>

namespace platform {
class RunLoop;
}

// Watches the window of an animated view and asks its owner to relaunch its
// animations when the window is uncovered, moves to another screen, or the
// active workspace changes: at once and again 0.9 s after the last event of a
// burst. Holds the window weakly. Each owning view attaches it to its window
// whenever it is shown and attaches it to nothing when hidden. Main thread only.
class AnimationRelaunchTrigger final : public QObject {
    Q_OBJECT

public:
    // Uses ViewTiming's run loop unless given another.
    explicit AnimationRelaunchTrigger(std::function<void()> relaunch);
    AnimationRelaunchTrigger(std::function<void()> relaunch, platform::RunLoop& runLoop);
    ~AnimationRelaunchTrigger() override;

    // Attaching again to the watched window registers nothing new; another
    // window first drops the old observers; nullptr detaches.
    void attach(QWindow* window);
    // Drops the late relaunch, every observer and the window.
    void detach();

    QWindow* window() const { return window_.data(); }
    // Observers registered for the current window: its exposure, its screen
    // and (when the application has a notifier) workspace changes.
    std::size_t observerCount() const;
    bool hasPendingRelaunch() const { return schedule_.hasPendingRelaunch(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scheduleRelaunch() { schedule_.trigger(); }

    QPointer<QWindow> window_;
    bool watchesExposure_ = false;
    bool wasExposed_ = false;
    std::vector<QMetaObject::Connection> connections_;
    RelaunchSchedule schedule_;
};
