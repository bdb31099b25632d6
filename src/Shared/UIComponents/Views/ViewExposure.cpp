#include "Shared/UIComponents/Views/ViewExposure.h"

#include "Platform/WindowCoverage.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

platform::WindowCoverage* installedCoverage = nullptr;

} // namespace

ViewExposure::ViewExposure(QWidget* view, std::function<void(bool seen)> onChange)
    : QObject(nullptr), view_(view), onChange_(std::move(onChange)) {
    if (view != nullptr) {
        view->installEventFilter(this);
    }
    follow();
    seen_ = computeSeen();
}

ViewExposure::~ViewExposure() {
    coverageWatch_.cancel();
    if (!view_.isNull()) {
        view_->removeEventFilter(this);
    }
    if (!window_.isNull()) {
        window_->removeEventFilter(this);
    }
}

Installation ViewExposure::installCoverage(platform::WindowCoverage& coverage) {
    installedCoverage = &coverage;
    return Installation([&coverage] {
        if (installedCoverage == &coverage) {
            installedCoverage = nullptr;
        }
    });
}

// The window that shows the view changes when the view moves to another
// top-level or its native window is made or thrown away: follow the current one.
void ViewExposure::follow() {
    QWindow* window = view_.isNull() ? nullptr : view_->window()->windowHandle();
    if (window == window_.data()) {
        return;
    }
    if (!window_.isNull()) {
        window_->removeEventFilter(this);
    }
    coverageWatch_.cancel();
    covered_ = false;
    unexposed_ = false;
    window_ = window;
    if (window == nullptr) {
        return;
    }
    window->installEventFilter(this);
    if (installedCoverage != nullptr) {
        // Only a window the server knows has an id; asking for one makes none.
        coverageWatch_ =
            installedCoverage->watch(static_cast<std::uint64_t>(window->winId()), [this](bool covered) {
                covered_ = covered;
                recompute();
            });
    }
}

bool ViewExposure::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        if (watched == view_.data()) {
            // A window being shown is about to be exposed: count it seen
            // until the desktop says otherwise (it is minimised, say). What
            // the window said before it was shown says nothing any more.
            unexposed_ = false;
            ++exposeEpoch_;
            follow();
            recompute();
        }
        break;
    case QEvent::Hide:
    case QEvent::ParentChange:
    case QEvent::WinIdChange:
        if (watched == view_.data()) {
            follow();
            recompute();
        }
        break;
    case QEvent::Expose:
        // The window takes in its new exposure after its filters have run.
        if (watched == window_.data()) {
            recomputeLater();
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void ViewExposure::recomputeLater() {
    if (recomputePending_ && pendingEpoch_ == exposeEpoch_) {
        return;
    }
    recomputePending_ = true;
    pendingEpoch_ = exposeEpoch_;
    QMetaObject::invokeMethod(
        this,
        [this, epoch = exposeEpoch_] {
            if (epoch != exposeEpoch_) {
                return;
            }
            recomputePending_ = false;
            unexposed_ = !window_.isNull() && !window_->isExposed();
            recompute();
        },
        Qt::QueuedConnection);
}

bool ViewExposure::computeSeen() const {
    return view_ != nullptr && view_->isVisible() && !unexposed_ && !covered_;
}

void ViewExposure::recompute() {
    const bool seen = computeSeen();
    if (seen == seen_) {
        return;
    }
    seen_ = seen;
    if (onChange_) {
        const auto handler = onChange_;
        handler(seen);
    }
}
