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

// One zone watch as its owner holds it; the monitor keeps the rest.
class QtPointerMonitor::ZoneSource final : public PointerZoneWatch::Source {
public:
    ZoneSource(QtPointerMonitor& monitor, std::uint64_t id)
        : monitor_(monitor), alive_(monitor.alive_), id_(id) {}
    ~ZoneSource() override {
        if (alive_.lock()) {
            monitor_.endZoneWatch(id_);
        }
    }
    ZoneSource(const ZoneSource&) = delete;
    ZoneSource& operator=(const ZoneSource&) = delete;

    void setZone(std::optional<Rect> zone) override {
        if (alive_.lock()) {
            monitor_.setWatchedZone(id_, zone);
        }
    }

private:
    QtPointerMonitor& monitor_;
    std::weak_ptr<bool> alive_;
    std::uint64_t id_;
};

QtPointerMonitor::QtPointerMonitor(Logger logger, double pollInterval)
    : logger_(std::move(logger)), pollInterval_(pollInterval) {}

QtPointerMonitor::~QtPointerMonitor() {
    alive_.reset();
    // The thread ends first: it posts to this object.
    zones_.reset();
    zoneWatches_.clear();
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

PointerZoneWatch QtPointerMonitor::watchZone(ZoneHandler handler) {
    if (!zones_ && qGuiApp != nullptr && QGuiApplication::platformName() == QLatin1String("xcb")) {
        // What a thread that is gone posted finds a newer one in its place.
        const std::uint64_t generation = ++zonesGeneration_;
        zones_ = X11PointerZones::open(
            {},
            [this, generation](const X11PointerZones::Report& report) {
                QMetaObject::invokeMethod(
                    this, [this, generation, report] { deliverZoneMove(generation, report); },
                    Qt::QueuedConnection);
            },
            [this, generation] {
                QMetaObject::invokeMethod(
                    this, [this, generation] { zonesLost(generation); }, Qt::QueuedConnection);
            });
        updateOwnWindowsFilter();
    }
    if (!zones_) {
        // Tested on the main thread, on whichever source monitorMoves has.
        return PointerMonitor::watchZone(std::move(handler));
    }
    const std::uint64_t id = ++nextZoneWatch_;
    zoneWatches_[id] = ZoneWatchEntry{std::move(handler), std::nullopt, zones_->addWatch(), std::nullopt, {}};
    return PointerZoneWatch(std::make_unique<ZoneSource>(*this, id));
}

void QtPointerMonitor::setWatchedZone(std::uint64_t id, std::optional<Rect> zone) {
    const auto it = zoneWatches_.find(id);
    if (it == zoneWatches_.end()) {
        return;
    }
    auto& entry = it->second;
    entry.zone = zone;
    if (entry.fallback.isActive()) {
        entry.fallback.setZone(zone);
        return;
    }
    entry.pixels.reset();
    if (zone) {
        const QRectF pixels = QtScreenCoordinates::toNative(*zone);
        entry.pixels = X11PointerZones::Zone{pixels.left(), pixels.top(), pixels.right(), pixels.bottom()};
    }
    if (zones_) {
        zones_->setZone(entry.threadWatch, entry.pixels);
    }
}

void QtPointerMonitor::endZoneWatch(std::uint64_t id) {
    const auto it = zoneWatches_.find(id);
    if (it == zoneWatches_.end()) {
        return;
    }
    if (zones_ && it->second.threadWatch != 0) {
        zones_->removeWatch(it->second.threadWatch);
    }
    zoneWatches_.erase(it);
    if (zones_ && !zones_->hasWatches()) {
        zones_.reset();
        updateOwnWindowsFilter();
    }
}

void QtPointerMonitor::deliverZoneMove(std::uint64_t generation, const X11PointerZones::Report& report) {
    if (!zones_ || generation != zonesGeneration_) {
        return;
    }
    for (const auto& [id, entry] : zoneWatches_) {
        if (entry.threadWatch != report.watch || entry.fallback.isActive()) {
            continue;
        }
        // Against the zone the watch has now: one set since the thread
        // reported is what the watcher expects an answer for.
        const bool inside = entry.pixels && entry.pixels->contains(report.x, report.y);
        const Point location = QtScreenCoordinates::nativeToSystem(QPointF(report.x, report.y));
        // A copy: the handler may end its own watch.
        const ZoneHandler handler = entry.handler;
        handler(location, inside);
        return;
    }
}

void QtPointerMonitor::zonesLost(std::uint64_t generation) {
    if (!zones_ || generation != zonesGeneration_) {
        return;
    }
    logger_.error(
        "La conexión XInput 2 de las zonas del puntero se cerró; se comprueban en el hilo principal");
    zones_.reset();
    updateOwnWindowsFilter();
    for (auto& [id, entry] : zoneWatches_) {
        entry.threadWatch = 0;
        entry.fallback = PointerMonitor::watchZone(entry.handler);
        entry.fallback.setZone(entry.zone);
    }
}

bool QtPointerMonitor::start() {
    if (source_ != Source::none) {
        return true;
    }
    last_.reset();
    if (startRawMotion()) {
        source_ = Source::rawMotion;
        updateOwnWindowsFilter();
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
    updateOwnWindowsFilter();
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
            updateOwnWindowsFilter();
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

void QtPointerMonitor::updateOwnWindowsFilter() {
    const bool follow = source_ == Source::rawMotion || zones_ != nullptr;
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
            if (zones_) {
                zones_->sample();
            }
            if (source_ == Source::rawMotion) {
                // These carry where the pointer is: no need to ask the server.
                if (const auto* pointer = dynamic_cast<const QSinglePointEvent*>(event)) {
                    report(pointer->globalPosition().toPoint());
                } else {
                    sample();
                }
            }
            break;
        case QEvent::Leave:
        case QEvent::DragLeave:
            if (zones_) {
                zones_->sample();
            }
            if (source_ == Source::rawMotion) {
                sample();
            }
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
