#include "Platform/Linux/X11SelectionReader.h"

#include "Platform/ApplicationIdentifiers.h"
#include "Platform/Linux/ClipboardTargets.h"
#include "Platform/Linux/DesktopEntries.h"
#include "Platform/Linux/XcbAtom.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <optional>
#include <poll.h>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>
#include <xcb/res.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

template <class T> struct FreeDeleter {
    void operator()(T* p) const { std::free(p); }
};
template <class T> using Reply = std::unique_ptr<T, FreeDeleter<T>>;

std::string readSmallFile(const std::string& path, std::size_t limit) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return {};
    std::string out;
    char buffer[4096];
    while (out.size() < limit) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out.size() > limit ? out.substr(0, limit) : out;
}

std::string hostName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    return name;
}

} // namespace

struct X11SelectionReader::Worker {
    Worker(std::string display, Deliver deliver, Logger logger, Limits limits)
        : display_(std::move(display)), deliver_(std::move(deliver)), logger_(std::move(logger)),
          limits_(limits), host_(hostName()), wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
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

    void run() {
        int screenNumber = 0;
        conn_ = xcb_connect(display_.empty() ? nullptr : display_.c_str(), &screenNumber);
        if (xcb_connection_has_error(conn_) != 0) {
            logger_.notice("Portapapeles: no hay servidor X; no se ven las copias");
            xcb_disconnect(conn_);
            return;
        }
        if (!setUp(screenNumber)) {
            xcb_disconnect(conn_);
            return;
        }
        pending_ = true;
        while (!stop_) {
            if (pending_) {
                pending_ = false;
                restart_ = false;
                takeSnapshot();
                continue;
            }
            if (!waitForEvents(std::nullopt))
                break;
        }
        xcb_destroy_window(conn_, window_);
        xcb_flush(conn_);
        xcb_disconnect(conn_);
    }

    bool setUp(int screenNumber) {
        const xcb_query_extension_reply_t* fixes = xcb_get_extension_data(conn_, &xcb_xfixes_id);
        if (fixes == nullptr || fixes->present == 0) {
            logger_.error("Portapapeles: el servidor X no tiene XFixes; no se ven las copias");
            return false;
        }
        fixesEvent_ = fixes->first_event;
        std::free(xcb_xfixes_query_version_reply(conn_, xcb_xfixes_query_version(conn_, 5, 0), nullptr));
        const xcb_query_extension_reply_t* res = xcb_get_extension_data(conn_, &xcb_res_id);
        hasRes_ = res != nullptr && res->present != 0;
        if (hasRes_)
            std::free(xcb_res_query_version_reply(conn_, xcb_res_query_version(conn_, 1, 2), nullptr));

        auto screens = xcb_setup_roots_iterator(xcb_get_setup(conn_));
        for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
            xcb_screen_next(&screens);
        root_ = screens.data->root;

        clipboard_ = XcbAtom::intern(conn_, "CLIPBOARD");
        targets_ = XcbAtom::intern(conn_, "TARGETS");
        incr_ = XcbAtom::intern(conn_, "INCR");
        property_ = XcbAtom::intern(conn_, "TAVRIN_CLIPBOARD");
        activeWindow_ = XcbAtom::intern(conn_, "_NET_ACTIVE_WINDOW");
        wmPid_ = XcbAtom::intern(conn_, "_NET_WM_PID");

        window_ = xcb_generate_id(conn_);
        const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(conn_, 0, window_, root_, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
        xcb_xfixes_select_selection_input(conn_, window_, clipboard_,
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
        xcb_flush(conn_);
        return xcb_connection_has_error(conn_) == 0;
    }

    // Handles every queued event; waits for one first (until `deadline`, or
    // for ever without one). False when the connection or the reader ends.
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

    // True when it handled at least one event.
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
            if (notify->selection == clipboard_) {
                pending_ = true;
                restart_ = true;
            }
        } else if (type == XCB_SELECTION_NOTIFY) {
            const auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(event);
            if (notify->requestor == window_ && notify->selection == clipboard_) {
                selectionNotified_ = true;
                notifiedProperty_ = notify->property;
            }
        } else if (type == XCB_PROPERTY_NOTIFY) {
            const auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event);
            if (notify->window == window_ && notify->atom == property_ &&
                notify->state == XCB_PROPERTY_NEW_VALUE)
                propertyChanged_ = true;
        }
    }

    // Waits until `flag` is set, the owner changes, or time runs out.
    bool waitFor(bool& flag, Clock::time_point deadline) {
        while (!flag) {
            if (restart_ || stop_ || Clock::now() >= deadline)
                return false;
            if (!waitForEvents(deadline) && (stop_ || xcb_connection_has_error(conn_) != 0))
                return false;
        }
        return true;
    }

    std::optional<std::string> readProperty(std::size_t limit, xcb_atom_t* type) {
        const std::uint32_t words =
            static_cast<std::uint32_t>(std::min<std::size_t>(limit / 4 + 2, 0x3fffffff));
        Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            conn_, xcb_get_property(conn_, 1, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, 0, words),
            nullptr));
        if (!reply)
            return std::nullopt;
        *type = reply->type;
        if (reply->bytes_after > 0)
            return std::nullopt;
        const int length = xcb_get_property_value_length(reply.get());
        const char* value = static_cast<const char*>(xcb_get_property_value(reply.get()));
        return std::string(value, value + length);
    }

    // The owner's data for `target`, at most `limit` bytes; none when it
    // refuses, does not answer in time, sends more, or the owner changes.
    std::optional<std::string> convert(xcb_atom_t target, std::size_t limit) {
        if (target == XCB_ATOM_NONE)
            return std::nullopt;
        xcb_delete_property(conn_, window_, property_);
        selectionNotified_ = false;
        propertyChanged_ = false;
        xcb_convert_selection(conn_, window_, clipboard_, target, property_, XCB_CURRENT_TIME);
        xcb_flush(conn_);
        if (!waitFor(selectionNotified_, Clock::now() + limits_.requestTimeout) ||
            notifiedProperty_ == XCB_ATOM_NONE)
            return std::nullopt;
        xcb_atom_t type = XCB_ATOM_NONE;
        propertyChanged_ = false;
        auto data = readProperty(limit, &type);
        if (!data || type != incr_)
            return data;
        // Sent in parts: each part is a new value of the property, taken by
        // deleting it; an empty part ends the transfer.
        xcb_flush(conn_);
        std::string whole;
        for (;;) {
            if (!waitFor(propertyChanged_, Clock::now() + limits_.requestTimeout))
                return std::nullopt;
            propertyChanged_ = false;
            auto part = readProperty(limit - std::min(limit, whole.size()), &type);
            xcb_flush(conn_);
            if (!part)
                return std::nullopt;
            if (part->empty())
                return whole;
            whole += *part;
            if (whole.size() > limit)
                return std::nullopt;
        }
    }

    std::vector<std::string> atomNames(const std::string& data) {
        std::vector<xcb_get_atom_name_cookie_t> cookies;
        for (std::size_t i = 0; i + 4 <= data.size(); i += 4) {
            xcb_atom_t atom = 0;
            std::memcpy(&atom, data.data() + i, 4);
            cookies.push_back(xcb_get_atom_name(conn_, atom));
        }
        std::vector<std::string> names;
        for (auto cookie : cookies) {
            Reply<xcb_get_atom_name_reply_t> reply(xcb_get_atom_name_reply(conn_, cookie, nullptr));
            if (reply)
                names.emplace_back(xcb_get_atom_name_name(reply.get()),
                                   xcb_get_atom_name_name_length(reply.get()));
        }
        return names;
    }

    std::optional<int> windowPid(xcb_window_t window) {
        if (window == XCB_WINDOW_NONE)
            return std::nullopt;
        if (hasRes_) {
            xcb_res_client_id_spec_t spec{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
            Reply<xcb_res_query_client_ids_reply_t> reply(
                xcb_res_query_client_ids_reply(conn_, xcb_res_query_client_ids(conn_, 1, &spec), nullptr));
            if (reply) {
                for (auto it = xcb_res_query_client_ids_ids_iterator(reply.get()); it.rem > 0;
                     xcb_res_client_id_value_next(&it)) {
                    if ((it.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) != 0 &&
                        xcb_res_client_id_value_value_length(it.data) >= 1)
                        return static_cast<int>(*xcb_res_client_id_value_value(it.data));
                }
            }
        }
        Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            conn_, xcb_get_property(conn_, 0, window, wmPid_, XCB_ATOM_CARDINAL, 0, 1), nullptr));
        if (reply && xcb_get_property_value_length(reply.get()) == 4)
            return static_cast<int>(*static_cast<std::uint32_t*>(xcb_get_property_value(reply.get())));
        return std::nullopt;
    }

    std::optional<WindowClass> windowClass(xcb_window_t window) {
        Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            conn_, xcb_get_property(conn_, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256), nullptr));
        if (!reply)
            return std::nullopt;
        return parseWindowClass(
            std::string_view(static_cast<const char*>(xcb_get_property_value(reply.get())),
                             static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))));
    }

    xcb_window_t activeWindow() {
        Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            conn_, xcb_get_property(conn_, 0, root_, activeWindow_, XCB_ATOM_WINDOW, 0, 1), nullptr));
        if (reply && xcb_get_property_value_length(reply.get()) == 4)
            return *static_cast<xcb_window_t*>(xcb_get_property_value(reply.get()));
        return XCB_WINDOW_NONE;
    }

    const std::vector<DesktopEntry>& desktopEntries() {
        // Read once, on this thread, the first time a window's class is all
        // there is to go by; refreshed now and then for apps installed later.
        const auto now = Clock::now();
        if (!entriesRead_ || now - entriesTime_ > std::chrono::minutes(5)) {
            const char* dataHome = std::getenv("XDG_DATA_HOME");
            const char* dataDirs = std::getenv("XDG_DATA_DIRS");
            const char* home = std::getenv("HOME");
            const char* locale = std::getenv("LANG");
            entries_ = readDesktopEntries(
                applicationDirectories(dataHome ? std::optional<std::string>(dataHome) : std::nullopt,
                                       dataDirs ? std::optional<std::string>(dataDirs) : std::nullopt,
                                       home ? home : "/"),
                desktopEntryLanguages(locale ? locale : ""));
            entriesRead_ = true;
            entriesTime_ = now;
        }
        return entries_;
    }

    std::optional<std::string> identify(xcb_window_t window) {
        if (window == XCB_WINDOW_NONE)
            return std::nullopt;
        if (auto pid = windowPid(window); pid && *pid > 0) {
            const std::string proc = "/proc/" + std::to_string(*pid);
            if (auto id = cgroupApplicationIdentifier(readSmallFile(proc + "/cgroup", 64 * 1024)))
                return id;
            if (auto id = environmentApplicationIdentifier(readSmallFile(proc + "/environ", 1024 * 1024)))
                return id;
        }
        if (auto cls = windowClass(window))
            return desktopIdForWindowClass(*cls, desktopEntries());
        return std::nullopt;
    }

    void takeSnapshot() {
        Reply<xcb_get_selection_owner_reply_t> ownerReply(
            xcb_get_selection_owner_reply(conn_, xcb_get_selection_owner(conn_, clipboard_), nullptr));
        const xcb_window_t owner = ownerReply ? ownerReply->owner : xcb_window_t{XCB_WINDOW_NONE};
        ClipboardSnapshot snapshot;
        if (owner != XCB_WINDOW_NONE) {
            if (limits_.skipsOwnProcess && windowPid(owner) == static_cast<int>(::getpid()))
                return;
            auto targetData = convert(targets_, 64 * 1024);
            if (restart_ || stop_)
                return;
            const std::vector<std::string> targets =
                targetData ? atomNames(*targetData) : std::vector<std::string>{};
            snapshot.types = clipboardTypes(targets);
            const auto has = [&](std::string_view target) {
                return std::find(targets.begin(), targets.end(), target) != targets.end();
            };
            if (auto target = preferredTextTarget(targets))
                if (auto text = convert(XcbAtom::intern(conn_, *target), limits_.textBytes))
                    snapshot.items.push_back(PasteboardItem{std::string(pasteboardType::plainText),
                                                            bytesOf(clipboardText(*text))});
            for (const std::string_view image : {pasteboardType::png, pasteboardType::tiff}) {
                if (!has(image))
                    continue;
                if (auto data = convert(XcbAtom::intern(conn_, image), limits_.imageBytes)) {
                    snapshot.items.push_back(PasteboardItem{std::string(image), bytesOf(*data)});
                    break;
                }
                if (restart_ || stop_)
                    break;
            }
            if (auto target = preferredFileListTarget(targets))
                if (auto list = convert(XcbAtom::intern(conn_, *target), limits_.fileListBytes))
                    snapshot.filePaths =
                        localFilePaths(*list, host_, *target == "x-special/gnome-copied-files");
            if (restart_ || stop_)
                return;
            addSource(snapshot, identify(owner));
            addSource(snapshot, identify(activeWindow()));
        }
        if (!restart_ && !stop_)
            deliver_(std::move(snapshot));
    }

    static std::vector<std::uint8_t> bytesOf(const std::string& text) {
        return std::vector<std::uint8_t>(text.begin(), text.end());
    }
    static void addSource(ClipboardSnapshot& snapshot, std::optional<std::string> id) {
        if (id && std::find(snapshot.sourceIdentifiers.begin(), snapshot.sourceIdentifiers.end(), *id) ==
                      snapshot.sourceIdentifiers.end())
            snapshot.sourceIdentifiers.push_back(std::move(*id));
    }

    std::string display_;
    Deliver deliver_;
    Logger logger_;
    Limits limits_;
    std::string host_;
    int wake_ = -1;
    std::atomic<bool> stop_{false};
    std::thread thread_;

    // Reader thread only.
    xcb_connection_t* conn_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_window_t window_ = XCB_WINDOW_NONE;
    std::uint8_t fixesEvent_ = 0;
    bool hasRes_ = false;
    xcb_atom_t clipboard_ = XCB_ATOM_NONE;
    xcb_atom_t targets_ = XCB_ATOM_NONE;
    xcb_atom_t incr_ = XCB_ATOM_NONE;
    xcb_atom_t property_ = XCB_ATOM_NONE;
    xcb_atom_t activeWindow_ = XCB_ATOM_NONE;
    xcb_atom_t wmPid_ = XCB_ATOM_NONE;
    bool pending_ = false;
    bool restart_ = false;
    bool selectionNotified_ = false;
    xcb_atom_t notifiedProperty_ = XCB_ATOM_NONE;
    bool propertyChanged_ = false;
    std::vector<DesktopEntry> entries_;
    bool entriesRead_ = false;
    Clock::time_point entriesTime_{};
};

X11SelectionReader::X11SelectionReader(std::string display, Deliver deliver, Logger logger, Limits limits)
    : worker_(std::make_unique<Worker>(std::move(display), std::move(deliver), std::move(logger), limits)) {}

X11SelectionReader::~X11SelectionReader() = default;

} // namespace platform
