/*
 * Follows the pointer on a thread of its own and hands each watch the moves it wants. open() does
 * the setup that can be refused, then the constructor starts the thread, which sleeps in poll() on
 * the X socket and an eventfd. Raw motion only says that something moved: the position comes from
 * a query, which is compared with the last one and then with the zones. Watches are shared under
 * mutex_, while stop_ and sampleAsked_ are atomics, each set before a write to the eventfd ends
 * the sleep.
 */
#include "Platform/Linux/X11PointerZones.h"

#include <cerrno>
#include <cstdlib>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xinput.h>

namespace platform {

namespace {

// The request wants the mask words right behind their header, hence one struct for both; the 1 is
// the mask's length in 4-byte units.
bool selectRawMotion(xcb_connection_t* connection, xcb_window_t root) {
    struct {
        xcb_input_event_mask_t head;
        std::uint32_t mask;
    } selection{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, XCB_INPUT_XI_EVENT_MASK_RAW_MOTION};
    xcb_generic_error_t* error = xcb_request_check(
        connection, xcb_input_xi_select_events_checked(connection, root, 1, &selection.head));
    std::free(error);
    return error == nullptr;
}

} // namespace

std::unique_ptr<X11PointerZones> X11PointerZones::open(const std::string& display, Reporter report,
                                                       std::function<void()> onLost) {
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(display.empty() ? nullptr : display.c_str(), &screenNumber);
    if (xcb_connection_has_error(connection) != 0) {
        // xcb_connect returns an object even when it fails, and that one has to be released too.
        xcb_disconnect(connection);
        return nullptr;
    }
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // A display ending in ".1" gives screen number 1, so one step; running out of screens leaves
    // rem at 0 and fails the check below.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_input_id);
    bool ready = screens.rem > 0 && extension != nullptr && extension->present != 0;
    if (ready) {
        // Announcing 2.2 gets raw events even while another client grabs the pointer.
        auto* version = xcb_input_xi_query_version_reply(
            connection, xcb_input_xi_query_version(connection, 2, 2), nullptr);
        ready = version != nullptr && version->major_version >= 2;
        std::free(version);
    }
    // -1 also stands for each earlier failure, so screens.data is read only once a screen is known
    // to exist.
    const int wake = ready ? ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK) : -1;
    if (wake < 0 || !selectRawMotion(connection, screens.data->root)) {
        if (wake >= 0) {
            ::close(wake);
        }
        xcb_disconnect(connection);
        return nullptr;
    }
    return std::unique_ptr<X11PointerZones>(new X11PointerZones(
        connection, screens.data->root, extension->major_opcode, wake, std::move(report), std::move(onLost)));
}

X11PointerZones::X11PointerZones(xcb_connection_t* connection, std::uint32_t root, std::uint8_t opcode,
                                 int wake, Reporter report, std::function<void()> onLost)
    : connection_(connection), root_(root), opcode_(opcode), wake_(wake), report_(std::move(report)),
      onLost_(std::move(onLost)) {
    thread_ = std::thread([this] { run(); });
}

X11PointerZones::~X11PointerZones() {
    // Set before the wake: a thread woken first could still read false and go back to sleep. The
    // join comes before the closing, since the thread uses both descriptors.
    stop_ = true;
    wake();
    thread_.join();
    ::close(wake_);
    // The server forgets our selection with the connection.
    xcb_disconnect(connection_);
}

std::uint64_t X11PointerZones::addWatch() {
    std::lock_guard lock(mutex_);
    // Numbers start at 1 and are not handed out again after a removal.
    const std::uint64_t watch = ++nextWatch_;
    watches_[watch] = Watch{};
    return watch;
}

void X11PointerZones::removeWatch(std::uint64_t watch) {
    std::lock_guard lock(mutex_);
    // A report already gathered by readPointer() can still arrive after this returns.
    watches_.erase(watch);
}

bool X11PointerZones::hasWatches() const {
    std::lock_guard lock(mutex_);
    return !watches_.empty();
}

void X11PointerZones::setZone(std::uint64_t watch, std::optional<Zone> zone) {
    // Read at the next burst: a zone by itself gives the thread nothing to do.
    std::lock_guard lock(mutex_);
    const auto it = watches_.find(watch);
    // An equal zone keeps its remembered side, so setting it again causes no extra report.
    if (it == watches_.end() || it->second.zone == zone) {
        return;
    }
    it->second = Watch{zone, std::nullopt};
}

void X11PointerZones::sample() {
    sampleAsked_ = true;
    wake();
}

void X11PointerZones::wake() {
    const std::uint64_t one = 1;
    (void)!::write(wake_, &one, sizeof one);
}

void X11PointerZones::run() {
    pollfd fds[2] = {{xcb_get_file_descriptor(connection_), POLLIN, 0}, {wake_, POLLIN, 0}};
    // What open() asked may have brought events along.
    bool readable = true;
    while (!stop_) {
        // A fast mouse sends hundreds of raw events a second: one position
        // per burst. The socket is read only when poll() says so: events
        // that came in with the pointer's position are queued already.
        bool moved = drainEvents(readable);
        if (xcb_connection_has_error(connection_) != 0) {
            break;
        }
        // The exchange stands first so that it runs even when moved is true; otherwise the request
        // would stay set and cost a second reading.
        moved = sampleAsked_.exchange(false) || moved;
        if (moved) {
            readPointer();
            readable = false;
            continue;
        }
        if (::poll(fds, 2, -1) < 0 && errno != EINTR) {
            break;
        }
        // Errors and hang-ups count as readable too: the next drain then meets the broken
        // connection and the loop ends.
        readable = fds[0].revents != 0;
        if ((fds[1].revents & POLLIN) != 0) {
            // One read resets the counter, however many wakes were added to it.
            std::uint64_t count = 0;
            (void)!::read(wake_, &count, sizeof count);
        }
    }
    if (!stop_ && onLost_) {
        onLost_();
    }
}

bool X11PointerZones::drainEvents(bool readSocket) {
    bool moved = false;
    xcb_generic_event_t* event =
        readSocket ? xcb_poll_for_event(connection_) : xcb_poll_for_queued_event(connection_);
    for (; event != nullptr; event = xcb_poll_for_queued_event(connection_)) {
        // The top bit only marks events sent by another client.
        if ((event->response_type & 0x7F) == XCB_GE_GENERIC) {
            const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
            // Extensions share this event type and number their own events, so the opcode has to
            // match as well.
            moved = moved || (generic->extension == opcode_ && generic->event_type == XCB_INPUT_RAW_MOTION);
        }
        std::free(event);
    }
    return moved;
}

void X11PointerZones::readPointer() {
    auto* pointer = xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, root_), nullptr);
    if (pointer == nullptr) {
        return;
    }
    const int x = pointer->root_x;
    const int y = pointer->root_y;
    const bool onThisScreen = pointer->same_screen != 0;
    std::free(pointer);
    if (!onThisScreen) {
        return;
    }
    // A crossing of one of our windows, or raw motion that took the pointer
    // nowhere (pushed against the screen's edge), is no move.
    if (lastPosition_ == std::pair{x, y}) {
        return;
    }
    lastPosition_ = std::pair{x, y};
    std::vector<Report> reports;
    {
        std::lock_guard lock(mutex_);
        for (auto& [id, watch] : watches_) {
            if (watch.zone) {
                // With left 0, right 100 and y within the zone, x going 50, 60, 100 reports the
                // first (no side known yet), skips the second and reports the third, which is
                // outside.
                const bool inside = watch.zone->contains(x, y);
                if (watch.inside == inside) {
                    continue;
                }
                watch.inside = inside;
            }
            reports.push_back({id, x, y});
        }
    }
    // Outside the lock: a report may change the zones from its thread.
    for (const auto& report : reports) {
        report_(report);
    }
}

} // namespace platform
