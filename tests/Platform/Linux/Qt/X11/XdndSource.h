#pragma once

#include "Platform/Linux/XcbAtom.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <poll.h>
#include <string>
#include <thread>
#include <vector>
#include <xcb/xcb.h>

namespace tavrin::testing {

// Another program that starts a drag: takes the drag and drop selection on a
// connection of its own, at a time the server gave it, after listing its
// types on its window or not (as Qt does for short offers), and answers on a
// thread, like a Qt source, only requests made as of that time.
class XdndSource {
public:
    struct Offer {
        std::vector<std::string> types;
        bool listsTypes = false;
        // Conversions it answers; the others it refuses.
        std::vector<std::string> answers;
    };

    explicit XdndSource(Offer offer, const std::string& display = std::getenv("DISPLAY"))
        : offer_(std::move(offer)) {
        conn_ = xcb_connect(display.c_str(), nullptr);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data->root;
        window_ = xcb_generate_id(conn_);
        const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(conn_, 0, window_, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
        selection_ = platform::XcbAtom::intern(conn_, "XdndSelection");
        const xcb_atom_t typeList = platform::XcbAtom::intern(conn_, "XdndTypeList");
        for (const auto& type : offer_.answers)
            answers_.push_back(platform::XcbAtom::intern(conn_, type));
        std::vector<xcb_atom_t> types;
        for (const auto& type : offer_.types)
            types.push_back(platform::XcbAtom::intern(conn_, type));
        if (offer_.listsTypes)
            xcb_change_property(conn_, XCB_PROP_MODE_REPLACE, window_, typeList, XCB_ATOM_ATOM, 32,
                                static_cast<std::uint32_t>(types.size()), types.data());
        time_ = serverTime();
        xcb_set_selection_owner(conn_, window_, selection_, time_);
        xcb_flush(conn_);
        thread_ = std::thread([this] { serve(); });
    }
    ~XdndSource() {
        stop_ = true;
        thread_.join();
        xcb_disconnect(conn_);
    }
    XdndSource(const XdndSource&) = delete;
    XdndSource& operator=(const XdndSource&) = delete;

    int requests() const { return requests_; }

private:
    // A property change tells the server's time.
    xcb_timestamp_t serverTime() {
        const xcb_atom_t stamp = platform::XcbAtom::intern(conn_, "TAVRIN_TEST_STAMP");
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

    void serve() {
        pollfd fd{xcb_get_file_descriptor(conn_), POLLIN, 0};
        while (!stop_) {
            ::poll(&fd, 1, 20);
            while (xcb_generic_event_t* event = xcb_poll_for_event(conn_)) {
                if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST)
                    answer(*reinterpret_cast<xcb_selection_request_event_t*>(event));
                std::free(event);
            }
        }
    }

    void answer(const xcb_selection_request_event_t& request) {
        ++requests_;
        xcb_atom_t property = XCB_ATOM_NONE;
        const bool answers = std::find(answers_.begin(), answers_.end(), request.target) != answers_.end();
        if (answers && request.time == time_) {
            property = request.property;
            const std::string data = "file:///tmp/dragged.txt\r\n";
            xcb_change_property(conn_, XCB_PROP_MODE_REPLACE, request.requestor, property, request.target, 8,
                                static_cast<std::uint32_t>(data.size()), data.data());
        }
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

    Offer offer_;
    xcb_connection_t* conn_ = nullptr;
    xcb_window_t window_ = 0;
    xcb_atom_t selection_ = 0;
    xcb_timestamp_t time_ = XCB_CURRENT_TIME;
    std::vector<xcb_atom_t> answers_;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

} // namespace tavrin::testing
