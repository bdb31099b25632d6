/*
 * Stands in for the permission service without touching the system: checks and polling do nothing,
 * and opening the accessibility settings only raises a counter.
 */
#pragma once

#include "Core/SystemServices/PermissionManagerProtocol.h"

namespace tavrin::testing {

// Permissions already granted; counts how often the user is sent to grant
// accessibility.
class FakePermissionManager final : public PermissionManagerProtocol {
public:
    platform::Published<bool>& isAccessibilityGranted() override { return accessibility_; }
    platform::Published<bool>& isNotificationsGranted() override { return notifications_; }
    void checkPermissions() override {}
    void openAccessibilityPreferences() override { ++accessibilityPrompts; }
    void openNotificationPreferences() override {}
    void openAutomationPreferences() override {}
    void startLivePolling() override {}
    void stopLivePolling() override {}

    int accessibilityPrompts = 0;

private:
    // Changes only when a test sets it through the reference that isAccessibilityGranted returns;
    // opening the settings leaves it as it is.
    platform::Published<bool> accessibility_{true};
    platform::Published<bool> notifications_{true};
};

} // namespace tavrin::testing
