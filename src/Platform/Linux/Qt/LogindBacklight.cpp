/*
 * Sends logind a request to change a backlight and reports the outcome later through a callback.
 * setBrightness builds the message with makeSetBrightnessCall and attaches a watcher that belongs
 * to context_, so destroying the object also drops the pending callback.
 */
#include "Platform/Linux/Qt/LogindBacklight.h"

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace platform {

QDBusMessage makeSetBrightnessCall(const std::string& backlight, std::uint32_t level) {
    auto message = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1/session/auto"),
        QStringLiteral("org.freedesktop.login1.Session"), QStringLiteral("SetBrightness"));
    // The argument order is subsystem, device, level; the cast makes the level travel as a D-Bus
    // unsigned 32-bit integer.
    message << QStringLiteral("backlight") << QString::fromStdString(backlight) << static_cast<uint>(level);
    return message;
}

LogindBacklight::LogindBacklight(QDBusConnection bus, Logger log)
    : bus_(std::move(bus)), log_(std::move(log)) {}

bool LogindBacklight::setBrightness(const std::string& backlight, std::uint32_t level,
                                    std::function<void(bool)> done) {
    // When this returns false, `done` is not called, so the caller has to handle that case from
    // the return value.
    if (!bus_.isConnected()) {
        return false;
    }
    auto* watcher =
        new QDBusPendingCallWatcher(bus_.asyncCall(makeSetBrightnessCall(backlight, level)), &context_);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &context_,
                     [this, done = std::move(done)](QDBusPendingCallWatcher* call) {
                         const QDBusPendingReply<> reply = *call;
                         const bool accepted = !reply.isError();
                         if (!accepted) {
                             log_.error("logind no aceptó el cambio de brillo: %{public}s",
                                        reply.error().message().toStdString());
                         }
                         call->deleteLater();
                         // An empty `done` is allowed; a refusal has been logged by this point
                         // either way.
                         if (done) {
                             done(accepted);
                         }
                     });
    return true;
}

} // namespace platform
