/*
 * Lets a text become a desktop notice only if a notification service is given, the program runs as
 * an application and the stored authorization allows it.
 */
#include "Core/SystemServices/SystemNoticePoster.h"

#include "Core/Architecture/TavrinResources.h"
#include "Platform/Permissions.h"
#include "Platform/RunLoop.h"
#include "Platform/UserNotifications.h"

namespace SystemNoticePoster {

void postIfAllowed(const std::string& body, const Context& context) {
    if (context.notifications == nullptr || !context.runsAsApplication) {
        return;
    }
    // The callback may run after this function has returned, so it captures the long-lived objects
    // themselves and a copy of the text, not the context.
    auto& notifications = *context.notifications;
    auto& main = context.main;
    context.permissions.notificationAuthorization(
        [&notifications, &main, body](platform::NotificationAuthorization status) {
            if (!platform::allowsNotices(status)) {
                return;
            }
            // The answer may come on any thread; the desktop is spoken to from the main loop.
            main.post([&notifications, body] { notifications.post(body); });
        });
}

bool runsAsApplication(const TavrinResources::MainBundle& main) {
    return TavrinResources::locate(main) != nullptr;
}

} // namespace SystemNoticePoster
