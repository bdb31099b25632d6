#pragma once

#include "Platform/Linux/XcbAtom.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <poll.h>
#include <string>
#include <string_view>
#include <xcb/xcb.h>

namespace tavrin::testing {

// What every stand-in for another program that owns a selection has: a
// connection of its own with one hidden window, the server's time, and the
// answer to a selection request.
class SelectionPeer {
protected:
    SelectionPeer(const std::string& display, std::uint32_t windowEvents) {
        conn_ = xcb_connect(display.c_str(), nullptr);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data->root;
        window_ = xcb_generate_id(conn_);
        xcb_create_window(conn_, 0, window_, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, windowEvents != 0 ? XCB_CW_EVENT_MASK : 0,
                          windowEvents != 0 ? &windowEvents : nullptr);
    }
    ~SelectionPeer() { xcb_disconnect(conn_); }
    SelectionPeer(const SelectionPeer&) = delete;
    SelectionPeer& operator=(const SelectionPeer&) = delete;

    xcb_atom_t intern(std::string_view name) { return platform::XcbAtom::intern(conn_, name); }

    // A property change tells the server's time; the window must listen to
    // property changes.
    xcb_timestamp_t serverTime() {
        const xcb_atom_t stamp = intern("TAVRIN_TEST_STAMP");
        xcb_change_property(conn_, XCB_PROP_MODE_APPEND, window_, stamp, XCB_ATOM_STRING, 8, 0, nullptr);
        xcb_flush(conn_);
        while (xcb_generic_event_t* event = xcb_wait_for_event(conn_)) {
            const bool found = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                               reinterpret_cast<xcb_property_notify_event_t*>(event)->atom == stamp;
            const xcb_timestamp_t time =
                found ? reinterpret_cast<xcb_property_notify_event_t*>(event)->time : XCB_CURRENT_TIME;
            std::free(event);
            if (found)
                return time;
        }
        return XCB_CURRENT_TIME;
    }

    // Tells the requestor its data is in `property` (XCB_ATOM_NONE: refused).
    void notify(const xcb_selection_request_event_t& request, xcb_atom_t property) {
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.property = property;
        notify.time = request.time;
        xcb_send_event(conn_, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&notify));
        xcb_flush(conn_);
    }

    // Waits up to `timeoutMs` for events, then handles each queued one; true
    // as soon as `handle` is (the rest stays queued).
    bool pump(int timeoutMs, const std::function<bool(const xcb_generic_event_t&)>& handle) {
        pollfd fd{xcb_get_file_descriptor(conn_), POLLIN, 0};
        ::poll(&fd, 1, timeoutMs);
        while (xcb_generic_event_t* event = xcb_poll_for_event(conn_)) {
            const bool done = handle(*event);
            std::free(event);
            if (done)
                return true;
        }
        return false;
    }

    xcb_connection_t* conn_ = nullptr;
    xcb_window_t window_ = 0;
};

} // namespace tavrin::testing
