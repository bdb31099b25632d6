#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// What the desktop answers when asked whether the user lets us notify.
enum class NotificationAuthorization {
    notDetermined,
    denied,
    authorized,
    provisional,
    ephemeral,
};

// Whether the answer lets a notice through: authorized and provisional do.
constexpr bool allowsNotices(NotificationAuthorization status) {
    return status == NotificationAuthorization::authorized ||
           status == NotificationAuthorization::provisional;
}

// One target application's answer to "may we script you?".
enum class AutomationAnswer {
    granted,
    denied,
    // The user has not decided; asking would show the desktop's consent dialog.
    requiresConsent,
    // No answer at all, for instance because the target is not running.
    unavailable,
};

// The desktop pages where the user grants each permission.
enum class SettingsPage {
    accessibility,
    notifications,
    automation,
    fullDiskAccess,
};

// The permission gates the system checks before it posts keystrokes, scripts
// other applications, shows notifications or reads the folders the desktop
// guards.
//
// Threads: every member is called on the main thread, except
// automationPermission(), which may block (for as long as a consent dialog is
// up) and is therefore only called from background work. Completions may
// arrive on any thread; callers hop back to the main loop themselves.
// Failure: none is reported; an unreachable desktop service reads as "not
// allowed" (notifications) or "no answer" (automation).
class Permissions {
public:
    using AuthorizationHandler = std::function<void(NotificationAuthorization)>;
    using GrantHandler = std::function<void(bool granted)>;

    virtual ~Permissions() = default;

    // Cheap and synchronous: whether the process may post synthetic input.
    virtual bool isAccessibilityTrusted() = 0;
    // Asks for accessibility trust, letting the desktop show its own prompt
    // when the process is not trusted yet. Answers the trust as it is now.
    virtual bool requestAccessibilityTrust() = 0;

    // Cheap and synchronous: whether the process may read every folder of
    // the user the desktop guards (the Trash, other programs' data), which
    // the cleaner needs before it looks there.
    virtual bool hasFullDiskAccess() = 0;

    // The stored notification decision; `completion` runs once, on any thread.
    virtual void notificationAuthorization(AuthorizationHandler completion) = 0;
    // Asks to be allowed to show alerts, sounds and badges. When the user was
    // asked before, the stored decision comes back at once. `completion` runs
    // once, on any thread.
    virtual void requestNotificationAuthorization(GrantHandler completion) = 0;

    // Blocks: never call on the main thread. With `askUser` the desktop may
    // show its consent dialog and the call returns when the user answered.
    virtual AutomationAnswer automationPermission(std::string_view targetIdentifier, bool askUser) = 0;

    // Opens the desktop's settings page; false when there is no such page
    // (nothing is opened then).
    virtual bool openSettingsPage(SettingsPage page) = 0;
};

} // namespace platform
