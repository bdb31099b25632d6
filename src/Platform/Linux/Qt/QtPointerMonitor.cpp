#include "Platform/Linux/Qt/QtPointerMonitor.h"

#include "Platform/Linux/Qt/QtScreenCoordinates.h"
#include "Platform/Linux/Qt/XInput2RawEvents.h"

#include <QCursor>
#include <QGuiApplication>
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

void QtPointerMonitor::sample() {
    const QPoint position = QCursor::pos();
    if (last_ && *last_ == position) {
        return;
    }
    last_ = position;
    moves_.send(QtScreenCoordinates::toSystem(QPointF(position)));
}

} // namespace platform
