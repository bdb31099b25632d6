/*
 * Shows desktop notifications over D-Bus, asking the server how it reads text before sending any.
 * Both post overloads hand send a function that builds the Notify arguments; send fetches the
 * server's capabilities, runs that function with the answer and sends the result. Calls go through
 * whenFinished, which ties a callback to a watcher, so nothing here waits and replies arrive from
 * the event loop. queryServer is a separate probe that questions the bus itself and uses no object
 * state.
 */
#include "Platform/Linux/Qt/FreedesktopNotifications.h"

#include "Platform/Logger.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>
#include <atomic>
#include <memory>

namespace platform {

namespace {

const Logger& noticeLog() {
    static const Logger logger("com.tavrin.zodiz", "App");
    return logger;
}

// Said once per process: a desktop without a notification server stays so.
void logNoServerOnce() {
    // The exchange sets the flag and returns its old value in one step, so of several threads
    // arriving together just one sees false and logs.
    static std::atomic<bool> said{false};
    if (!said.exchange(true)) {
        noticeLog().notice("Avisos del sistema: no hay servidor de notificaciones en el bus de sesión");
    }
}

// Runs `done` with the finished call once, then lets the watcher go.
void whenFinished(const QDBusPendingCall& call, std::function<void(const QDBusMessage&)> done) {
    // The watcher has no parent, so it outlives the caller and has to free itself. It uses
    // deleteLater because the callback runs inside the watcher's own signal, where a plain delete
    // would destroy the sender in mid-emission.
    auto* watcher = new QDBusPendingCallWatcher(call);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [done = std::move(done)](QDBusPendingCallWatcher* finished) {
                         done(finished->reply());
                         finished->deleteLater();
                     });
}

} // namespace

FreedesktopNotifications::FreedesktopNotifications(QDBusConnection bus) : bus_(std::move(bus)) {}

void FreedesktopNotifications::queryServer(const QDBusConnection& bus,
                                           std::function<void(bool present)> done) {
    // On this path `done` runs before queryServer returns; otherwise it runs later, from the event
    // loop.
    if (!bus.isConnected()) {
        done(false);
        return;
    }
    auto hasOwner = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    hasOwner << QString::fromLatin1(kService);
    // An error or timeout here is not final: it leads to the second question just as a plain "no"
    // does, so the answer can take two timeouts, about 6000 ms. The captured copy of `bus` keeps
    // the connection usable for that second call.
    whenFinished(
        bus.asyncCall(hasOwner, kCallTimeoutMs), [bus, done = std::move(done)](const QDBusMessage& reply) {
            if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
                reply.arguments().constFirst().toBool()) {
                done(true);
                return;
            }
            // A server the bus starts on demand counts as present too.
            auto activatable = QDBusMessage::createMethodCall(
                QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListActivatableNames"));
            whenFinished(bus.asyncCall(activatable, kCallTimeoutMs), [done](const QDBusMessage& names) {
                const bool listed =
                    names.type() == QDBusMessage::ReplyMessage && !names.arguments().isEmpty() &&
                    names.arguments().constFirst().toStringList().contains(QString::fromLatin1(kService));
                done(listed);
            });
        });
}

// Works in one pass over the input, so the ampersands it writes are not escaped again: a<b & c
// becomes a&lt;b &amp; c. Text that is already escaped gets escaped once more and so shows exactly
// as it was written.
QString FreedesktopNotifications::escapeMarkup(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QStringLiteral("&amp;");
            break;
        case '<':
            out += QStringLiteral("&lt;");
            break;
        case '>':
            out += QStringLiteral("&gt;");
            break;
        case '"':
            out += QStringLiteral("&quot;");
            break;
        case '\'':
            out += QStringLiteral("&apos;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QVariantList FreedesktopNotifications::notifyArguments(const std::string& body, bool serverReadsMarkup) {
    const auto text = QString::fromStdString(body);
    // Order and C++ types both matter, since QtDBus derives the call's signature from them: 0u
    // goes out as an unsigned integer, -1 as a signed one, and the empty list and map still carry
    // their types.
    return {
        QString::fromLatin1(kAppName),
        0u,        // replaces nothing
        QString(), // no icon of its own
        QString::fromLatin1(kSummary),
        serverReadsMarkup ? escapeMarkup(text) : text,
        QStringList(), // no actions
        QVariantMap(), // no hints: no sound, default urgency
        -1,            // the server's own display time
    };
}

QVariantList FreedesktopNotifications::notifyArguments(const std::string& title, const std::string& body,
                                                       bool serverReadsMarkup) {
    // The summary is plain text for every server; only the body may be markup.
    const auto text = QString::fromStdString(body);
    return {
        QString::fromLatin1(kAppName),
        0u,        // always a new notification
        QString(), // no icon of its own
        QString::fromStdString(title),
        serverReadsMarkup ? escapeMarkup(text) : text,
        QStringList(), // no actions
        QVariantMap{{QStringLiteral("suppress-sound"), true}},
        -1, // the server's own display time
    };
}

void FreedesktopNotifications::post(const std::string& body) {
    // The text is captured by value because the function runs after post has returned, when the
    // caller's string may be gone.
    send([body](bool markup) { return notifyArguments(body, markup); });
}

void FreedesktopNotifications::post(const std::string& title, const std::string& body) {
    send([title, body](bool markup) { return notifyArguments(title, body, markup); });
}

void FreedesktopNotifications::send(std::function<QVariantList(bool serverReadsMarkup)> arguments) {
    if (!bus_.isConnected()) {
        logNoServerOnce();
        return;
    }
    auto capabilities =
        QDBusMessage::createMethodCall(QLatin1String(kService), QLatin1String(kPath),
                                       QLatin1String(kInterface), QStringLiteral("GetCapabilities"));
    // The callback holds its own copy of the connection and no `this`, so a notification already
    // under way still goes out if this object is destroyed meanwhile.
    whenFinished(bus_.asyncCall(capabilities, kCallTimeoutMs), [bus = bus_, arguments = std::move(arguments)](
                                                                   const QDBusMessage& reply) {
        if (reply.type() != QDBusMessage::ReplyMessage) {
            logNoServerOnce();
            return;
        }
        // An empty reply or a list without "body-markup" means plain text, and the body then goes
        // out unescaped.
        const bool markup =
            !reply.arguments().isEmpty() &&
            reply.arguments().constFirst().toStringList().contains(QStringLiteral("body-markup"));
        auto notify = QDBusMessage::createMethodCall(QLatin1String(kService), QLatin1String(kPath),
                                                     QLatin1String(kInterface), QStringLiteral("Notify"));
        notify.setArguments(arguments(markup));
        whenFinished(bus.asyncCall(notify, kCallTimeoutMs), [](const QDBusMessage& answer) {
            if (answer.type() != QDBusMessage::ReplyMessage) {
                noticeLog().error("No se pudo mostrar el aviso del sistema: %{public}s",
                                  answer.errorMessage().toStdString());
            }
        });
    });
}

} // namespace platform
