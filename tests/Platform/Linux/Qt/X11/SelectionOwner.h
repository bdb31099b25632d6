/*
 * Acts as the owner of an X11 selection, serving fixed data from a background thread so that the
 * code under test can block while it reads. The constructor interns the atoms, claims the
 * selection and only then starts the thread, which from there on does all the work on the
 * connection. serve() hands selection requests to answer() and property changes to sendPart(), and
 * transfer_ carries the state of a transfer in parts from one to the other. Other threads touch
 * only the two atomics.
 */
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

// Another program that copies: owns a selection on a connection of its own
// and answers requests for it on a thread, the way a toolkit does, or keeps
// silent, or sends its data in parts (INCR) as owners do for large data.
class SelectionOwner : SelectionPeer {
public:
    enum class Mode { answer, silent, inParts };
    struct Offer {
        std::string target;
        std::string data;
    };

    SelectionOwner(std::vector<Offer> offers, Mode mode = Mode::answer, const char* selection = "CLIPBOARD",
                   const std::string& display = std::getenv("DISPLAY"))
        : SelectionPeer(display, 0), offers_(std::move(offers)), mode_(mode) {
        selection_ = intern(selection);
        targets_ = intern("TARGETS");
        incr_ = intern("INCR");
        // Keeps atoms_ in step with offers_: answer() finds a target's position in the first and
        // uses it as the index into the second.
        for (const auto& offer : offers_)
            atoms_.push_back(intern(offer.target));
        xcb_set_selection_owner(conn_, window_, selection_, XCB_CURRENT_TIME);
        xcb_flush(conn_);
        // Comes last, since the thread reads the atoms, offers and mode without a lock.
        thread_ = std::thread([this] { serve(); });
    }
    // The thread uses the members and the base's connection, so it has to end before they are
    // destroyed. It sees the flag when its current pump() call returns.
    ~SelectionOwner() {
        stop_ = true;
        thread_.join();
    }

    // Counts requests for TARGETS, refused ones and those left unanswered in silent mode; the
    // later parts of one transfer add nothing.
    int requests() const { return requests_; }

private:
    void serve() {
        while (!stop_)
            pump(50, [this](const xcb_generic_event_t& event) {
                // The top bit marks events that another client sent with SendEvent; masking it
                // lets both kinds match.
                const auto type = event.response_type & 0x7f;
                if (type == XCB_SELECTION_REQUEST)
                    answer(reinterpret_cast<const xcb_selection_request_event_t&>(event));
                else if (type == XCB_PROPERTY_NOTIFY)
                    sendPart(reinterpret_cast<const xcb_property_notify_event_t&>(event));
                return false;
            });
    }

    void answer(const xcb_selection_request_event_t& request) {
        ++requests_;
        if (mode_ == Mode::silent)
            return;
        xcb_atom_t property = request.property;
        if (request.target == targets_) {
            // TARGETS lists itself too, so two offers give a list of three atoms.
            std::vector<xcb_atom_t> list{targets_};
            list.insert(list.end(), atoms_.begin(), atoms_.end());
            xcb_change_property(conn_, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_ATOM, 32,
                                static_cast<std::uint32_t>(list.size()), list.data());
        } else {
            const auto it = std::find(atoms_.begin(), atoms_.end(), request.target);
            if (it == atoms_.end()) {
                // A notification without a property is how an owner refuses a target it cannot
                // supply.
                property = XCB_ATOM_NONE;
            } else {
                const std::string& data = offers_[static_cast<std::size_t>(it - atoms_.begin())].data;
                if (mode_ == Mode::inParts) {
                    const std::uint32_t size = static_cast<std::uint32_t>(data.size());
                    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
                    // The owner must be listening on the reader's window before it announces the
                    // transfer, or it could miss the first deletion and never send a part. Event
                    // masks are kept per client, so the reader's own selection of events is
                    // unaffected.
                    xcb_change_window_attributes(conn_, request.requestor, XCB_CW_EVENT_MASK, &mask);
                    xcb_change_property(conn_, XCB_PROP_MODE_REPLACE, request.requestor, property, incr_, 32,
                                        1, &size);
                    transfer_ = Transfer{request.requestor, property, request.target, data, 0, true};
                } else {
                    xcb_change_property(conn_, XCB_PROP_MODE_REPLACE, request.requestor, property,
                                        request.target, 8, static_cast<std::uint32_t>(data.size()),
                                        data.data());
                }
            }
        }
        // Sent after the property is written; the server handles one connection's requests in
        // order, so the reader finds the data in place when the notification arrives.
        notify(request, property);
    }

    // Each part goes once the reader has deleted the previous one.
    void sendPart(const xcb_property_notify_event_t& event) {
        // Writing a part raises a property event as well, with the state for a new value; only a
        // deletion asks for more. The first deletion is that of the INCR announcement itself.
        if (!transfer_.active || event.window != transfer_.requestor || event.atom != transfer_.property ||
            event.state != XCB_PROPERTY_DELETE)
            return;
        constexpr std::size_t kPart = 64 * 1024;
        // With 150000 bytes the parts are 65536, 65536, 18928 and then 0. The empty part is
        // written like the others, as it tells the reader that the data is complete.
        const std::size_t length = std::min(kPart, transfer_.data.size() - transfer_.sent);
        xcb_change_property(conn_, XCB_PROP_MODE_REPLACE, transfer_.requestor, transfer_.property,
                            transfer_.target, 8, static_cast<std::uint32_t>(length),
                            transfer_.data.data() + transfer_.sent);
        transfer_.sent += length;
        if (length == 0)
            transfer_.active = false;
        xcb_flush(conn_);
    }

    struct Transfer {
        xcb_window_t requestor = 0;
        xcb_atom_t property = 0;
        xcb_atom_t target = 0;
        std::string data;
        // Offset of the next part in data; it never passes data.size().
        std::size_t sent = 0;
        bool active = false;
    };

    std::vector<Offer> offers_;
    Mode mode_;
    xcb_atom_t selection_ = 0, targets_ = 0, incr_ = 0;
    std::vector<xcb_atom_t> atoms_;
    // Holds a single transfer: a new request in parts replaces the one under way. Only the serving
    // thread uses it.
    Transfer transfer_;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

} // namespace tavrin::testing
