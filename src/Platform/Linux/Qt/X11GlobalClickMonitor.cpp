#include "Platform/Linux/Qt/X11GlobalClickMonitor.h"

#include "Platform/Linux/Qt/X11PanelWindow.h"

#include <QCursor>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QWindow>
#include <cstdlib>
#include <xcb/xcb.h>
#include <xcb/xinput.h>

namespace platform {

namespace {

constexpr std::uint32_t kLeftButton = 1;
constexpr std::uint32_t kRightButton = 3;

} // namespace

X11GlobalClickMonitor::X11GlobalClickMonitor(Logger logger)
    : logger_(std::move(logger)),
      handlers_(std::make_shared<std::map<std::uint64_t, std::function<void()>>>()) {}

X11GlobalClickMonitor::~X11GlobalClickMonitor() {
    stop();
}

std::optional<Subscription> X11GlobalClickMonitor::monitorMouseDownOutside(std::function<void()> handler) {
    if (connection_ == nullptr && !start()) {
        return std::nullopt;
    }
    const auto id = ++nextId_;
    (*handlers_)[id] = std::move(handler);
    std::weak_ptr<std::map<std::uint64_t, std::function<void()>>> weak = handlers_;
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

bool X11GlobalClickMonitor::liesOutsideOwnWindows(QPoint globalPosition) {
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (!window->isVisible() || !window->frameGeometry().contains(globalPosition)) {
            continue;
        }
        const auto region = X11PanelWindow::inputRegion(*window);
        if (!region || region->contains(globalPosition - window->geometry().topLeft())) {
            return false;
        }
    }
    return true;
}

void X11GlobalClickMonitor::unavailable(const char* message) {
    if (!loggedUnavailable_) {
        loggedUnavailable_ = true;
        logger_.info(message);
    }
}

bool X11GlobalClickMonitor::start() {
    if (qGuiApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) {
        unavailable("Sin servidor X: no se vigilan los clics fuera de Tavrin");
        return false;
    }
    connection_ = xcb_connect(nullptr, nullptr);
    if (connection_ == nullptr || xcb_connection_has_error(connection_) != 0) {
        stop();
        unavailable("Sin servidor X: no se vigilan los clics fuera de Tavrin");
        return false;
    }
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection_, &xcb_input_id);
    bool ready = extension != nullptr && extension->present != 0;
    if (ready) {
        inputOpcode_ = extension->major_opcode;
        // Announcing 2.2 gets raw events even while another client grabs the pointer.
        auto* version = xcb_input_xi_query_version_reply(
            connection_, xcb_input_xi_query_version(connection_, 2, 2), nullptr);
        ready = version != nullptr && version->major_version >= 2;
        std::free(version);
    }
    const xcb_screen_t* screen = ready ? xcb_setup_roots_iterator(xcb_get_setup(connection_)).data : nullptr;
    if (screen != nullptr) {
        struct {
            xcb_input_event_mask_t head;
            std::uint32_t mask;
        } selection{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS};
        xcb_generic_error_t* error = xcb_request_check(
            connection_, xcb_input_xi_select_events_checked(connection_, screen->root, 1, &selection.head));
        ready = error == nullptr;
        std::free(error);
    }
    if (!ready || screen == nullptr) {
        stop();
        unavailable("Sin XInput 2: no se vigilan los clics fuera de Tavrin");
        return false;
    }
    notifier_ = new QSocketNotifier(static_cast<qintptr>(xcb_get_file_descriptor(connection_)),
                                    QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { readEvents(); });
    // Replies above may have pulled events into the queue already; the socket
    // would not announce those again.
    readEvents();
    return true;
}

void X11GlobalClickMonitor::stop() {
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

void X11GlobalClickMonitor::readEvents() {
    if (connection_ == nullptr) {
        return;
    }
    int presses = 0;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        if ((event->response_type & 0x7F) == XCB_GE_GENERIC) {
            const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
            if (generic->extension == inputOpcode_ && generic->event_type == XCB_INPUT_RAW_BUTTON_PRESS) {
                const auto* press = reinterpret_cast<const xcb_input_raw_button_press_event_t*>(event);
                // Raw events carry the physical button: a left-handed mapping
                // swaps 1 and 3, which are both wanted anyway.
                if (press->detail == kLeftButton || press->detail == kRightButton) {
                    ++presses;
                }
            }
        }
        std::free(event);
    }
    if (xcb_connection_has_error(connection_) != 0) {
        logger_.error("Se perdió la conexión XInput 2: no se vigilan los clics fuera de Tavrin");
        stop();
        return;
    }
    if (presses == 0 || !liesOutsideOwnWindows(QCursor::pos())) {
        return;
    }
    const auto snapshot = *handlers_;
    for (int i = 0; i < presses; ++i) {
        for (const auto& [id, handler] : snapshot) {
            if (handlers_->count(id) != 0) {
                handler();
            }
        }
    }
}

} // namespace platform
