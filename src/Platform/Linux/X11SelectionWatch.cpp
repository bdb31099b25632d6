/*
 * Watches the owner of one X selection from a thread with its own connection. start() launches
 * run(), which connects, subscribes to XFixes notices and then alternates between calling judge
 * and sleeping in poll() on the X socket and an eventfd that stop() writes to. Incoming events
 * reach handle(), which sets pending_ to ask for another judge, or answered_ and answeredProperty_
 * when a conversion is answered. convert(), called inside judge, pumps the same events, so a new
 * owner is noticed in the middle of a request and ends it.
 */
#include "Platform/Linux/X11SelectionWatch.h"

#include "Platform/Linux/XcbAtom.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace platform {

// Failed atoms are skipped, so the result can be shorter than the input and its indexes need not
// match: if the second of three fails, names[1] belongs to atoms[2].
std::vector<std::string> xcbAtomNames(xcb_connection_t* connection, const xcb_atom_t* atoms,
                                      std::size_t count) {
    std::vector<xcb_get_atom_name_cookie_t> cookies;
    cookies.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        cookies.push_back(xcb_get_atom_name(connection, atoms[i]));
    std::vector<std::string> names;
    for (auto cookie : cookies) {
        XcbReply<xcb_get_atom_name_reply_t> reply(xcb_get_atom_name_reply(connection, cookie, nullptr));
        // The name inside the reply is not null-terminated, so its length must be passed too.
        if (reply)
            names.emplace_back(xcb_get_atom_name_name(reply.get()),
                               xcb_get_atom_name_name_length(reply.get()));
    }
    return names;
}

X11SelectionWatch::X11SelectionWatch(Options options, Logger logger)
    : options_(std::move(options)), logger_(std::move(logger)),
      wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

// The thread polls wake_ until it ends, so it is joined before the descriptor is closed.
X11SelectionWatch::~X11SelectionWatch() {
    stop();
    if (wake_ >= 0)
        ::close(wake_);
}

// The callbacks are stored before the thread exists, so it can read them without a lock. An
// instance serves one run, as stop_ is not set back to false.
void X11SelectionWatch::start(Callbacks callbacks) {
    callbacks_ = std::move(callbacks);
    thread_ = std::thread([this] { run(); });
}

void X11SelectionWatch::stop() {
    // The flag is set before the write, so the woken thread finds it set. Nobody reads the
    // eventfd's count, so it stays readable and later polls return at once. Not for use inside a
    // callback, where the thread would join itself.
    stop_ = true;
    const std::uint64_t one = 1;
    if (wake_ >= 0)
        (void)!::write(wake_, &one, sizeof one);
    if (thread_.joinable())
        thread_.join();
}

void X11SelectionWatch::run() {
    int screenNumber = 0;
    conn_ = xcb_connect(options_.display.empty() ? nullptr : options_.display.c_str(), &screenNumber);
    // xcb_connect returns an object even on failure, and that object still has to be released with
    // xcb_disconnect.
    if (xcb_connection_has_error(conn_) != 0) {
        logger_.notice(options_.noServerNotice);
        xcb_disconnect(conn_);
        return;
    }
    if (connect(&screenNumber) && (!callbacks_.setUp || callbacks_.setUp())) {
        // An owner may be there already: judged like any new one.
        pending_ = true;
        while (!stop_) {
            if (pending_) {
                // Cleared before judge runs, so that a notice arriving while judge waits sets it
                // again and turns superseded() true. Clearing it afterwards would lose that owner.
                // Several notices handled together cost one judge call.
                pending_ = false;
                callbacks_.judge();
                continue;
            }
            if (!waitForEvents(std::nullopt))
                break;
        }
    }
    if (window_ != XCB_WINDOW_NONE) {
        xcb_destroy_window(conn_, window_);
        xcb_flush(conn_);
    }
    xcb_disconnect(conn_);
}

bool X11SelectionWatch::connect(int* screenNumber) {
    // The returned data belongs to the connection and must not be freed.
    const xcb_query_extension_reply_t* fixes = xcb_get_extension_data(conn_, &xcb_xfixes_id);
    if (fixes == nullptr || fixes->present == 0) {
        logger_.error(options_.noFixesError);
        return false;
    }
    fixesEvent_ = fixes->first_event;
    // XFixes expects a client to state its version before its other requests; the answer itself is
    // not needed.
    std::free(xcb_xfixes_query_version_reply(conn_, xcb_xfixes_query_version(conn_, 5, 0), nullptr));

    auto screens = xcb_setup_roots_iterator(xcb_get_setup(conn_));
    for (int i = 0; i < *screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    root_ = screens.data->root;

    selection_ = XcbAtom::intern(conn_, options_.selection);
    property_ = XcbAtom::intern(conn_, options_.property);

    window_ = xcb_generate_id(conn_);
    const std::uint32_t mask = options_.windowEvents;
    xcb_create_window(conn_, 0, window_, root_, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, mask != 0 ? XCB_CW_EVENT_MASK : 0, mask != 0 ? &mask : nullptr);
    // Besides a new owner, the loss of one is reported: its window destroyed or its client gone.
    xcb_xfixes_select_selection_input(conn_, window_, selection_,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    xcb_flush(conn_);
    return xcb_connection_has_error(conn_) == 0;
}

// Handles every queued event; waits for one first (until `deadline`, or for
// ever without one). False when the connection or the watch ends.
bool X11SelectionWatch::waitForEvents(std::optional<Clock::time_point> deadline) {
    // xcb may already have read events into its own queue while it waited for some reply. poll()
    // on the socket would not report those, so the queue is emptied before sleeping.
    if (drainEvents())
        return !stop_;
    pollfd fds[2] = {{xcb_get_file_descriptor(conn_), POLLIN, 0}, {wake_, POLLIN, 0}};
    int timeout = -1;
    if (deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now());
        // A deadline already passed gives 0, a mere look; a negative value would make poll() wait
        // for ever.
        timeout = static_cast<int>(std::max<std::int64_t>(0, left.count()));
    }
    const int ready = ::poll(fds, 2, timeout);
    if (ready < 0 && errno != EINTR)
        return false;
    if (fds[1].revents != 0 || stop_)
        return false;
    drainEvents();
    return xcb_connection_has_error(conn_) == 0 && !stop_;
}

// True when it handled at least one event.
bool X11SelectionWatch::drainEvents() {
    bool any = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(conn_)) {
        any = true;
        // The event is freed right after this call, so a callback must copy what it wants to keep.
        handle(event);
        std::free(event);
    }
    return any;
}

void X11SelectionWatch::handle(xcb_generic_event_t* event) {
    // The top bit marks events sent by another client, as an owner's answer is; without the mask
    // they would match no type.
    const std::uint8_t type = event->response_type & 0x7f;
    if (type == fixesEvent_ + XCB_XFIXES_SELECTION_NOTIFY) {
        const auto* notify = reinterpret_cast<xcb_xfixes_selection_notify_event_t*>(event);
        if (notify->selection == selection_) {
            if (callbacks_.ownerNotice)
                callbacks_.ownerNotice(*notify);
            pending_ = true;
        }
    } else if (type == XCB_SELECTION_NOTIFY) {
        const auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(event);
        if (notify->requestor == window_ && notify->selection == selection_ &&
            (!options_.answersMatchRequestTime || notify->time == requestedAt_)) {
            // A refusal counts as an answer too: the property is then XCB_ATOM_NONE.
            answered_ = true;
            answeredProperty_ = notify->property;
        }
    } else if (callbacks_.event) {
        callbacks_.event(*event);
    }
}

// The flag is a reference because handle() changes it while this loop runs. It is tested first, so
// an answer that came in together with a newer owner still counts.
bool X11SelectionWatch::waitUntil(const bool& flag, Clock::time_point deadline) {
    while (!flag) {
        if (superseded() || Clock::now() >= deadline)
            return false;
        if (!waitForEvents(deadline) && (stop_ || xcb_connection_has_error(conn_) != 0))
            return false;
    }
    return true;
}

std::optional<xcb_atom_t> X11SelectionWatch::convert(xcb_atom_t target, xcb_timestamp_t time,
                                                     std::chrono::milliseconds timeout) {
    // The old property and answered_ are cleared before the request goes out, so that leftovers of
    // an earlier conversion do not pass for this one's. The flush matters as well: xcb buffers
    // requests, and the wait would otherwise be for something not yet sent.
    xcb_delete_property(conn_, window_, property_);
    answered_ = false;
    requestedAt_ = time;
    xcb_convert_selection(conn_, window_, selection_, target, property_, time);
    xcb_flush(conn_);
    if (!waitUntil(answered_, Clock::now() + timeout))
        return std::nullopt;
    return answeredProperty_;
}

} // namespace platform
