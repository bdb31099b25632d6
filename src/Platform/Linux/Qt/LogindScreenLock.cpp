/*
 * Asks a chain of services to lock the screen, moving on when one refuses. lockSession starts with
 * tryLogind, whose failure leads to tryScreenSaver, which calls itself with the next index until a
 * service accepts or the list ends. Each step goes through send, which turns a reply into a
 * refusal text where empty means success. The chain ends in settle, which reports the outcome to
 * the handler.
 */
#include "Platform/Linux/Qt/LogindScreenLock.h"

#include "Platform/Logger.h"

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <array>
#include <cstdlib>

namespace platform {
namespace {

const Logger& powerLog() {
    static const Logger logger("com.tavrin.zodiz", "Power");
    return logger;
}

// Desktops whose locker does not listen to logind still take the request themselves.
struct ScreenSaver {
    const char* service;
    const char* path;
};
// The array order is the order of the fallback.
constexpr std::array kScreenSavers{ScreenSaver{"org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver"},
                                   ScreenSaver{"org.gnome.ScreenSaver", "/org/gnome/ScreenSaver"}};

} // namespace

// Belongs to one lockSession call and is shared by its callbacks, so overlapping calls do not mix
// their refusals. The logind reason is also kept apart for the message logged when a screen saver
// steps in.
struct LogindScreenLock::Attempt {
    QString logindRefusal;
    QStringList refusals;
};

LogindScreenLock::LogindScreenLock(QDBusConnection systemBus, QDBusConnection sessionBus,
                                   std::string sessionId, int timeoutMs)
    : systemBus_(std::move(systemBus)), sessionBus_(std::move(sessionBus)), sessionId_(std::move(sessionId)),
      timeoutMs_(timeoutMs) {}

LogindScreenLock::~LogindScreenLock() = default;

std::string LogindScreenLock::currentSessionId() {
    // getenv returns null for an unset variable, and a std::string must not be built from null.
    const char* id = std::getenv("XDG_SESSION_ID");
    return id != nullptr ? std::string(id) : std::string();
}

// True means that the chain was started, not that the screen is locked; the result comes through
// the settled handler. With neither bus connected, the handler hears false before this returns.
bool LogindScreenLock::lockSession() {
    if (!systemBus_.isConnected() && !sessionBus_.isConnected()) {
        powerLog().error("No se pudo bloquear la pantalla: %{public}s", std::string("sin bus de mensajes"));
        settle(false);
        return false;
    }
    tryLogind(std::make_shared<Attempt>());
    return true;
}

void LogindScreenLock::tryLogind(const std::shared_ptr<Attempt>& attempt) {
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
    send(systemBus_, logind, [this, attempt](const QString& why) {
        if (why.isEmpty()) {
            settle(true);
            return;
        }
        attempt->logindRefusal = why;
        attempt->refusals << QStringLiteral("logind: ") + why;
        tryScreenSaver(attempt, 0);
    });
}

// Index 0 and 1 name the two services and 2, the array's size, means that both refused. With the
// default 1000 ms, three silent services, logind included, delay the final failure by about 3
// seconds.
void LogindScreenLock::tryScreenSaver(const std::shared_ptr<Attempt>& attempt, std::size_t index) {
    if (index == kScreenSavers.size()) {
        powerLog().error("No se pudo bloquear la pantalla: %{public}s",
                         attempt->refusals.join(QStringLiteral("; ")).toStdString());
        settle(false);
        return;
    }
    const QString service = QString::fromLatin1(kScreenSavers[index].service);
    // For these services the interface has the same name as the service, hence `service` twice.
    const auto call = QDBusMessage::createMethodCall(service, QString::fromLatin1(kScreenSavers[index].path),
                                                     service, QStringLiteral("Lock"));
    send(sessionBus_, call, [this, attempt, index, service](const QString& why) {
        if (why.isEmpty()) {
            powerLog().info("Pantalla bloqueada por %{public}s; logind no pudo: %{public}s",
                            service.toStdString(), attempt->logindRefusal.toStdString());
            settle(true);
            return;
        }
        attempt->refusals << service + QStringLiteral(": ") + why;
        tryScreenSaver(attempt, index + 1);
    });
}

// Sends `call` and hands `answered` why it was not accepted (empty when it
// was), once the answer came or `timeoutMs_` passed.
void LogindScreenLock::send(const QDBusConnection& bus, const QDBusMessage& call,
                            std::function<void(const QString& refusal)> answered) {
    // Answers at once, within the caller's stack, so with no session bus both screen savers are
    // passed over in a single run down to settle.
    if (!bus.isConnected()) {
        answered(QStringLiteral("sin bus"));
        return;
    }
    // Being a child of calls_, the watcher dies with the lock, which is what makes it valid for
    // the callbacks to capture `this`.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, timeoutMs_), calls_.get());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [answered = std::move(answered)](QDBusPendingCallWatcher* done) {
                         done->deleteLater();
                         const QDBusMessage reply = done->reply();
                         if (reply.type() == QDBusMessage::ReplyMessage) {
                             answered({});
                         } else if (reply.type() == QDBusMessage::ErrorMessage) {
                             // Timeouts arrive here too, as error messages made by QtDBus. Any
                             // text passed for a failure must be non-empty, or the caller would
                             // take it for success.
                             answered(reply.errorName());
                         } else {
                             answered(QStringLiteral("respuesta inesperada"));
                         }
                     });
}

void LogindScreenLock::settle(bool locked) {
    if (settled_) {
        settled_(locked);
    }
}

} // namespace platform
