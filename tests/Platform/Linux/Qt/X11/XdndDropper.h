#pragma once

#include "Platform/Linux/XcbAtom.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <thread>
#include <xcb/xcb.h>

namespace tavrin::testing {

// Another program that drops files: on a connection of its own it owns the
// drag and drop selection, walks the drop protocol with one window (enter,
// position, drop) and hands over a "text/uri-list" when the target asks,
// on a thread, so the target's event loop runs meanwhile.
class XdndDropper {
public:
    explicit XdndDropper(std::string uriList, const std::string& display = std::getenv("DISPLAY"))
        : uriList_(std::move(uriList)) {
        conn_ = xcb_connect(display.c_str(), nullptr);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data->root;
        window_ = xcb_generate_id(conn_);
        const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(conn_, 0, window_, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
        const auto intern = [this](const char* name) { return platform::XcbAtom::intern(conn_, name); };
        selection_ = intern("XdndSelection");
        enter_ = intern("XdndEnter");
        position_ = intern("XdndPosition");
        status_ = intern("XdndStatus");
        drop_ = intern("XdndDrop");
        finishedType_ = intern("XdndFinished");
        leave_ = intern("XdndLeave");
        copy_ = intern("XdndActionCopy");
        uriType_ = intern("text/uri-list");
    }
    ~XdndDropper() {
        if (thread_.joinable())
            thread_.join();
        xcb_disconnect(conn_);
    }
    XdndDropper(const XdndDropper&) = delete;
    XdndDropper& operator=(const XdndDropper&) = delete;

    // Starts dropping onto `target` at the root position; done() tells when
    // it is over, accepted() whether the target took it.
    void dropOnto(xcb_window_t target, int rootX, int rootY) {
        target_ = target;
        thread_ = std::thread([this, rootX, rootY] { run(rootX, rootY); });
    }
    bool done() const { return done_; }
    bool accepted() const { return accepted_; }
    bool finished() const { return finished_; }

private:
    void run(int rootX, int rootY) {
        time_ = serverTime();
        xcb_set_selection_owner(conn_, window_, selection_, time_);
        send(enter_, {window_, 5U << 24U, uriType_, 0, 0});
        send(position_,
             {window_, 0, (static_cast<std::uint32_t>(rootX) << 16U) | static_cast<std::uint32_t>(rootY),
              time_, copy_});
        if (!waitFor(status_)) {
            done_ = true;
            return;
        }
        if (!accepted_) {
            send(leave_, {window_, 0, 0, 0, 0});
            done_ = true;
            return;
        }
        send(drop_, {window_, 0, time_, 0, 0});
        finished_ = waitFor(finishedType_);
        done_ = true;
    }

    void send(xcb_atom_t type, std::array<std::uint32_t, 5> data) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = target_;
        message.type = type;
        std::memcpy(message.data.data32, data.data(), sizeof(message.data.data32));
        xcb_send_event(conn_, 0, target_, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
        xcb_flush(conn_);
    }

    // Serves selection requests until the message comes (5 s at most).
    bool waitFor(xcb_atom_t type) {
        pollfd fd{xcb_get_file_descriptor(conn_), POLLIN, 0};
        for (int waited = 0; waited < 5000; waited += 20) {
            ::poll(&fd, 1, 20);
            while (xcb_generic_event_t* event = xcb_poll_for_event(conn_)) {
                const auto kind = event->response_type & 0x7f;
                bool found = false;
                if (kind == XCB_SELECTION_REQUEST) {
                    answer(*reinterpret_cast<xcb_selection_request_event_t*>(event));
                } else if (kind == XCB_CLIENT_MESSAGE) {
                    const auto& message = *reinterpret_cast<xcb_client_message_event_t*>(event);
                    if (message.type == status_)
                        accepted_ = (message.data.data32[1] & 1U) != 0;
                    found = message.type == type;
                }
                std::free(event);
                if (found)
                    return true;
            }
        }
        return false;
    }

    void answer(const xcb_selection_request_event_t& request) {
        xcb_atom_t property = XCB_ATOM_NONE;
        if (request.target == uriType_) {
            property = request.property;
            xcb_change_property(conn_, XCB_PROP_MODE_REPLACE, request.requestor, property, request.target, 8,
                                static_cast<std::uint32_t>(uriList_.size()), uriList_.data());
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

    std::string uriList_;
    xcb_connection_t* conn_ = nullptr;
    xcb_window_t window_ = 0;
    xcb_window_t target_ = 0;
    xcb_timestamp_t time_ = XCB_CURRENT_TIME;
    xcb_atom_t selection_ = 0, enter_ = 0, position_ = 0, status_ = 0, drop_ = 0, finishedType_ = 0,
               copy_ = 0, uriType_ = 0, leave_ = 0;
    std::atomic<bool> done_{false};
    std::atomic<bool> accepted_{false};
    std::atomic<bool> finished_{false};
    std::thread thread_;
};

} // namespace tavrin::testing
