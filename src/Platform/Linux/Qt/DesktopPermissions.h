#pragma once

#include "Platform/Permissions.h"

#include <QDBusConnection>
#include <array>
#include <atomic>

namespace platform {

// The permission gates on a Linux desktop. Linux has no accessibility trust,
// no consent for scripting players over MPRIS and no gate on reading the
// user's own folders, so all three read as granted; the desktop has no
// portable settings page for any of them, so opening one opens nothing. Each of those facts is logged once.
// Notifications are authorized exactly when a notification server is on the session bus.
class DesktopPermissions final : public Permissions {
public:
    // The session bus normally; tests hand a connection to a private bus.
    explicit DesktopPermissions(QDBusConnection bus = QDBusConnection::sessionBus());

    bool isAccessibilityTrusted() override;
    bool requestAccessibilityTrust() override;
    bool hasFullDiskAccess() override;
    void notificationAuthorization(AuthorizationHandler completion) override;
    void requestNotificationAuthorization(GrantHandler completion) override;
    AutomationAnswer automationPermission(std::string_view targetIdentifier, bool askUser) override;
    bool openSettingsPage(SettingsPage page) override;

private:
    QDBusConnection bus_;
    std::atomic<bool> saidAccessibility_{false};
    std::atomic<bool> saidAutomation_{false};
    std::atomic<bool> saidFullDiskAccess_{false};
    std::array<std::atomic<bool>, 4> saidPage_{};
};

} // namespace platform
