#pragma once

#include "Platform/ScreenLock.h"

#include <QDBusConnection>
#include <QObject>
#include <memory>
#include <string>

namespace platform {

// Locks the session through logind (LockSession of $XDG_SESSION_ID, or the
// caller's own session object when the id is unknown), falling back to the
// session's org.freedesktop.ScreenSaver Lock when logind refuses or is
// absent. The calls are asynchronous; a lock nobody performed is logged.
// Main thread only.
class LogindScreenLock final : public ScreenLock {
public:
    // An empty `sessionId` means the caller's session.
    explicit LogindScreenLock(QDBusConnection systemBus = QDBusConnection::systemBus(),
                              QDBusConnection sessionBus = QDBusConnection::sessionBus(),
                              std::string sessionId = currentSessionId());
    ~LogindScreenLock() override;

    bool lockSession() override;

    // $XDG_SESSION_ID, or empty.
    static std::string currentSessionId();

private:
    void lockThroughScreenSaver();

    QDBusConnection systemBus_;
    QDBusConnection sessionBus_;
    std::string sessionId_;
    // Parent of the pending calls, so that none answers into a lock that is gone.
    std::unique_ptr<QObject> context_;
};

} // namespace platform
