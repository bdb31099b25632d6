#include "Platform/Linux/Qt/LogindScreenLock.h"

#include "Platform/Logger.h"

#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QStringList>
#include <algorithm>
#include <cstdlib>

namespace platform {
namespace {

const Logger& powerLog() {
    static const Logger logger("com.tavrin.zodiz", "Power");
    return logger;
}

// Sends `call` and waits for its answer until `deadline`, at most
// `timeoutMs`. Empty when the service accepted; else why not.
QString refusal(const QDBusConnection& bus, const QDBusMessage& call, const QDeadlineTimer& deadline,
                int timeoutMs) {
    if (!bus.isConnected()) {
        return QStringLiteral("sin bus");
    }
    const auto left = deadline.remainingTime();
    if (left <= 0) {
        return QStringLiteral("sin tiempo");
    }
    const QDBusMessage reply =
        bus.call(call, QDBus::Block, static_cast<int>(std::min<qint64>(left, timeoutMs)));
    if (reply.type() == QDBusMessage::ReplyMessage) {
        return {};
    }
    return reply.type() == QDBusMessage::ErrorMessage ? reply.errorName()
                                                      : QStringLiteral("respuesta inesperada");
}

} // namespace

LogindScreenLock::LogindScreenLock(QDBusConnection systemBus, QDBusConnection sessionBus,
                                   std::string sessionId, int timeoutMs)
    : systemBus_(std::move(systemBus)), sessionBus_(std::move(sessionBus)), sessionId_(std::move(sessionId)),
      timeoutMs_(timeoutMs) {}

std::string LogindScreenLock::currentSessionId() {
    const char* id = std::getenv("XDG_SESSION_ID");
    return id != nullptr ? std::string(id) : std::string();
}

bool LogindScreenLock::lockSession() {
    if (!systemBus_.isConnected() && !sessionBus_.isConnected()) {
        powerLog().error("No se pudo bloquear la pantalla: %{public}s", std::string("sin bus de mensajes"));
        return false;
    }
    // Only a hung service makes the user wait, and never for more than this.
    const QDeadlineTimer deadline(2 * static_cast<qint64>(timeoutMs_));
    QStringList refusals;

    QDBusMessage logind;
    if (!sessionId_.empty()) {
        logind = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
            QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("LockSession"));
        logind << QString::fromStdString(sessionId_);
    } else {
        logind = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1/session/auto"),
            QStringLiteral("org.freedesktop.login1.Session"), QStringLiteral("Lock"));
    }
    const QString logindRefusal = refusal(systemBus_, logind, deadline, timeoutMs_);
    if (logindRefusal.isEmpty()) {
        return true;
    }
    refusals << QStringLiteral("logind: ") + logindRefusal;

    // Desktops whose locker does not listen to logind still take the request themselves.
    struct ScreenSaver {
        QString service;
        QString path;
    };
    for (const auto& saver :
         {ScreenSaver{QStringLiteral("org.freedesktop.ScreenSaver"),
                      QStringLiteral("/org/freedesktop/ScreenSaver")},
          ScreenSaver{QStringLiteral("org.gnome.ScreenSaver"), QStringLiteral("/org/gnome/ScreenSaver")}}) {
        const auto call =
            QDBusMessage::createMethodCall(saver.service, saver.path, saver.service, QStringLiteral("Lock"));
        const QString why = refusal(sessionBus_, call, deadline, timeoutMs_);
        if (why.isEmpty()) {
            powerLog().info("Pantalla bloqueada por %{public}s; logind no pudo: %{public}s",
                            saver.service.toStdString(), logindRefusal.toStdString());
            return true;
        }
        refusals << saver.service + QStringLiteral(": ") + why;
    }
    powerLog().error("No se pudo bloquear la pantalla: %{public}s",
                     refusals.join(QStringLiteral("; ")).toStdString());
    return false;
}

} // namespace platform
