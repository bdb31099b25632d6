#include "Platform/Linux/Qt/QtPointerMonitor.h"

#include "Platform/Linux/Qt/QtScreenCoordinates.h"
#include "Platform/Linux/Qt/XInput2RawEvents.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QSinglePointEvent>
#include <QTimer>
#include <cmath>

namespace platform {

QtPointerMonitor::QtPointerMonitor(Logger logger, double pollInterval)
    : logger_(std::move(logger)), pollInterval_(pollInterval) {}

QtPointerMonitor::~QtPointerMonitor() {
    stop();
}

std::optional<Point> QtPointerMonitor::location() const {
    if (qGuiApp == nullptr) {
        return std::nullopt;
    }
    return QtScreenCoordinates::toSystem(QPointF(QCursor::pos()));
}

Subscription QtPointerMonitor::monitorMoves(std::function<void(Point)> handler) {
    return moves_.subscribe(std::move(handler));
}

bool QtPointerMonitor::start() {
    if (source_ != Source::none) {
        return true;
    }
    last_.reset();
    if (startRawMotion()) {
        source_ = Source::rawMotion;
        followOwnWindows(true);
        return true;
    }
    if (!loggedFallback_) {
        loggedFallback_ = true;
        logger_.info("Sin XInput 2: se consulta la posición del puntero cada %.0f ms",
                     pollInterval_ * 1000.0);
    }
    startPolling();
    return true;
}

void QtPointerMonitor::stop() {
    followOwnWindows(false);
    stopRawMotion();
    if (pollTimer_ != nullptr) {
        // Stopping may be asked from inside a delivery this timer started.
        pollTimer_->stop();
        pollTimer_->deleteLater();
        pollTimer_ = nullptr;
    }
    source_ = Source::none;
}

bool QtPointerMonitor::startRawMotion() {
    rawMotion_ = XInput2RawEvents::open(
        XInput2RawEvents::Kind::motion,
        // A fast mouse sends hundreds of raw events a second: one position per burst.
        [this](const std::vector<std::uint32_t>&) { sample(); },
        [this] {
            // The X server went away under us; keep following the pointer the slow way.
            logger_.error("La conexión XInput 2 se cerró; se pasa a consultar el puntero");
            followOwnWindows(false);
            stopRawMotion();
            startPolling();
        });
    return rawMotion_ != nullptr;
}

void QtPointerMonitor::stopRawMotion() {
    rawMotion_.reset();
}

void QtPointerMonitor::startPolling() {
    pollTimer_ = new QTimer(this);
    pollTimer_->setInterval(static_cast<int>(std::lround(pollInterval_ * 1000.0)));
    connect(pollTimer_, &QTimer::timeout, this, [this] { sample(); });
    pollTimer_->start();
    source_ = Source::polling;
}

void QtPointerMonitor::followOwnWindows(bool follow) {
    if (follow == followsOwnWindows_ || qGuiApp == nullptr) {
        return;
    }
    followsOwnWindows_ = follow;
    if (follow) {
        qGuiApp->installEventFilter(this);
    } else {
        qGuiApp->removeEventFilter(this);
    }
}

bool QtPointerMonitor::eventFilter(QObject* watched, QEvent* event) {
    // Only what the server says of the pointer over a window of ours: a warp
    // crosses into or out of it, or moves over it, without raw motion.
    if (watched->isWindowType()) {
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::MouseMove:
            // These carry where the pointer is: no need to ask the server.
            if (const auto* pointer = dynamic_cast<const QSinglePointEvent*>(event)) {
                report(pointer->globalPosition().toPoint());
            } else {
                sample();
            }
            break;
        case QEvent::Leave:
        case QEvent::DragLeave:
            sample();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void QtPointerMonitor::sample() {
    report(QCursor::pos());
}

void QtPointerMonitor::report(QPoint position) {
    if (last_ && *last_ == position) {
        return;
    }
    last_ = position;
    moves_.send(QtScreenCoordinates::toSystem(QPointF(position)));
}

} // namespace platform
