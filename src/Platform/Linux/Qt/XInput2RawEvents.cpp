#include "Platform/Linux/Qt/XInput2RawEvents.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#include <cstdlib>
#include <xcb/xcb.h>
#include <xcb/xinput.h>

namespace platform {

std::unique_ptr<XInput2RawEvents> XInput2RawEvents::open(Kind kind, Handler onEvents,
                                                         std::function<void()> onLost) {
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
    const xcb_screen_t* screen = ready ? xcb_setup_roots_iterator(xcb_get_setup(connection)).data : nullptr;
    if (screen != nullptr) {
        const bool motion = kind == Kind::motion;
        struct {
            xcb_input_event_mask_t head;
            std::uint32_t mask;
        } selection{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
                    motion ? XCB_INPUT_XI_EVENT_MASK_RAW_MOTION : XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS};
        xcb_generic_error_t* error = xcb_request_check(
            connection, xcb_input_xi_select_events_checked(connection, screen->root, 1, &selection.head));
        if (error == nullptr) {
            const auto eventType =
                static_cast<std::uint16_t>(motion ? XCB_INPUT_RAW_MOTION : XCB_INPUT_RAW_BUTTON_PRESS);
            std::unique_ptr<XInput2RawEvents> source(new XInput2RawEvents(
                connection, extension->major_opcode, eventType, std::move(onEvents), std::move(onLost)));
            // Replies above may have pulled events into the queue already; the
            // socket would not announce those again.
            source->read();
            return source;
        }
        std::free(error);
    }
    xcb_disconnect(connection);
    return nullptr;
}

XInput2RawEvents::XInput2RawEvents(xcb_connection_t* connection, std::uint8_t opcode, std::uint16_t eventType,
                                   Handler onEvents, std::function<void()> onLost)
    : connection_(connection), opcode_(opcode), eventType_(eventType), onEvents_(std::move(onEvents)),
      onLost_(std::move(onLost)) {
    // Not a child: the source may be destroyed from inside the notifier's own
    // signal, so the notifier is let go with deleteLater.
    notifier_ = new QSocketNotifier(static_cast<qintptr>(xcb_get_file_descriptor(connection_)),
                                    QSocketNotifier::Read);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { read(); });
}

XInput2RawEvents::~XInput2RawEvents() {
    close();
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
    std::vector<std::uint32_t> details;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        if ((event->response_type & 0x7F) == XCB_GE_GENERIC) {
            const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
            if (generic->extension == opcode_ && generic->event_type == eventType_) {
                // Raw motion and raw button events share their head, detail included.
                details.push_back(reinterpret_cast<const xcb_input_raw_button_press_event_t*>(event)->detail);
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
    if (!details.empty()) {
        // Handed on last, from a copy, for the same reason.
        const Handler handler = onEvents_;
        handler(details);
    }
}

} // namespace platform
