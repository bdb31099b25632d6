/*
 * Turns events on the compositor selection into one stored yes-or-no answer. The factory makes its
 * blocking round trips first and hands out a watch only when the connection, XFixes and the atom
 * are all there. From then on the socket notifier drives the reading: pending events are drained,
 * the server is asked once for the owner, and the handler runs only if the answer flipped. A
 * broken connection closes the watch but leaves the object alive with its last answer.
 */
#include "Platform/Linux/Qt/X11CompositorWatch.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#include <cstdlib>
#include <string>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

namespace platform {

namespace {

// Blocks for one round trip. A failed request gives a null reply, which counts as no owner.
bool hasOwner(xcb_connection_t* connection, xcb_atom_t selection) {
    auto* reply =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    const bool owned = reply != nullptr && reply->owner != XCB_NONE;
    std::free(reply);
    return owned;
}

} // namespace

std::unique_ptr<X11CompositorWatch> X11CompositorWatch::open(Handler onChange) {
    if (qGuiApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    // xcb reports a failed connect through the error state of an object that must still be
    // disconnected.
    if (connection == nullptr || xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        return nullptr;
    }
    // This data belongs to the connection's cache: it is not freed here, and it stays readable for
    // first_event below.
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
    bool ready = xfixes != nullptr && xfixes->present != 0;
    if (ready) {
        // XFixes wants the version negotiated before other requests; selection events exist from
        // version 1 on.
        auto* version = xcb_xfixes_query_version_reply(
            connection,
            xcb_xfixes_query_version(connection, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION),
            nullptr);
        ready = version != nullptr && version->major_version >= 1;
        std::free(version);
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // For display ":0.1" screenNumber is 1, so the iterator steps once and the name below ends in
    // S1.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    const std::string name = "_NET_WM_CM_S" + std::to_string(screenNumber);
    // The 0 creates the atom if it doesn't exist yet, so a watch can begin before any compositor
    // has run.
    auto* atom =
        ready && screens.data != nullptr
            ? xcb_intern_atom_reply(
                  connection,
                  xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.c_str()),
                  nullptr)
            : nullptr;
    // The single exit for a missing extension, a failed version query and a failed atom request.
    if (atom == nullptr) {
        xcb_disconnect(connection);
        return nullptr;
    }
    const xcb_atom_t selection = atom->atom;
    std::free(atom);
    // The last two masks catch an owner that vanishes without giving the selection up, as in a
    // crash.
    xcb_xfixes_select_selection_input(connection, screens.data->root, selection,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    std::unique_ptr<X11CompositorWatch> watch(
        new X11CompositorWatch(connection, selection, xfixes->first_event, std::move(onChange)));
    // Asked after the selection above: a change in between is not missed.
    watch->compositing_ = hasOwner(connection, selection);
    return watch;
}

X11CompositorWatch::X11CompositorWatch(xcb_connection_t* connection, std::uint32_t selection,
                                       std::uint8_t xfixesEvent, Handler onChange)
    : connection_(connection), selection_(selection), xfixesEvent_(xfixesEvent),
      onChange_(std::move(onChange)) {
    // A child: the handler never ends the watch, so the notifier never goes from inside its own signal.
    notifier_ = new QSocketNotifier(static_cast<qintptr>(xcb_get_file_descriptor(connection_)),
                                    QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { read(); });
    // The round trips of open may have queued an event the socket will not announce again.
    QMetaObject::invokeMethod(this, &X11CompositorWatch::read, Qt::QueuedConnection);
}

X11CompositorWatch::~X11CompositorWatch() {
    close();
}

void X11CompositorWatch::close() {
    // Disabled before the disconnect closes the descriptor, or Qt would go on watching a closed
    // one. The null pointer set below lets the destructor close again after read has.
    if (notifier_ != nullptr) {
        notifier_->setEnabled(false);
    }
    if (connection_ != nullptr) {
        xcb_disconnect(connection_);
        connection_ = nullptr;
    }
}

void X11CompositorWatch::read() {
    // A read queued earlier can still arrive after close.
    if (connection_ == nullptr) {
        return;
    }
    bool changed = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        // The mask drops the bit that marks events sent by other clients. XFixes event numbers
        // start at a base the server assigns.
        if ((event->response_type & 0x7F) == xfixesEvent_ + XCB_XFIXES_SELECTION_NOTIFY) {
            const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
            if (notify->selection == selection_) {
                changed = true;
            }
        }
        std::free(event);
    }
    // A null event means either an empty queue or a broken connection; this tells them apart.
    if (xcb_connection_has_error(connection_) != 0) {
        // The server is gone: nothing more will change, and the last answer stands.
        close();
        return;
    }
    if (!changed) {
        return;
    }
    // The events tell of a change; the owner asked now is the one that counts.
    const bool compositing = hasOwner(connection_, selection_);
    // One compositor replacing another within a burst reads true before and after, so the handler
    // is not called.
    if (compositing == compositing_) {
        return;
    }
    // Stored before the call, so a handler that asks isCompositing gets the new answer.
    compositing_ = compositing;
    const Handler handler = onChange_;
    if (handler) {
        handler(compositing);
    }
}

} // namespace platform
