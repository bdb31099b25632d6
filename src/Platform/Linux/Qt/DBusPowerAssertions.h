#pragma once

#include "Platform/PowerAssertions.h"

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <map>
#include <optional>

namespace platform {

// Keep-awake as a desktop idle inhibition: the session's
// org.freedesktop.ScreenSaver Inhibit (the desktop shows the reason), or,
// where no screen saver service runs, a logind "idle" inhibitor lock whose
// file descriptor is held until released. Main thread only; each D-Bus round
// trip waits at most `timeoutMs`. A local inhibitor answers in milliseconds, so
// one second is ample and keeps a hung desktop service from freezing the
// notch for long.
class DBusPowerAssertions final : public PowerAssertions {
public:
    static constexpr const char* kApplicationName = "Tavrin";

    explicit DBusPowerAssertions(QDBusConnection sessionBus = QDBusConnection::sessionBus(),
                                 QDBusConnection systemBus = QDBusConnection::systemBus(),
                                 int timeoutMs = 1000);
    ~DBusPowerAssertions() override;
    DBusPowerAssertions(const DBusPowerAssertions&) = delete;
    DBusPowerAssertions& operator=(const DBusPowerAssertions&) = delete;

    Expected<AssertionID> createPreventIdleDisplaySleep(const std::string& name) override;
    bool release(AssertionID id) override;

private:
    struct Held {
        // Set when the screen saver holds it; otherwise `lock` does.
        std::optional<quint32> cookie;
        QDBusUnixFileDescriptor lock;
    };

    QDBusConnection sessionBus_;
    QDBusConnection systemBus_;
    int timeoutMs_;
    std::map<AssertionID, Held> held_;
    AssertionID nextId_ = 0;
};

} // namespace platform
