/*
 * Holds a logind delay inhibitor so that a handler can finish its work before the system sleeps.
 * While the delay is wanted and the system is awake, take asks for a file descriptor;
 * PrepareForSleep then runs the handler and release closes the descriptor, which lets the suspend
 * go on. On waking, a new one is taken.
 */
#include "Platform/Linux/Qt/LogindSystemSleep.h"

#include "Platform/Logger.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

const Logger& powerLog() {
    static const Logger logger("com.tavrin.zodiz", "Power");
    return logger;
}

} // namespace

LogindSystemSleep::LogindSystemSleep(QDBusConnection systemBus, std::string reason)
    : bus_(std::move(systemBus)), reason_(std::move(reason)) {
    if (bus_.isConnected()) {
        bus_.connect(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                     QString::fromLatin1(kInterface), QStringLiteral("PrepareForSleep"), this,
                     SLOT(onPrepareForSleep(bool)));
    }
}

LogindSystemSleep::~LogindSystemSleep() {
    if (bus_.isConnected()) {
        // The arguments match those of the connect call in the constructor, as QtDBus needs to
        // find the subscription.
        bus_.disconnect(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                        QString::fromLatin1(kInterface), QStringLiteral("PrepareForSleep"), this,
                        SLOT(onPrepareForSleep(bool)));
    }
    release();
}

void LogindSystemSleep::setWillSleepHandler(std::function<void()> willSleep) {
    willSleep_ = std::move(willSleep);
}

void LogindSystemSleep::setSleepDelayWanted(bool wanted) {
    if (wanted == wanted_) {
        return;
    }
    wanted_ = wanted;
    if (!wanted) {
        // A request still in flight is not cancelled here; its callback sees that wanted_ is false
        // and keeps nothing.
        release();
    } else if (!asleep_) {
        take();
    }
}

void LogindSystemSleep::onPrepareForSleep(bool start) {
    if (start) {
        // Set before the handler runs, so a handler that turns the delay on does not take a new
        // inhibitor during the suspend.
        asleep_ = true;
        // Whatever the handler writes is written before the suspend may go on.
        if (willSleep_) {
            willSleep_();
        }
        release();
        return;
    }
    asleep_ = false;
    if (wanted_) {
        take();
    }
}

void LogindSystemSleep::take() {
    // Allows one request at a time. If the delay is switched off and on again while a request is
    // pending, that same reply still serves.
    if (taking_ || isHolding()) {
        return;
    }
    if (!bus_.isConnected()) {
        logUnavailableOnce("no hay bus del sistema");
        return;
    }
    auto call = QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                               QString::fromLatin1(kInterface), QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep") << QString::fromLatin1(kWho) << QString::fromStdString(reason_)
         << QStringLiteral("delay");
    taking_ = true;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        // Cleared before the error check, so a failed request does not block the next one, made on
        // waking or when the delay is switched on again.
        taking_ = false;
        const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *finished;
        if (reply.isError()) {
            logUnavailableOnce(reply.error().message().toStdString());
            return;
        }
        // An answer nobody waits for any more closes with the reply.
        if (!wanted_ || asleep_ || isHolding() || !reply.value().isValid()) {
            return;
        }
        // Our own copy: the reply's goes with the reply.
        inhibitor_ = ::fcntl(reply.value().fileDescriptor(), F_DUPFD_CLOEXEC, 0);
    });
}

void LogindSystemSleep::release() {
    // Resetting to -1 makes repeated calls harmless; closing the same number twice could hit a
    // descriptor opened since.
    if (inhibitor_ >= 0) {
        ::close(inhibitor_);
        inhibitor_ = -1;
    }
}

void LogindSystemSleep::logUnavailableOnce(const std::string& why) {
    if (saidUnavailable_) {
        return;
    }
    saidUnavailable_ = true;
    powerLog().notice("Sin aviso de suspensión del sistema (logind): %{public}s", why);
}

} // namespace platform
