#pragma once

#include "Platform/UserNotifications.h"

#include <QDBusConnection>
#include <QString>
#include <QVariantList>
#include <functional>
#include <string>

namespace platform {

// The desktop's notification server, org.freedesktop.Notifications on the
// session bus. Every call is asynchronous with a bounded timeout; replies
// arrive on the thread that made the call (the main thread).
class FreedesktopNotifications final : public UserNotifications {
public:
    static constexpr const char* kService = "org.freedesktop.Notifications";
    static constexpr const char* kPath = "/org/freedesktop/Notifications";
    static constexpr const char* kInterface = "org.freedesktop.Notifications";
    static constexpr int kCallTimeoutMs = 3000;
    // The server always needs a summary; ours is the program's name and the
    // caller's text goes into the body.
    static constexpr const char* kAppName = "Tavrin";
    static constexpr const char* kSummary = "Tavrin";

    // The session bus normally; tests hand a connection to a private bus.
    explicit FreedesktopNotifications(QDBusConnection bus = QDBusConnection::sessionBus());

    void post(const std::string& body) override;
    // A new notification (never replacing one) with the title as summary and
    // the hint "suppress-sound": the caller plays its own sound.
    void post(const std::string& title, const std::string& body) override;

    // Whether a notification server runs on `bus`, or is started on demand
    // by it. `done` runs once on the calling thread; no bus answers false.
    static void queryServer(const QDBusConnection& bus, std::function<void(bool present)> done);

    // The arguments of Notify. Servers that announce "body-markup" read the
    // body as markup, so outside text is escaped for them and left as it is
    // for the others.
    static QVariantList notifyArguments(const std::string& body, bool serverReadsMarkup);
    static QVariantList notifyArguments(const std::string& title, const std::string& body,
                                        bool serverReadsMarkup);
    static QString escapeMarkup(const QString& text);

private:
    void send(std::function<QVariantList(bool serverReadsMarkup)> arguments);

    QDBusConnection bus_;
};

} // namespace platform
