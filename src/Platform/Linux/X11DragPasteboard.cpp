#include "Platform/Linux/X11DragPasteboard.h"

#include "Platform/Linux/XcbAtom.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <poll.h>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

template <class T> struct FreeDeleter {
    void operator()(T* p) const { std::free(p); }
};
template <class T> using Reply = std::unique_ptr<T, FreeDeleter<T>>;

// Drag sources list a few dozen types at most; more is no honest list.
constexpr std::uint32_t kMaxListedTypes = 256;

constexpr std::string_view kFileTypes[] = {"text/uri-list", "x-special/gnome-copied-files", "text/x-moz-url"};

} // namespace

bool X11DragPasteboard::typesHoldFiles(const std::vector<std::string>& types) {
    return std::any_of(types.begin(), types.end(), [](const std::string& type) {
        return std::find(std::begin(kFileTypes), std::end(kFileTypes), type) != std::end(kFileTypes);
    });
}

struct X11DragPasteboard::Worker {
    Worker(std::string display, Logger logger, std::chrono::milliseconds timeout)
        : display_(std::move(display)), logger_(std::move(logger)), timeout_(timeout),
          wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
        thread_ = std::thread([this] { run(); });
    }

    ~Worker() {
        stop_ = true;
        const std::uint64_t one = 1;
        if (wake_ >= 0)
            (void)!::write(wake_, &one, sizeof one);
        if (thread_.joinable())
            thread_.join();
        if (wake_ >= 0)
            ::close(wake_);
    }

    struct State {
        long changeCount = 0;
        bool holdsFiles = false;
    };
    State state() const {
        std::lock_guard lock(mutex_);
        return state_;
    }

    void run() {
        int screenNumber = 0;
        conn_ = xcb_connect(display_.empty() ? nullptr : display_.c_str(), &screenNumber);
        if (xcb_connection_has_error(conn_) != 0) {
            logger_.notice("Arrastres: no hay servidor X; no se ven los arrastres de archivos");
            xcb_disconnect(conn_);
            return;
        }
        if (setUp(screenNumber)) {
            // A drag may run already: judged like any new one.
            pending_ = true;
            while (!stop_) {
                if (pending_) {
                    pending_ = false;
                    judge();
                    continue;
                }
                if (!waitForEvents(std::nullopt))
                    break;
            }
            xcb_destroy_window(conn_, window_);
            xcb_flush(conn_);
        }
        xcb_disconnect(conn_);
    }

    bool setUp(int screenNumber) {
        const xcb_query_extension_reply_t* fixes = xcb_get_extension_data(conn_, &xcb_xfixes_id);
        if (fixes == nullptr || fixes->present == 0) {
            logger_.error("Arrastres: el servidor X no tiene XFixes; no se ven los arrastres de archivos");
            return false;
        }
        fixesEvent_ = fixes->first_event;
        std::free(xcb_xfixes_query_version_reply(conn_, xcb_xfixes_query_version(conn_, 5, 0), nullptr));

        auto screens = xcb_setup_roots_iterator(xcb_get_setup(conn_));
        for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
            xcb_screen_next(&screens);

        selection_ = XcbAtom::intern(conn_, "XdndSelection");
        typeList_ = XcbAtom::intern(conn_, "XdndTypeList");
        uriList_ = XcbAtom::intern(conn_, "text/uri-list");
        property_ = XcbAtom::intern(conn_, "TAVRIN_DRAG");

        window_ = xcb_generate_id(conn_);
        xcb_create_window(conn_, 0, window_, screens.data->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_xfixes_select_selection_input(conn_, window_, selection_,
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
        xcb_flush(conn_);
        return xcb_connection_has_error(conn_) == 0;
    }

    // Handles every queued event; waits for one first (until `deadline`, or
    // for ever without one). False when the connection or the watcher ends.
    bool waitForEvents(std::optional<Clock::time_point> deadline) {
        if (drainEvents())
            return !stop_;
        pollfd fds[2] = {{xcb_get_file_descriptor(conn_), POLLIN, 0}, {wake_, POLLIN, 0}};
        int timeout = -1;
        if (deadline) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now());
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

    bool drainEvents() {
        bool any = false;
        while (xcb_generic_event_t* event = xcb_poll_for_event(conn_)) {
            any = true;
            handle(event);
            std::free(event);
        }
        return any;
    }

    void handle(xcb_generic_event_t* event) {
        const std::uint8_t type = event->response_type & 0x7f;
        if (type == fixesEvent_ + XCB_XFIXES_SELECTION_NOTIFY) {
            const auto* notify = reinterpret_cast<xcb_xfixes_selection_notify_event_t*>(event);
            if (notify->selection == selection_) {
                // Only the latest owner matters; an answer for an earlier one is dropped.
                owner_ = notify->subtype == XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER
                             ? notify->owner
                             : xcb_window_t{XCB_WINDOW_NONE};
                ownedSince_ = notify->selection_timestamp;
                knowsOwner_ = true;
                pending_ = true;
            }
        } else if (type == XCB_SELECTION_NOTIFY) {
            const auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(event);
            // An answer to an earlier request that came too late is not this one's.
            if (notify->requestor == window_ && notify->selection == selection_ &&
                notify->time == requestedAt_) {
                answered_ = true;
                answeredProperty_ = notify->property;
            }
        }
    }

    std::vector<std::string> listedTypes(xcb_window_t owner) {
        Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            conn_, xcb_get_property(conn_, 0, owner, typeList_, XCB_ATOM_ATOM, 0, kMaxListedTypes), nullptr));
        if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32)
            return {};
        const int count = xcb_get_property_value_length(reply.get()) / 4;
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        std::vector<xcb_get_atom_name_cookie_t> cookies;
        for (int i = 0; i < count; ++i)
            cookies.push_back(xcb_get_atom_name(conn_, atoms[i]));
        std::vector<std::string> names;
        for (auto cookie : cookies) {
            Reply<xcb_get_atom_name_reply_t> name(xcb_get_atom_name_reply(conn_, cookie, nullptr));
            if (name)
                names.emplace_back(xcb_get_atom_name_name(name.get()),
                                   xcb_get_atom_name_name_length(name.get()));
        }
        return names;
    }

    // Whether the owner hands out a file list. The list itself is not read:
    // that it exists answers. Asked first as of the time the owner took the
    // selection, as the rules for selections want; a Qt source refuses that
    // and answers a request for the current time instead.
    bool offersFileList() {
        if (offersFileListAt(ownedSince_))
            return true;
        return ownedSince_ != XCB_CURRENT_TIME && !pending_ && !stop_ && offersFileListAt(XCB_CURRENT_TIME);
    }

    bool offersFileListAt(xcb_timestamp_t time) {
        xcb_delete_property(conn_, window_, property_);
        answered_ = false;
        requestedAt_ = time;
        xcb_convert_selection(conn_, window_, selection_, uriList_, property_, time);
        xcb_flush(conn_);
        const auto deadline = Clock::now() + timeout_;
        while (!answered_) {
            if (pending_ || stop_ || Clock::now() >= deadline)
                return false;
            if (!waitForEvents(deadline) && (stop_ || xcb_connection_has_error(conn_) != 0))
                return false;
        }
        if (answeredProperty_ == XCB_ATOM_NONE)
            return false;
        Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            conn_, xcb_get_property(conn_, 0, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr));
        xcb_delete_property(conn_, window_, property_);
        xcb_flush(conn_);
        return reply && reply->type != XCB_ATOM_NONE;
    }

    void judge() {
        if (!knowsOwner_) {
            Reply<xcb_get_selection_owner_reply_t> reply(
                xcb_get_selection_owner_reply(conn_, xcb_get_selection_owner(conn_, selection_), nullptr));
            owner_ = reply ? reply->owner : xcb_window_t{XCB_WINDOW_NONE};
            knowsOwner_ = true;
        }
        const xcb_window_t owner = owner_;
        bool holdsFiles = false;
        if (owner != XCB_WINDOW_NONE) {
            // A list without files is not trusted: a Qt source lists types
            // only for long offers and leaves an earlier drag's list in place.
            holdsFiles = typesHoldFiles(listedTypes(owner)) || offersFileList();
            // A newer owner came while this one was asked: judge that one instead.
            if (pending_ || stop_)
                return;
        }
        std::lock_guard lock(mutex_);
        ++state_.changeCount;
        state_.holdsFiles = holdsFiles;
    }

    std::string display_;
    Logger logger_;
    std::chrono::milliseconds timeout_;
    int wake_ = -1;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    State state_;

    // Watcher thread only.
    xcb_connection_t* conn_ = nullptr;
    xcb_window_t window_ = XCB_WINDOW_NONE;
    std::uint8_t fixesEvent_ = 0;
    xcb_atom_t selection_ = XCB_ATOM_NONE;
    xcb_atom_t typeList_ = XCB_ATOM_NONE;
    xcb_atom_t uriList_ = XCB_ATOM_NONE;
    xcb_atom_t property_ = XCB_ATOM_NONE;
    xcb_window_t owner_ = XCB_WINDOW_NONE;
    // Until the first notice, the owner found at start, as of whenever.
    bool knowsOwner_ = false;
    xcb_timestamp_t ownedSince_ = XCB_CURRENT_TIME;
    bool pending_ = false;
    xcb_timestamp_t requestedAt_ = XCB_CURRENT_TIME;
    bool answered_ = false;
    xcb_atom_t answeredProperty_ = XCB_ATOM_NONE;
};

X11DragPasteboard::X11DragPasteboard(std::string display, Logger logger,
                                     std::chrono::milliseconds requestTimeout)
    : worker_(std::make_unique<Worker>(std::move(display), std::move(logger), requestTimeout)) {}

X11DragPasteboard::~X11DragPasteboard() = default;

long X11DragPasteboard::changeCount() const {
    return worker_->state().changeCount;
}

bool X11DragPasteboard::holdsFilePayload() const {
    return worker_->state().holdsFiles;
}

} // namespace platform
