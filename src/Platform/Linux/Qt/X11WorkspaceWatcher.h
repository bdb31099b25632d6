#pragma once

#include "Platform/Logger.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QSocketNotifier;
struct xcb_connection_t;

namespace platform {

// Follows the current workspace of an X11 desktop: the window manager keeps
// its number in the root window's _NET_CURRENT_DESKTOP property, so a
// property-change event there, with a number other than the one last read,
// is a workspace switch. Works on a connection of its own, whatever Qt
// platform plugin runs, and is driven by the X socket alone (no timers).
//
// Construct and use on the main thread once the Qt application exists; the
// callback runs there, at most once per batch of X events, and must not
// destroy the watcher. Without an X server (a Wayland-only session, say) the
// watcher logs one line and stays unavailable.
class X11WorkspaceWatcher final {
public:
    // `displayName` empty means $DISPLAY.
    X11WorkspaceWatcher(Logger logger, std::function<void()> onWorkspaceChanged,
                        std::string displayName = {});
    ~X11WorkspaceWatcher();
    X11WorkspaceWatcher(const X11WorkspaceWatcher&) = delete;
    X11WorkspaceWatcher& operator=(const X11WorkspaceWatcher&) = delete;

    // Whether workspace switches are being followed: false without an X
    // server and after the connection to it was lost.
    bool isAvailable() const { return connection_ != nullptr; }

    // The workspace number last read, if the window manager published one.
    std::optional<std::uint32_t> currentDesktop() const { return current_; }

private:
    bool connect(const std::string& displayName);
    std::optional<std::uint32_t> readCurrentDesktop() const;
    void readEvents();
    void disconnect();

    Logger logger_;
    std::function<void()> onWorkspaceChanged_;
    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
    std::uint32_t currentDesktopAtom_ = 0;
    std::optional<std::uint32_t> current_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace platform
