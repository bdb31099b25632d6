#pragma once

#include "Platform/Permissions.h"

#include <QDBusConnection>
#include <array>
#include <atomic>

namespace platform {

// The permission gates on a Linux desktop. Linux has no accessibility trust
// and no consent for scripting players over MPRIS, so both read as granted;
// the desktop has no portable settings page for any of the three, so opening
// one opens nothing. Each of those facts is logged once. Notifications are
// authorized exactly when a notification server is on the session bus.
class DesktopPermissions final : public Permissions {
public:
    // The session bus normally; tests hand a connection to a private bus.
    explicit DesktopPermissions(QDBusConnection bus = QDBusConnection::sessionBus());

    bool isAccessibilityTrusted() override;
    bool requestAccessibilityTrust() override;
    void notificationAuthorization(AuthorizationHandler completion) override;
    void requestNotificationAuthorization(GrantHandler completion) override;
    AutomationAnswer automationPermission(std::string_view targetIdentifier, bool askUser) override;
    bool openSettingsPage(SettingsPage page) override;

private:
    QDBusConnection bus_;
    std::atomic<bool> saidAccessibility_{false};
    std::atomic<bool> saidAutomation_{false};
    std::array<std::atomic<bool>, 3> saidPage_{};
};

} // namespace platform
