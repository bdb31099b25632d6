/*
 * Watches one window and schedules a relaunch of its animations when it is uncovered, changes
 * screen or the active workspace changes. attach first drops what was watched before, then
 * installs an event filter and signal connections; detach undoes all of it and cancels a pending
 * relaunch. The window is not owned and may disappear at any time, so window_ is tested for null
 * before it is used.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/AnimationRelaunchTrigger.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/ActiveSpaceNotifier.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QEvent>
#include <QScreen>

AnimationRelaunchTrigger::AnimationRelaunchTrigger(std::function<void()> relaunch)
    : AnimationRelaunchTrigger(std::move(relaunch), ViewTiming::runLoop()) {}

// The last argument lets the schedule ask whether the window still exists. It captures this, so
// the destructor's detach cancels the schedule first.
AnimationRelaunchTrigger::AnimationRelaunchTrigger(std::function<void()> relaunch, platform::RunLoop& runLoop)
    : schedule_(runLoop, std::move(relaunch), [this] { return !window_.isNull(); }) {}

AnimationRelaunchTrigger::~AnimationRelaunchTrigger() {
    detach();
}

void AnimationRelaunchTrigger::attach(QWindow* window) {
    if (window == nullptr && window_.isNull()) {
        // Also forget a window that went away on its own.
        detach();
        return;
    }
    // Attaching the same window again keeps a pending relaunch and the recorded exposure. A
    // destroyed window leaves window_ null, so a new window at the same address can't match.
    if (window == window_.data() && observerCount() > 0) {
        return;
    }
    detach();
    window_ = window;
    if (window == nullptr) {
        return;
    }
    // Uncovering arrives as an expose event; only the change from covered to
    // shown relaunches, never a change to hidden.
    window->installEventFilter(this);
    watchesExposure_ = true;
    // Seeds the comparison in eventFilter; a window already on screen must not count as uncovered
    // at its next expose event.
    wasExposed_ = window->isExposed();
    connections_.push_back(
        QObject::connect(window, &QWindow::screenChanged, this, [this](QScreen*) { scheduleRelaunch(); }));
    // Looked up only here: a notifier installed later is not heard until the trigger detaches and
    // attaches again.
    if (ActiveSpaceNotifier::hasShared()) {
        connections_.push_back(QObject::connect(&ActiveSpaceNotifier::shared(),
                                                &ActiveSpaceNotifier::activeSpaceChanged, this,
                                                [this] { scheduleRelaunch(); }));
    }
}

void AnimationRelaunchTrigger::detach() {
    schedule_.cancel();
    // A destroyed window has no filter left to remove, but the flag and connections below still
    // need clearing.
    if (watchesExposure_ && !window_.isNull()) {
        window_->removeEventFilter(this);
    }
    watchesExposure_ = false;
    for (const auto& connection : connections_) {
        QObject::disconnect(connection);
    }
    connections_.clear();
    window_ = nullptr;
}

std::size_t AnimationRelaunchTrigger::observerCount() const {
    // With a notifier an attached window counts 3, without one 2.
    return connections_.size() + (watchesExposure_ ? 1 : 0);
}

bool AnimationRelaunchTrigger::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_.data() && event->type() == QEvent::Expose) {
        const bool exposed = window_->isExposed();
        const bool uncovered = exposed && !wasExposed_;
        // Updated on each expose event, hidden ones included: shown, covered, shown relaunches
        // once, at the last step.
        wasExposed_ = exposed;
        if (uncovered) {
            scheduleRelaunch();
        }
    }
    // The event is only observed; the base class returns false, so the window still handles it.
    return QObject::eventFilter(watched, event);
}
