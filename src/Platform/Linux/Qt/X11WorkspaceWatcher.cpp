#include "Platform/Linux/Qt/X11WorkspaceWatcher.h"

#include "Platform/Linux/XcbAtom.h"

#include <QMetaObject>
#include <QSocketNotifier>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <xcb/xcb.h>

namespace platform {
namespace {

constexpr std::string_view kCurrentDesktop = "_NET_CURRENT_DESKTOP";

} // namespace

X11WorkspaceWatcher::X11WorkspaceWatcher(Logger logger, std::function<void()> onWorkspaceChanged,
                                         std::string displayName)
    : logger_(std::move(logger)), onWorkspaceChanged_(std::move(onWorkspaceChanged)) {
    if (!connect(displayName)) {
        logger_.info("Sin servidor X: no se siguen los cambios de escritorio");
        return;
    }
    notifier_ =
        std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection_), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { readEvents(); });
    // The replies waited for while connecting may have carried events into
    // xcb's queue, where the socket notifier never sees them.
    QMetaObject::invokeMethod(
        notifier_.get(), [this] { readEvents(); }, Qt::QueuedConnection);
}

X11WorkspaceWatcher::~X11WorkspaceWatcher() {
    notifier_.reset();
    disconnect();
}

bool X11WorkspaceWatcher::connect(const std::string& displayName) {
    int screenNumber = 0;
    connection_ = xcb_connect(displayName.empty() ? nullptr : displayName.c_str(), &screenNumber);
    if (xcb_connection_has_error(connection_) != 0) {
        disconnect();
        return false;
    }
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    if (screens.rem == 0) {
        disconnect();
        return false;
    }
    root_ = screens.data->root;

    // Interned even when no window manager has set it yet, so one that
    // starts later is followed too.
    const xcb_atom_t atom = XcbAtom::intern(connection_, kCurrentDesktop);
    if (atom == XCB_ATOM_NONE) {
        disconnect();
        return false;
    }
    currentDesktopAtom_ = atom;

    // Selected before the first read, so no switch falls between the two.
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    const auto cookie = xcb_change_window_attributes_checked(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    if (xcb_generic_error_t* error = xcb_request_check(connection_, cookie); error != nullptr) {
        std::free(error);
        disconnect();
        return false;
    }
    current_ = readCurrentDesktop();
    return true;
}

std::optional<std::uint32_t> X11WorkspaceWatcher::readCurrentDesktop() const {
    xcb_generic_error_t* error = nullptr;
    auto* reply = xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, root_, currentDesktopAtom_, XCB_ATOM_CARDINAL, 0, 1),
        &error);
    std::free(error);
    std::optional<std::uint32_t> value;
    if (reply != nullptr && reply->type == XCB_ATOM_CARDINAL && reply->format == 32 &&
        xcb_get_property_value_length(reply) >= static_cast<int>(sizeof(std::uint32_t))) {
        std::uint32_t number = 0;
        std::memcpy(&number, xcb_get_property_value(reply), sizeof number);
        value = number;
    }
    std::free(reply);
    return value;
}

void X11WorkspaceWatcher::readEvents() {
    if (connection_ == nullptr) {
        return;
    }
    bool changed = false;
    for (;;) {
        bool desktopTouched = false;
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
                const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
                desktopTouched =
                    desktopTouched || (notify->window == root_ && notify->atom == currentDesktopAtom_ &&
                                       notify->state == XCB_PROPERTY_NEW_VALUE);
            }
            std::free(event);
        }
        if (!desktopTouched) {
            break;
        }
        // One read per batch: a burst of switches ends on a single workspace.
        // Waiting for the reply may queue further events, hence the loop.
        if (const auto value = readCurrentDesktop(); value && value != current_) {
            current_ = value;
            changed = true;
        }
    }
    if (xcb_connection_has_error(connection_) != 0) {
        // A closed socket stays readable for ever: stop listening to it.
        logger_.error("Se perdió la conexión con el servidor X: no se siguen los cambios de escritorio");
        notifier_->setEnabled(false);
        // Still inside its own signal; it goes once the signal has returned.
        notifier_.release()->deleteLater();
        disconnect();
    }
    if (changed && onWorkspaceChanged_) {
        onWorkspaceChanged_();
    }
}

void X11WorkspaceWatcher::disconnect() {
    if (connection_ != nullptr) {
        xcb_disconnect(connection_);
        connection_ = nullptr;
    }
}

} // namespace platform
