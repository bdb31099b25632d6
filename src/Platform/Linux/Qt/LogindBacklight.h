#pragma once

#include "Platform/Linux/SessionBacklight.h"
#include "Platform/Logger.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// The login manager's call that sets a backlight for the caller's session
// (sysfs is writable only by root; the session's own seat may ask logind).
QDBusMessage makeSetBrightnessCall(const std::string& backlight, std::uint32_t level);

// Asks logind to set a backlight, asynchronously. Main thread only.
class LogindBacklight final : public SessionBacklight {
public:
    // `bus` is normally the system bus; tests pass a private one.
    LogindBacklight(QDBusConnection bus, Logger log);

    // Sends the request; false when there is no bus to send it on. `done`
    // runs on the main thread with whether logind accepted the change; a
    // refusal is logged.
    bool setBrightness(const std::string& backlight, std::uint32_t level,
                       std::function<void(bool accepted)> done) override;

private:
    QDBusConnection bus_;
    Logger log_;
    QObject context_;
};

} // namespace platform
