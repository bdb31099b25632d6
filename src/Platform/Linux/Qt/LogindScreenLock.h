#pragma once

#include "Platform/ScreenLock.h"

#include <QDBusConnection>
#include <string>

namespace platform {

// Locks the session through logind (LockSession of $XDG_SESSION_ID, or the
// caller's own session object when the id is unknown), falling back to the
// session's screen saver (org.freedesktop.ScreenSaver, then
// org.gnome.ScreenSaver) when logind refuses or is absent. Each call waits
// for its answer at most `timeoutMs`, and the whole attempt at most twice
// that: the services answer in milliseconds, so only a hung one costs the
// wait. A lock nobody performed is logged. Main thread only.
class LogindScreenLock final : public ScreenLock {
public:
    // An empty `sessionId` means the caller's session.
    explicit LogindScreenLock(QDBusConnection systemBus = QDBusConnection::systemBus(),
                              QDBusConnection sessionBus = QDBusConnection::sessionBus(),
                              std::string sessionId = currentSessionId(), int timeoutMs = 1000);

    bool lockSession() override;

    // $XDG_SESSION_ID, or empty.
    static std::string currentSessionId();

private:
    QDBusConnection systemBus_;
    QDBusConnection sessionBus_;
    std::string sessionId_;
    int timeoutMs_;
};

} // namespace platform
