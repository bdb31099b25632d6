/*
 * Turns each new owner of the clipboard into one snapshot. The Worker gives X11SelectionWatch its
 * callbacks, and takeSnapshot() does the work: it lists the owner's targets, converts the
 * preferred text, image and file list, and looks up the applications behind the owner and the
 * active window. convert() receives data through a property of the watch's window, whole or in
 * parts, with handle() noting each new value. A newer owner makes a running snapshot worthless, so
 * superseded() is asked between the steps and an overtaken snapshot is dropped.
 */
#include "Platform/Linux/X11SelectionReader.h"

#include "Platform/ApplicationIdentifiers.h"
#include "Platform/Linux/ClipboardTargets.h"
#include "Platform/Linux/DesktopEntries.h"
#include "Platform/Linux/X11SelectionWatch.h"
#include "Platform/Linux/XcbAtom.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <unistd.h>
#include <xcb/res.h>
#include <xcb/xcb.h>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

template <class T> struct FreeDeleter {
    void operator()(T* p) const { std::free(p); }
};
template <class T> using Reply = std::unique_ptr<T, FreeDeleter<T>>;

// Reads until the end instead of asking for the size first, because files under /proc report a
// size of 0. A file that can't be opened gives the same empty text as an empty one, and a read
// error keeps what came before it.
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
    // Whole buffers are appended, so the text can overshoot: a limit of 5000 may collect 8192
    // bytes, which are cut here.
    return out.size() > limit ? out.substr(0, limit) : out;
}

std::string hostName() {
    // Zeroed and offered one byte short, so the name ends in a null even if it was cut to fit.
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    return name;
}

} // namespace

struct X11SelectionReader::Worker {
    Worker(std::string display, Deliver deliver, Logger logger, Limits limits)
        : deliver_(std::move(deliver)), limits_(limits), host_(hostName()),
          watch_({.display = std::move(display),
                  .selection = "CLIPBOARD",
                  .property = "TAVRIN_CLIPBOARD",
                  .windowEvents = XCB_EVENT_MASK_PROPERTY_CHANGE,
                  .answersMatchRequestTime = false,
                  .noServerNotice = "Portapapeles: no hay servidor X; no se ven las copias",
                  .noFixesError = "Portapapeles: el servidor X no tiene XFixes; no se ven las copias"},
                 std::move(logger)) {
        // The callbacks hold `this` and reach nearly all the fields, so the watch starts only
        // here, with every member built.
        watch_.start({.judge = [this] { takeSnapshot(); },
                      .ownerNotice = {},
                      .event = [this](const xcb_generic_event_t& event) { handle(event); },
                      .setUp = [this] { return setUp(); }});
    }

    // Stopped explicitly, while the members that the callbacks use still exist.
    ~Worker() { watch_.stop(); }

    bool setUp() {
        conn_ = watch_.connection();
        window_ = watch_.window();
        clipboard_ = watch_.selection();
        property_ = watch_.property();
        const xcb_query_extension_reply_t* res = xcb_get_extension_data(conn_, &xcb_res_id);
        hasRes_ = res != nullptr && res->present != 0;
        // The client has to announce 1.2, the version that brought the client id query windowPid()
        // uses; the reply itself isn't needed.
        if (hasRes_)
            std::free(xcb_res_query_version_reply(conn_, xcb_res_query_version(conn_, 1, 2), nullptr));
        targets_ = XcbAtom::intern(conn_, "TARGETS");
        incr_ = XcbAtom::intern(conn_, "INCR");
        activeWindow_ = XcbAtom::intern(conn_, "_NET_ACTIVE_WINDOW");
        wmPid_ = XcbAtom::intern(conn_, "_NET_WM_PID");
        return xcb_connection_has_error(conn_) == 0;
    }

    void handle(const xcb_generic_event_t& event) {
        if ((event.response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return;
        const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        // Our own reads delete the property, which raises a notice as well; only a new value means
        // that the owner has sent something.
        if (notify.window == window_ && notify.atom == property_ && notify.state == XCB_PROPERTY_NEW_VALUE)
            propertyChanged_ = true;
    }

    // Reads the property and deletes it in one request. The server deletes it only when nothing is
    // left over, so a value that is too long gives none and stays in place.
    std::optional<std::string> readProperty(std::size_t limit, xcb_atom_t* type) {
        // The length counts 4-byte units: a limit of 10 asks for 10 / 4 + 2 = 4 units, or 16
        // bytes. The cap keeps the length in bytes within 32 bits.
        const std::uint32_t words =
            static_cast<std::uint32_t>(std::min<std::size_t>(limit / 4 + 2, 0x3fffffff));
        XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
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
        propertyChanged_ = false;
        // Two ways to fail: no answer at all, or an answer without a property, which is the
        // owner's refusal.
        const auto answered = watch_.convert(target, XCB_CURRENT_TIME, limits_.requestTimeout);
        if (!answered || *answered == XCB_ATOM_NONE)
            return std::nullopt;
        xcb_atom_t type = XCB_ATOM_NONE;
        // Cleared again because the answer itself was a new value. Reading an INCR marker deletes
        // it, and that tells the owner to send the first part, whose notice must not be mistaken
        // for the old one.
        propertyChanged_ = false;
        auto data = readProperty(limit, &type);
        if (!data || type != incr_)
            return data;
        // Sent in parts: each part is a new value of the property, taken by
        // deleting it; an empty part ends the transfer.
        xcb_flush(conn_);
        std::string whole;
        for (;;) {
            // The time allowed starts afresh for each part, so a long transfer that keeps moving
            // may take longer than requestTimeout in total.
            if (!watch_.waitUntil(propertyChanged_, Clock::now() + limits_.requestTimeout))
                return std::nullopt;
            // Cleared before the read, not after: the read's delete lets the owner write the next
            // part at once, and its notice would be lost.
            propertyChanged_ = false;
            // Only the rest of the limit is asked for: with 90 of 100 bytes taken, 10 are left,
            // which asks for 16 bytes. A longer part fails in readProperty(), and one of 11 to 16
            // bytes fails the size check below.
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
        // An owner that went mid-answer leaves no list, and copying nothing
        // from an empty buffer is still not allowed.
        if (data.size() < sizeof(xcb_atom_t)) {
            return {};
        }
        // The division drops an incomplete atom at the end: 10 bytes give 2 atoms. The bytes are
        // copied because a string's buffer isn't an array of atoms.
        std::vector<xcb_atom_t> atoms(data.size() / sizeof(xcb_atom_t));
        std::memcpy(atoms.data(), data.data(), atoms.size() * sizeof(xcb_atom_t));
        return xcbAtomNames(conn_, atoms.data(), atoms.size());
    }

    // Asks the server first, which knows the process behind a local connection, and then falls
    // back on _NET_WM_PID, which the client sets itself and may leave out.
    std::optional<int> windowPid(xcb_window_t window) {
        if (window == XCB_WINDOW_NONE)
            return std::nullopt;
        if (hasRes_) {
            xcb_res_client_id_spec_t spec{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
            XcbReply<xcb_res_query_client_ids_reply_t> reply(
                xcb_res_query_client_ids_reply(conn_, xcb_res_query_client_ids(conn_, 1, &spec), nullptr));
            // A server that doesn't know the query answers with an error and so no reply, which
            // leads on to the property below.
            if (reply) {
                for (auto it = xcb_res_query_client_ids_ids_iterator(reply.get()); it.rem > 0;
                     xcb_res_client_id_value_next(&it)) {
                    if ((it.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) != 0 &&
                        xcb_res_client_id_value_value_length(it.data) >= 1)
                        return static_cast<int>(*xcb_res_client_id_value_value(it.data));
                }
            }
        }
        XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            conn_, xcb_get_property(conn_, 0, window, wmPid_, XCB_ATOM_CARDINAL, 0, 1), nullptr));
        // Exactly one 32-bit value; a property that is missing or of another type has length 0 and
        // gives none.
        if (reply && xcb_get_property_value_length(reply.get()) == 4)
            return static_cast<int>(*static_cast<std::uint32_t*>(xcb_get_property_value(reply.get())));
        return std::nullopt;
    }

    std::optional<WindowClass> windowClass(xcb_window_t window) {
        XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            conn_, xcb_get_property(conn_, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256), nullptr));
        if (!reply)
            return std::nullopt;
        // Passed with its length, since WM_CLASS holds two strings, each ended by a null, and a
        // plain C string would stop after the first.
        return parseWindowClass(
            std::string_view(static_cast<const char*>(xcb_get_property_value(reply.get())),
                             static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))));
    }

    xcb_window_t activeWindow() {
        XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            conn_, xcb_get_property(conn_, 0, watch_.root(), activeWindow_, XCB_ATOM_WINDOW, 0, 1), nullptr));
        if (reply && xcb_get_property_value_length(reply.get()) == 4)
            return *static_cast<xcb_window_t*>(xcb_get_property_value(reply.get()));
        return XCB_WINDOW_NONE;
    }

    const std::vector<DesktopEntry>& desktopEntries() {
        // Read once, on this thread, the first time a window's class is all
        // there is to go by; refreshed now and then for apps installed later.
        const auto now = Clock::now();
        // The returned reference stays valid, but a call after the five minutes replaces the
        // entries behind it, so don't hold on to it or to anything inside.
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

    // The first source with an answer wins: the process's cgroup, then its environment, then the
    // window's class. The class comes last because it may have to read all desktop entries.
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

    // Without an owner the snapshot goes out empty, which is how a cleared clipboard is told.
    void takeSnapshot() {
        XcbReply<xcb_get_selection_owner_reply_t> ownerReply(
            xcb_get_selection_owner_reply(conn_, xcb_get_selection_owner(conn_, clipboard_), nullptr));
        const xcb_window_t owner = ownerReply ? ownerReply->owner : xcb_window_t{XCB_WINDOW_NONE};
        ClipboardSnapshot snapshot;
        if (owner != XCB_WINDOW_NONE) {
            // An owner whose process is unknown compares unequal and is read like any other
            // program.
            if (limits_.skipsOwnProcess && windowPid(owner) == static_cast<int>(::getpid()))
                return;
            // An owner that doesn't list its targets still yields a snapshot, without types or
            // data but with the sources found.
            auto targetData = convert(targets_, 64 * 1024);
            if (watch_.superseded())
                return;
            const std::vector<std::string> targets =
                targetData ? atomNames(*targetData) : std::vector<std::string>{};
            snapshot.types = clipboardTypes(targets);
            const auto has = [&](std::string_view target) {
                return std::find(targets.begin(), targets.end(), target) != targets.end();
            };
            // Text that is refused, late or too large is left out as an item, while its type stays
            // in the list.
            if (auto target = preferredTextTarget(targets))
                if (auto text = convert(XcbAtom::intern(conn_, *target), limits_.textBytes))
                    snapshot.items.push_back(PasteboardItem{std::string(pasteboardType::plainText),
                                                            bytesOf(clipboardText(*text))});
            // The order is the preference: TIFF is fetched only when PNG isn't offered or its
            // conversion failed, and the first success ends the loop.
            for (const std::string_view image : {pasteboardType::png, pasteboardType::tiff}) {
                if (!has(image))
                    continue;
                if (auto data = convert(XcbAtom::intern(conn_, image), limits_.imageBytes)) {
                    snapshot.items.push_back(PasteboardItem{std::string(image), bytesOf(*data)});
                    break;
                }
                if (watch_.superseded())
                    break;
            }
            if (auto target = preferredFileListTarget(targets)) {
                // This target puts a line with the action, copy or cut, before the addresses, so
                // the parsers have to know which form they get.
                const bool gnome = *target == "x-special/gnome-copied-files";
                if (auto list = convert(XcbAtom::intern(conn_, *target), limits_.fileListBytes)) {
                    snapshot.filePaths = localFilePaths(*list, host_, gnome);
                    // A list of web addresses is a copied link: its text is what counts.
                    if (!listNamesFiles(*list, gnome))
                        std::erase(snapshot.types, std::string(pasteboardType::fileURL));
                }
            }
            if (watch_.superseded())
                return;
            // The owner goes first, then the active window, which can belong to another program
            // when a helper holds the clipboard.
            addSource(snapshot, identify(owner));
            addSource(snapshot, identify(activeWindow()));
        }
        // Asked once more, since the lookups above take time during which a new owner may have
        // appeared.
        if (!watch_.superseded())
            deliver_(std::move(snapshot));
    }

    static std::vector<std::uint8_t> bytesOf(const std::string& text) {
        return std::vector<std::uint8_t>(text.begin(), text.end());
    }
    // Keeps the order of arrival and drops repeats: an owner that is also the active application
    // is listed once.
    static void addSource(ClipboardSnapshot& snapshot, std::optional<std::string> id) {
        if (id && std::find(snapshot.sourceIdentifiers.begin(), snapshot.sourceIdentifiers.end(), *id) ==
                      snapshot.sourceIdentifiers.end())
            snapshot.sourceIdentifiers.push_back(std::move(*id));
    }

    Deliver deliver_;
    Limits limits_;
    std::string host_;

    // Reader thread only.
    xcb_connection_t* conn_ = nullptr;
    xcb_window_t window_ = XCB_WINDOW_NONE;
    bool hasRes_ = false;
    xcb_atom_t clipboard_ = XCB_ATOM_NONE;
    xcb_atom_t targets_ = XCB_ATOM_NONE;
    xcb_atom_t incr_ = XCB_ATOM_NONE;
    xcb_atom_t property_ = XCB_ATOM_NONE;
    xcb_atom_t activeWindow_ = XCB_ATOM_NONE;
    xcb_atom_t wmPid_ = XCB_ATOM_NONE;
    // Raised by handle() and cleared by convert(); a plain bool is enough because both run on the
    // reader thread.
    bool propertyChanged_ = false;
    std::vector<DesktopEntry> entries_;
    bool entriesRead_ = false;
    Clock::time_point entriesTime_{};

    // Last, so that it starts once the rest is there.
    X11SelectionWatch watch_;
};

X11SelectionReader::X11SelectionReader(std::string display, Deliver deliver, Logger logger, Limits limits)
    : worker_(std::make_unique<Worker>(std::move(display), std::move(deliver), std::move(logger), limits)) {}

// Defined here, where Worker is a complete type, as the unique_ptr needs for deleting it.
X11SelectionReader::~X11SelectionReader() = default;

} // namespace platform
