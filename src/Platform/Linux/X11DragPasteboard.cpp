#include "Platform/Linux/X11DragPasteboard.h"

#include "Platform/Linux/X11SelectionWatch.h"
#include "Platform/Linux/XcbAtom.h"

#include <algorithm>
#include <mutex>
#include <xcb/xcb.h>

namespace platform {
namespace {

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
        : timeout_(timeout),
          watch_({.display = std::move(display),
                  .selection = "XdndSelection",
                  .property = "TAVRIN_DRAG",
                  // An answer to an earlier request that came too late is not this one's.
                  .answersMatchRequestTime = true,
                  .noServerNotice = "Arrastres: no hay servidor X; no se ven los arrastres de archivos",
                  .noFixesError =
                      "Arrastres: el servidor X no tiene XFixes; no se ven los arrastres de archivos"},
                 std::move(logger)) {
        watch_.start({.judge = [this] { judge(); },
                      .ownerNotice =
                          [this](const xcb_xfixes_selection_notify_event_t& notify) { noticeOwner(notify); },
                      .event = {},
                      .setUp = [this] { return setUp(); }});
    }

    ~Worker() { watch_.stop(); }

    struct State {
        long changeCount = 0;
        bool holdsFiles = false;
    };
    State state() const {
        std::lock_guard lock(mutex_);
        return state_;
    }

    bool setUp() {
        xcb_connection_t* conn = watch_.connection();
        typeList_ = XcbAtom::intern(conn, "XdndTypeList");
        uriList_ = XcbAtom::intern(conn, "text/uri-list");
        return true;
    }

    void noticeOwner(const xcb_xfixes_selection_notify_event_t& notify) {
        // Only the latest owner matters; an answer for an earlier one is dropped.
        owner_ = notify.subtype == XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER
                     ? notify.owner
                     : xcb_window_t{XCB_WINDOW_NONE};
        ownedSince_ = notify.selection_timestamp;
        knowsOwner_ = true;
    }

    std::vector<std::string> listedTypes(xcb_window_t owner) {
        xcb_connection_t* conn = watch_.connection();
        XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            conn, xcb_get_property(conn, 0, owner, typeList_, XCB_ATOM_ATOM, 0, kMaxListedTypes), nullptr));
        if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32)
            return {};
        return xcbAtomNames(conn, static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get())),
                            static_cast<std::size_t>(xcb_get_property_value_length(reply.get()) / 4));
    }

    // Whether the owner hands out a file list. The list itself is not read:
    // that it exists answers. Asked first as of the time the owner took the
    // selection, as the rules for selections want; a Qt source refuses that
    // and answers a request for the current time instead.
    bool offersFileList() {
        if (offersFileListAt(ownedSince_))
            return true;
        return ownedSince_ != XCB_CURRENT_TIME && !watch_.superseded() && offersFileListAt(XCB_CURRENT_TIME);
    }

    bool offersFileListAt(xcb_timestamp_t time) {
        const auto answered = watch_.convert(uriList_, time, timeout_);
        if (!answered || *answered == XCB_ATOM_NONE)
            return false;
        xcb_connection_t* conn = watch_.connection();
        XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            conn,
            xcb_get_property(conn, 0, watch_.window(), watch_.property(), XCB_GET_PROPERTY_TYPE_ANY, 0, 0),
            nullptr));
        xcb_delete_property(conn, watch_.window(), watch_.property());
        xcb_flush(conn);
        return reply && reply->type != XCB_ATOM_NONE;
    }

    void judge() {
        xcb_connection_t* conn = watch_.connection();
        if (!knowsOwner_) {
            XcbReply<xcb_get_selection_owner_reply_t> reply(xcb_get_selection_owner_reply(
                conn, xcb_get_selection_owner(conn, watch_.selection()), nullptr));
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
            if (watch_.superseded())
                return;
        }
        std::lock_guard lock(mutex_);
        ++state_.changeCount;
        state_.holdsFiles = holdsFiles;
    }

    std::chrono::milliseconds timeout_;
    mutable std::mutex mutex_;
    State state_;

    // Watcher thread only.
    xcb_atom_t typeList_ = XCB_ATOM_NONE;
    xcb_atom_t uriList_ = XCB_ATOM_NONE;
    xcb_window_t owner_ = XCB_WINDOW_NONE;
    // Until the first notice, the owner found at start, as of whenever.
    bool knowsOwner_ = false;
    xcb_timestamp_t ownedSince_ = XCB_CURRENT_TIME;

    // Last, so that it starts once the rest is there.
    X11SelectionWatch watch_;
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
