#include "Platform/Linux/Qt/XInput2RawEvents.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#include <cstdlib>
#include <optional>
#include <xcb/xcb.h>
#include <xcb/xinput.h>

namespace platform {

namespace {

std::uint32_t maskOf(XInput2RawEvents::Kind kind) {
    switch (kind) {
    case XInput2RawEvents::Kind::motion:
        return XCB_INPUT_XI_EVENT_MASK_RAW_MOTION;
    case XInput2RawEvents::Kind::buttonPress:
        return XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS;
    case XInput2RawEvents::Kind::buttonRelease:
        return XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE;
    }
    return 0;
}

std::uint32_t maskOf(const std::vector<XInput2RawEvents::Kind>& kinds) {
    std::uint32_t mask = 0;
    for (const auto kind : kinds) {
        mask |= maskOf(kind);
    }
    return mask;
}

std::optional<XInput2RawEvents::Kind> kindOf(std::uint16_t eventType) {
    switch (eventType) {
    case XCB_INPUT_RAW_MOTION:
        return XInput2RawEvents::Kind::motion;
    case XCB_INPUT_RAW_BUTTON_PRESS:
        return XInput2RawEvents::Kind::buttonPress;
    case XCB_INPUT_RAW_BUTTON_RELEASE:
        return XInput2RawEvents::Kind::buttonRelease;
    default:
        return std::nullopt;
    }
}

bool selectOnRoot(xcb_connection_t* connection, std::uint32_t mask) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (screen == nullptr) {
        return false;
    }
    struct {
        xcb_input_event_mask_t head;
        std::uint32_t mask;
    } selection{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, mask};
    xcb_generic_error_t* error = xcb_request_check(
        connection, xcb_input_xi_select_events_checked(connection, screen->root, 1, &selection.head));
    std::free(error);
    return error == nullptr;
}

} // namespace

std::unique_ptr<XInput2RawEvents> XInput2RawEvents::open(Kind kind, Handler onEvents,
                                                         std::function<void()> onLost) {
    return open(
        std::vector<Kind>{kind},
        [onEvents = std::move(onEvents)](const std::vector<Event>& events) {
            std::vector<std::uint32_t> details;
            details.reserve(events.size());
            for (const auto& event : events) {
                details.push_back(event.detail);
            }
            onEvents(details);
        },
        std::move(onLost));
}

std::unique_ptr<XInput2RawEvents>
XInput2RawEvents::open(const std::vector<Kind>& kinds, EventsHandler onEvents, std::function<void()> onLost) {
    if (qGuiApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (connection == nullptr || xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        return nullptr;
    }
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_input_id);
    bool ready = extension != nullptr && extension->present != 0;
    if (ready) {
        // Announcing 2.2 gets raw events even while another client grabs the pointer.
        auto* version = xcb_input_xi_query_version_reply(
            connection, xcb_input_xi_query_version(connection, 2, 2), nullptr);
        ready = version != nullptr && version->major_version >= 2;
        std::free(version);
    }
    const std::uint32_t mask = maskOf(kinds);
    if (ready && selectOnRoot(connection, mask)) {
        std::unique_ptr<XInput2RawEvents> source(new XInput2RawEvents(
            connection, extension->major_opcode, std::move(onEvents), std::move(onLost)));
        source->selected_ = mask;
        // Replies above may have pulled events into the queue already; the
        // socket would not announce those again.
        source->read();
        return source;
    }
    xcb_disconnect(connection);
    return nullptr;
}

XInput2RawEvents::XInput2RawEvents(xcb_connection_t* connection, std::uint8_t opcode, EventsHandler onEvents,
                                   std::function<void()> onLost)
    : connection_(connection), opcode_(opcode), onEvents_(std::move(onEvents)), onLost_(std::move(onLost)) {
    // Not a child: the source may be destroyed from inside the notifier's own
    // signal, so the notifier is let go with deleteLater.
    notifier_ = new QSocketNotifier(static_cast<qintptr>(xcb_get_file_descriptor(connection_)),
                                    QSocketNotifier::Read);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { read(); });
}

XInput2RawEvents::~XInput2RawEvents() {
    close();
}

bool XInput2RawEvents::select(const std::vector<Kind>& kinds) {
    if (connection_ == nullptr) {
        return false;
    }
    const std::uint32_t mask = maskOf(kinds);
    if (!selectOnRoot(connection_, mask)) {
        return false;
    }
    selected_ = mask;
    // The round trip may have queued events that the socket will not
    // announce again; read them once the caller is done.
    QMetaObject::invokeMethod(this, &XInput2RawEvents::read, Qt::QueuedConnection);
    return true;
}

void XInput2RawEvents::close() {
    if (notifier_ != nullptr) {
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

void XInput2RawEvents::read() {
    if (connection_ == nullptr) {
        return;
    }
    std::vector<Event> events;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        if ((event->response_type & 0x7F) == XCB_GE_GENERIC) {
            const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
            const auto kind = generic->extension == opcode_ ? kindOf(generic->event_type) : std::nullopt;
            if (kind && (selected_ & maskOf(*kind)) != 0) {
                // Raw motion and raw button events share their head, detail included.
                events.push_back(
                    {*kind, reinterpret_cast<const xcb_input_raw_button_press_event_t*>(event)->detail});
            }
        }
        std::free(event);
    }
    if (xcb_connection_has_error(connection_) != 0) {
        close();
        // Told last: the owner may destroy this source from there.
        if (auto lost = std::move(onLost_)) {
            lost();
        }
        return;
    }
    if (!events.empty()) {
        // Handed on last, from a copy, for the same reason.
        const EventsHandler handler = onEvents_;
        handler(events);
    }
}

} // namespace platform
