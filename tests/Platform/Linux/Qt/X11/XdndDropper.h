/*
 * Plays the source side of one XDND drop. The constructor interns the atoms and dropOnto() starts
 * the thread; from then on run() drives the exchange, while waitFor() both listens for the
 * target's messages and serves its selection requests. The caller polls atomic flags: done_ is set
 * last on each path through run(), so accepted() and finished() hold their outcome once done() is
 * true.
 */
#pragma once

#include "SelectionPeer.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <xcb/xcb.h>

namespace tavrin::testing {

// Another program that drops files: on a connection of its own it owns the
// drag and drop selection, walks the drop protocol with one window (enter,
// position, drop) and hands over a "text/uri-list" when the target asks,
// on a thread, so the target's event loop runs meanwhile.
class XdndDropper : SelectionPeer {
public:
    explicit XdndDropper(std::string uriList, const std::string& display = std::getenv("DISPLAY"))
        : SelectionPeer(display, XCB_EVENT_MASK_PROPERTY_CHANGE), uriList_(std::move(uriList)) {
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
    // Destroying a std::thread that is still joinable ends the process, hence the join; it may
    // block until run() has used up its waits.
    ~XdndDropper() {
        if (thread_.joinable())
            thread_.join();
    }
    XdndDropper(const XdndDropper&) = delete;
    XdndDropper& operator=(const XdndDropper&) = delete;

    // Starts dropping onto `target` at the root position; done() tells when
    // it is over, accepted() whether the target took it.
    void dropOnto(xcb_window_t target, int rootX, int rootY) {
        // Stored before the thread starts, so run() sees it without a lock. One drop per object:
        // assigning to thread_ while it is joinable would terminate the process.
        target_ = target;
        thread_ = std::thread([this, rootX, rootY] { run(rootX, rootY); });
    }
    bool done() const { return done_; }
    bool accepted() const { return accepted_; }
    bool finished() const { return finished_; }

private:
    void run(int rootX, int rootY) {
        time_ = serverTime();
        // Ownership comes before the first message, because the target may ask for the data as
        // soon as it hears of the drag.
        xcb_set_selection_owner(conn_, window_, selection_, time_);
        // The top byte holds the protocol version, 5. The low bit stays clear, meaning that the
        // offered types fit in this message: here just the one in the third slot.
        send(enter_, {window_, 5U << 24U, uriType_, 0, 0});
        // Root coordinates share one word, x in the high half: (100, 50) becomes 100 * 65536 + 50
        // = 6553650.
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
        // Records only that the message came in time; what it carries is not read.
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
        for (int waited = 0; waited < 5000; waited += 20) {
            const bool found = pump(20, [&](const xcb_generic_event_t& event) {
                const auto kind = event.response_type & 0x7f;
                if (kind == XCB_SELECTION_REQUEST) {
                    answer(reinterpret_cast<const xcb_selection_request_event_t&>(event));
                } else if (kind == XCB_CLIENT_MESSAGE) {
                    const auto& message = reinterpret_cast<const xcb_client_message_event_t&>(event);
                    // Bit 0 of the second word is the target's consent. It is also taken from a
                    // status that arrives while waiting for another type.
                    if (message.type == status_)
                        accepted_ = (message.data.data32[1] & 1U) != 0;
                    return message.type == type;
                }
                return false;
            });
            if (found)
                return true;
        }
        return false;
    }

    void answer(const xcb_selection_request_event_t& request) {
        // None tells the requestor that the conversion is refused; it stays so for any target but
        // the URI list.
        xcb_atom_t property = XCB_ATOM_NONE;
        if (request.target == uriType_) {
            property = request.property;
            xcb_change_property(conn_, XCB_PROP_MODE_REPLACE, request.requestor, property, request.target, 8,
                                static_cast<std::uint32_t>(uriList_.size()), uriList_.data());
        }
        notify(request, property);
    }

    std::string uriList_;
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
