#include "Platform/Linux/Qt/X11WindowCoverage.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#include <cstdlib>
#include <vector>
#include <xcb/xcb.h>

namespace platform {

X11WindowCoverage::X11WindowCoverage() {
    if (qGuiApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) {
        return;
    }
    connection_ = xcb_connect(nullptr, nullptr);
    if (connection_ == nullptr || xcb_connection_has_error(connection_) != 0) {
        xcb_disconnect(connection_);
        connection_ = nullptr;
        return;
    }
    notifier_ = new QSocketNotifier(static_cast<qintptr>(xcb_get_file_descriptor(connection_)),
                                    QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { read(); });
}

X11WindowCoverage::~X11WindowCoverage() {
    close();
}

void X11WindowCoverage::close() {
    if (notifier_ != nullptr) {
        notifier_->setEnabled(false);
    }
    if (connection_ != nullptr) {
        xcb_disconnect(connection_);
        connection_ = nullptr;
    }
}

Subscription X11WindowCoverage::watch(std::uint64_t nativeWindow,
                                      std::function<void(bool covered)> onChange) {
    const auto window = static_cast<std::uint32_t>(nativeWindow);
    if (connection_ == nullptr || window == 0) {
        return {};
    }
    const auto id = ++nextHandler_;
    auto& watched = windows_[window];
    if (watched.handlers.empty()) {
        select(window, true);
    }
    watched.handlers.emplace(id, std::move(onChange));
    return Subscription([this, alive = std::weak_ptr<bool>(alive_), window, id] {
        if (!alive.lock()) {
            return;
        }
        const auto found = windows_.find(window);
        if (found == windows_.end()) {
            return;
        }
        found->second.handlers.erase(id);
        if (found->second.handlers.empty()) {
            windows_.erase(found);
            select(window, false);
        }
    });
}

void X11WindowCoverage::select(std::uint32_t window, bool on) {
    if (connection_ == nullptr) {
        return;
    }
    // Our own connection's mask on the window: Qt's selection is its own.
    const std::uint32_t mask = on ? XCB_EVENT_MASK_VISIBILITY_CHANGE : 0;
    // A window already gone answers BadWindow, which read() drops.
    xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
}

void X11WindowCoverage::read() {
    if (connection_ == nullptr) {
        return;
    }
    std::vector<std::pair<std::uint32_t, bool>> changes;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        if ((event->response_type & 0x7F) == XCB_VISIBILITY_NOTIFY) {
            const auto* visibility = reinterpret_cast<const xcb_visibility_notify_event_t*>(event);
            changes.emplace_back(visibility->window, visibility->state == XCB_VISIBILITY_FULLY_OBSCURED);
        }
        std::free(event);
    }
    if (xcb_connection_has_error(connection_) != 0) {
        // The server is gone: nothing is covered any more as far as we can tell.
        close();
        for (auto& [window, watched] : windows_) {
            changes.emplace_back(window, false);
        }
    }
    for (const auto& [window, covered] : changes) {
        const auto found = windows_.find(window);
        if (found == windows_.end() || found->second.covered == covered) {
            continue;
        }
        found->second.covered = covered;
        // A handler may end subscriptions, its own included: call from a copy.
        std::vector<std::function<void(bool)>> handlers;
        for (const auto& entry : found->second.handlers) {
            handlers.push_back(entry.second);
        }
        for (const auto& handler : handlers) {
            handler(covered);
        }
    }
}

} // namespace platform
