#pragma once

#include "Platform/Logger.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

namespace platform {

// An xcb reply, freed with the C allocator that made it.
template <class T> struct XcbFree {
    void operator()(T* p) const { std::free(p); }
};
template <class T> using XcbReply = std::unique_ptr<T, XcbFree<T>>;

// The names of `count` atoms, asked for in one round trip; an atom the
// server does not know is left out.
std::vector<std::string> xcbAtomNames(xcb_connection_t* connection, const xcb_atom_t* atoms,
                                      std::size_t count);

// One selection's owners, watched on a thread and X connection of its own:
// X tells of every new owner (XFixes), and `judge` runs on that thread once
// at start and again after each notice. Requests to the owner made from
// `judge` wait a bounded time and give up when a newer owner comes or the
// watch stops, so that a slow owner never holds up a newer one.
//
// `stop` (and the destructor) wakes the thread and waits for it, so no
// callback runs afterwards. Without an X server or XFixes it logs once and
// calls nothing.
class X11SelectionWatch final {
public:
    using Clock = std::chrono::steady_clock;

    struct Options {
        // As DISPLAY names it; empty for the environment's.
        std::string display;
        std::string selection;
        // The property on the watch's window that conversions land in.
        std::string property;
        // Events the watch's window itself listens to.
        std::uint32_t windowEvents = 0;
        // Take an answer only when it names the request's time: a late
        // answer to an earlier request is then not mistaken for this one's.
        bool answersMatchRequestTime = false;
        std::string noServerNotice;
        std::string noFixesError;
    };
    struct Callbacks {
        std::function<void()> judge;
        // Every notice of a new owner (or none) of the selection.
        std::function<void(const xcb_xfixes_selection_notify_event_t&)> ownerNotice;
        // Every other event but the answers to conversions.
        std::function<void(const xcb_generic_event_t&)> event;
        // Once connected, before the first `judge`; false gives up.
        std::function<bool()> setUp;
    };

    X11SelectionWatch(Options options, Logger logger);
    ~X11SelectionWatch();
    X11SelectionWatch(const X11SelectionWatch&) = delete;
    X11SelectionWatch& operator=(const X11SelectionWatch&) = delete;

    void start(Callbacks callbacks);
    void stop();

    // Watch thread only.
    xcb_connection_t* connection() const { return conn_; }
    xcb_window_t root() const { return root_; }
    xcb_window_t window() const { return window_; }
    xcb_atom_t selection() const { return selection_; }
    xcb_atom_t property() const { return property_; }
    // A newer owner came since `judge` began, or the watch is stopping.
    bool superseded() const { return pending_ || stop_; }

    // Asks the owner to convert the selection to `target` into `property()`
    // (emptied first). The property it answered with (XCB_ATOM_NONE for a
    // refusal); none when it did not answer within `timeout` or the request
    // was superseded.
    std::optional<xcb_atom_t> convert(xcb_atom_t target, xcb_timestamp_t time,
                                      std::chrono::milliseconds timeout);
    // Handles events until `flag` is set (true) or `deadline` passes, the
    // request is superseded or the connection ends (false).
    bool waitUntil(const bool& flag, Clock::time_point deadline);

private:
    void run();
    bool connect(int* screenNumber);
    bool waitForEvents(std::optional<Clock::time_point> deadline);
    bool drainEvents();
    void handle(xcb_generic_event_t* event);

    Options options_;
    Logger logger_;
    Callbacks callbacks_;
    int wake_ = -1;
    std::atomic<bool> stop_{false};
    std::thread thread_;

    // Watch thread only.
    xcb_connection_t* conn_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_window_t window_ = XCB_WINDOW_NONE;
    std::uint8_t fixesEvent_ = 0;
    xcb_atom_t selection_ = XCB_ATOM_NONE;
    xcb_atom_t property_ = XCB_ATOM_NONE;
    bool pending_ = false;
    xcb_timestamp_t requestedAt_ = XCB_CURRENT_TIME;
    bool answered_ = false;
    xcb_atom_t answeredProperty_ = XCB_ATOM_NONE;
};

} // namespace platform
