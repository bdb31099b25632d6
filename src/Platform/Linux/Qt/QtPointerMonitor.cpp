#include "Platform/Linux/Qt/QtPointerMonitor.h"

#include "Platform/Linux/Qt/QtScreenCoordinates.h"

#include <QCursor>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cmath>
#include <cstdlib>
#include <xcb/xcb.h>
#include <xcb/xinput.h>

namespace platform {

QtPointerMonitor::QtPointerMonitor(Logger logger, double pollInterval)
    : logger_(std::move(logger)), pollInterval_(pollInterval),
      handlers_(std::make_shared<std::map<std::uint64_t, std::function<void(ScreenPoint)>>>()) {}

QtPointerMonitor::~QtPointerMonitor() { stop(); }

std::optional<ScreenPoint> QtPointerMonitor::location() const {
    if (qGuiApp == nullptr) {
        return std::nullopt;
    }
    return QtScreenCoordinates::toSystem(QPointF(QCursor::pos()));
}

Subscription QtPointerMonitor::monitorMoves(std::function<void(ScreenPoint)> handler) {
    const auto id = ++nextId_;
    (*handlers_)[id] = std::move(handler);
    if (source_ == Source::none) {
        start();
    }
    std::weak_ptr<std::map<std::uint64_t, std::function<void(ScreenPoint)>>> weak = handlers_;
    return Subscription([this, weak, id] {
        // The monitor may be gone before the subscription; the map says so.
        const auto handlers = weak.lock();
        if (!handlers) {
            return;
        }
        handlers->erase(id);
        if (handlers->empty()) {
            stop();
        }
    });
}

void QtPointerMonitor::start() {
    last_.reset();
    if (startRawMotion()) {
        source_ = Source::rawMotion;
        return;
    }
    if (!loggedFallback_) {
        loggedFallback_ = true;
        logger_.info("Sin XInput 2: se consulta la posición del puntero cada %.0f ms", pollInterval_ * 1000.0);
    }
    startPolling();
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
    if (qGuiApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) {
        return false;
    }
    connection_ = xcb_connect(nullptr, nullptr);
    if (connection_ == nullptr || xcb_connection_has_error(connection_) != 0) {
        stopRawMotion();
        return false;
    }
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection_, &xcb_input_id);
    if (extension == nullptr || extension->present == 0) {
        stopRawMotion();
        return false;
    }
    inputOpcode_ = extension->major_opcode;
    // Announcing 2.2 gets raw events even while another client grabs the pointer.
    auto* version = xcb_input_xi_query_version_reply(connection_, xcb_input_xi_query_version(connection_, 2, 2),
                                                     nullptr);
    const bool hasXI2 = version != nullptr && version->major_version >= 2;
    std::free(version);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    if (!hasXI2 || screen == nullptr) {
        stopRawMotion();
        return false;
    }
    struct {
        xcb_input_event_mask_t head;
        std::uint32_t mask;
    } selection{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, XCB_INPUT_XI_EVENT_MASK_RAW_MOTION};
    xcb_generic_error_t* error =
        xcb_request_check(connection_, xcb_input_xi_select_events_checked(connection_, screen->root, 1, &selection.head));
    if (error != nullptr) {
        std::free(error);
        stopRawMotion();
        return false;
    }
    notifier_ = new QSocketNotifier(static_cast<qintptr>(xcb_get_file_descriptor(connection_)), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { readRawEvents(); });
    // Replies above may have pulled events into the queue already; the socket
    // would not announce those again.
    readRawEvents();
    return true;
}

void QtPointerMonitor::stopRawMotion() {
    if (notifier_ != nullptr) {
        // Possibly inside the notifier's own signal: let Qt delete it afterwards.
        notifier_->setEnabled(false);
        notifier_->deleteLater();
        notifier_ = nullptr;
    }
    if (connection_ != nullptr) {
        // The server forgets our selection with the connection.
        xcb_disconnect(connection_);
        connection_ = nullptr;
    }
}

void QtPointerMonitor::startPolling() {
    pollTimer_ = new QTimer(this);
    pollTimer_->setInterval(static_cast<int>(std::lround(pollInterval_ * 1000.0)));
    connect(pollTimer_, &QTimer::timeout, this, [this] { sample(); });
    pollTimer_->start();
    source_ = Source::polling;
}

void QtPointerMonitor::readRawEvents() {
    if (connection_ == nullptr) {
        return;
    }
    bool moved = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        if ((event->response_type & 0x7F) == XCB_GE_GENERIC) {
            const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
            moved = moved || (generic->extension == inputOpcode_ && generic->event_type == XCB_INPUT_RAW_MOTION);
        }
        std::free(event);
    }
    if (xcb_connection_has_error(connection_) != 0) {
        // The X server went away under us; keep following the pointer the slow way.
        logger_.error("La conexión XInput 2 se cerró; se pasa a consultar el puntero");
        stopRawMotion();
        startPolling();
        return;
    }
    // A fast mouse sends hundreds of raw events a second: one position per burst.
    if (moved) {
        sample();
    }
}

void QtPointerMonitor::sample() {
    const QPoint position = QCursor::pos();
    if (last_ && *last_ == position) {
        return;
    }
    last_ = position;
    const ScreenPoint point = QtScreenCoordinates::toSystem(QPointF(position));
    const auto snapshot = *handlers_;
    for (const auto& [id, handler] : snapshot) {
        if (handlers_->count(id) != 0) {
            handler(point);
        }
    }
}

} // namespace platform
