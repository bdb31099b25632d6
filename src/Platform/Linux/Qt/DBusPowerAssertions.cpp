#include "Platform/Linux/Qt/DBusPowerAssertions.h"

#include <QDBusMessage>
#include <QVariant>

namespace platform {
namespace {

constexpr QLatin1String kScreenSaverService("org.freedesktop.ScreenSaver");
constexpr QLatin1String kScreenSaverPath("/org/freedesktop/ScreenSaver");
constexpr QLatin1String kScreenSaverInterface("org.freedesktop.ScreenSaver");
constexpr QLatin1String kLogindService("org.freedesktop.login1");
constexpr QLatin1String kLogindPath("/org/freedesktop/login1");
constexpr QLatin1String kLogindManager("org.freedesktop.login1.Manager");

} // namespace

DBusPowerAssertions::DBusPowerAssertions(QDBusConnection sessionBus, QDBusConnection systemBus, int timeoutMs)
    : sessionBus_(std::move(sessionBus)), systemBus_(std::move(systemBus)), timeoutMs_(timeoutMs) {}

DBusPowerAssertions::~DBusPowerAssertions() {
    for (const auto& [id, held] : held_) {
        if (held.cookie && sessionBus_.isConnected()) {
            auto call = QDBusMessage::createMethodCall(kScreenSaverService, kScreenSaverPath,
                                                       kScreenSaverInterface, QStringLiteral("UnInhibit"));
            call << *held.cookie;
            sessionBus_.send(call);
        }
    }
}

Expected<PowerAssertions::AssertionID>
DBusPowerAssertions::createPreventIdleDisplaySleep(const std::string& name) {
    const QString reason = QString::fromStdString(name);
    const bool haveSession = sessionBus_.isConnected();
    const bool haveSystem = systemBus_.isConnected();
    if (!haveSession && !haveSystem) {
        return Error{kErrorNoBus, "no message bus"};
    }
    QString failure;
    if (haveSession) {
        auto call = QDBusMessage::createMethodCall(kScreenSaverService, kScreenSaverPath,
                                                   kScreenSaverInterface, QStringLiteral("Inhibit"));
        call << QString::fromLatin1(kApplicationName) << reason;
        const QDBusMessage reply = sessionBus_.call(call, QDBus::Block, timeoutMs_);
        // The cookie is what UnInhibit needs later; an answer without one
        // (a service speaking another version) holds nothing we could end.
        if (reply.type() == QDBusMessage::ReplyMessage && reply.signature() == QLatin1String("u")) {
            const AssertionID id = ++nextId_;
            held_[id] = Held{reply.arguments().constFirst().toUInt(), {}};
            return id;
        }
        failure = reply.type() == QDBusMessage::ErrorMessage ? reply.errorName()
                                                             : QStringLiteral("unexpected reply");
    }
    if (haveSystem) {
        // Without a screen saver service (a bare window manager, a kiosk),
        // logind's idle inhibitor is what idle handling still respects.
        auto call = QDBusMessage::createMethodCall(kLogindService, kLogindPath, kLogindManager,
                                                   QStringLiteral("Inhibit"));
        call << QStringLiteral("idle") << QString::fromLatin1(kApplicationName) << reason
             << QStringLiteral("block");
        const QDBusMessage reply = systemBus_.call(call, QDBus::Block, timeoutMs_);
        if (reply.type() == QDBusMessage::ReplyMessage && reply.signature() == QLatin1String("h")) {
            auto lock = reply.arguments().constFirst().value<QDBusUnixFileDescriptor>();
            if (lock.isValid()) {
                const AssertionID id = ++nextId_;
                held_[id] = Held{std::nullopt, lock};
                return id;
            }
        }
        failure = reply.errorName();
    }
    return Error{kErrorRefused, failure.toStdString()};
}

bool DBusPowerAssertions::release(AssertionID id) {
    const auto it = held_.find(id);
    if (it == held_.end()) {
        return false;
    }
    if (it->second.cookie) {
        auto call = QDBusMessage::createMethodCall(kScreenSaverService, kScreenSaverPath,
                                                   kScreenSaverInterface, QStringLiteral("UnInhibit"));
        call << *it->second.cookie;
        const QDBusMessage reply = sessionBus_.call(call, QDBus::Block, timeoutMs_);
        // A screen saver that is gone (restarted, or the session bus lost it)
        // took its inhibitions along; refusing here would leave keep-awake
        // stuck on with no way to switch it off.
        const QString error = reply.errorName();
        const bool serviceGone = error == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
                                 error == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner");
        if (reply.type() != QDBusMessage::ReplyMessage && !serviceGone) {
            return false;
        }
    }
    // Dropping the last copy of logind's descriptor closes it, which ends
    // that inhibitor.
    held_.erase(it);
    return true;
}

} // namespace platform
