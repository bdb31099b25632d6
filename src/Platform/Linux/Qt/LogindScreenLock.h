#pragma once

#include "Platform/ScreenLock.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>

namespace platform {

// Locks the session through logind (LockSession of $XDG_SESSION_ID, or the
// caller's own session object when the id is unknown), falling back to the
// session's screen saver (org.freedesktop.ScreenSaver, then
// org.gnome.ScreenSaver) when logind refuses or is absent. The calls go out
// one after another without blocking: the next is sent when the previous
// one was refused or left unanswered for `timeoutMs`, so a hung service
// delays the fallback, never the main loop. A lock nobody performed is
// logged once the last service gave up. Main thread only.
class LogindScreenLock final : public ScreenLock {
public:
    // An empty `sessionId` means the caller's session.
    explicit LogindScreenLock(QDBusConnection systemBus = QDBusConnection::systemBus(),
                              QDBusConnection sessionBus = QDBusConnection::sessionBus(),
                              std::string sessionId = currentSessionId(), int timeoutMs = 1000);

    ~LogindScreenLock() override;

    bool lockSession() override;

    // Told, once per attempt, whether some service locked the session.
    void onSettled(std::function<void(bool locked)> handler) { settled_ = std::move(handler); }

    // $XDG_SESSION_ID, or empty.
    static std::string currentSessionId();

private:
    struct Attempt;
    void tryLogind(const std::shared_ptr<Attempt>& attempt);
    void tryScreenSaver(const std::shared_ptr<Attempt>& attempt, std::size_t index);
    void send(const QDBusConnection& bus, const QDBusMessage& call,
              std::function<void(const QString& refusal)> answered);
    void settle(bool locked);

    QDBusConnection systemBus_;
    QDBusConnection sessionBus_;
    std::string sessionId_;
    int timeoutMs_;
    std::function<void(bool)> settled_;
    // Owns the pending calls: gone with the lock, they report to nobody.
    std::unique_ptr<QObject> calls_ = std::make_unique<QObject>();
};

} // namespace platform
