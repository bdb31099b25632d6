#pragma once

#include "SelectionPeer.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>
#include <xcb/xcb.h>

namespace tavrin::testing {

// Another program that starts a drag: takes the drag and drop selection on a
// connection of its own, at a time the server gave it, after listing its
// types on its window or not (as Qt does for short offers), and answers on a
// thread, like a Qt source, only requests made as of that time.
class XdndSource : SelectionPeer {
public:
    struct Offer {
        std::vector<std::string> types;
        bool listsTypes = false;
        // Conversions it answers; the others it refuses.
        std::vector<std::string> answers;
    };

    explicit XdndSource(Offer offer, const std::string& display = std::getenv("DISPLAY"))
        : SelectionPeer(display, XCB_EVENT_MASK_PROPERTY_CHANGE), offer_(std::move(offer)) {
        selection_ = intern("XdndSelection");
        const xcb_atom_t typeList = intern("XdndTypeList");
        for (const auto& type : offer_.answers)
            answers_.push_back(intern(type));
        std::vector<xcb_atom_t> types;
        for (const auto& type : offer_.types)
            types.push_back(intern(type));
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
    }
    XdndSource(const XdndSource&) = delete;
    XdndSource& operator=(const XdndSource&) = delete;

    int requests() const { return requests_; }

private:
    void serve() {
        while (!stop_)
            pump(20, [this](const xcb_generic_event_t& event) {
                if ((event.response_type & 0x7f) == XCB_SELECTION_REQUEST)
                    answer(reinterpret_cast<const xcb_selection_request_event_t&>(event));
                return false;
            });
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
        notify(request, property);
    }

    Offer offer_;
    xcb_atom_t selection_ = 0;
    xcb_timestamp_t time_ = XCB_CURRENT_TIME;
    std::vector<xcb_atom_t> answers_;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

} // namespace tavrin::testing
