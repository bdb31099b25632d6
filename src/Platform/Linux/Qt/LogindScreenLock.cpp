#include "Platform/Linux/Qt/LogindScreenLock.h"

#include "Platform/Logger.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <cstdlib>

namespace platform {
namespace {

const Logger& powerLog() {
    static const Logger logger("com.tavrin.zodiz", "Power");
    return logger;
}

} // namespace

LogindScreenLock::LogindScreenLock(QDBusConnection systemBus, QDBusConnection sessionBus,
                                   std::string sessionId)
    : systemBus_(std::move(systemBus)), sessionBus_(std::move(sessionBus)), sessionId_(std::move(sessionId)),
      context_(std::make_unique<QObject>()) {}

LogindScreenLock::~LogindScreenLock() = default;

std::string LogindScreenLock::currentSessionId() {
    const char* id = std::getenv("XDG_SESSION_ID");
    return id != nullptr ? std::string(id) : std::string();
}

bool LogindScreenLock::lockSession() {
    if (!systemBus_.isConnected()) {
        if (!sessionBus_.isConnected()) {
            return false;
        }
        lockThroughScreenSaver();
        return true;
    }
    QDBusMessage call;
    if (!sessionId_.empty()) {
        call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
            QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("LockSession"));
        call << QString::fromStdString(sessionId_);
    } else {
        call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1/session/auto"),
            QStringLiteral("org.freedesktop.login1.Session"), QStringLiteral("Lock"));
    }
    auto* watcher = new QDBusPendingCallWatcher(systemBus_.asyncCall(call), context_.get());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context_.get(),
                     [this](QDBusPendingCallWatcher* done) {
                         done->deleteLater();
                         if (done->isError()) {
                             lockThroughScreenSaver();
                         }
                     });
    return true;
}

void LogindScreenLock::lockThroughScreenSaver() {
    if (!sessionBus_.isConnected()) {
        powerLog().error("No se pudo bloquear la pantalla: %{public}s", std::string("logind"));
        return;
    }
    auto call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("Lock"));
    auto* watcher = new QDBusPendingCallWatcher(sessionBus_.asyncCall(call), context_.get());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context_.get(),
                     [](QDBusPendingCallWatcher* done) {
                         done->deleteLater();
                         if (done->isError()) {
                             powerLog().error("No se pudo bloquear la pantalla: %{public}s",
                                              done->error().name().toStdString());
                         }
                     });
}

} // namespace platform
