#pragma once

#include "Platform/Published.h"

// The permission picture as the menu bar, the hub, the notch, the intro
// sheet and onboarding read it. Main thread only. The published values are
// handed out mutable only so readers can subscribe; only the manager sets them.
class PermissionManagerProtocol {
public:
    virtual ~PermissionManagerProtocol() = default;

    virtual platform::Published<bool>& isAccessibilityGranted() = 0;
    virtual platform::Published<bool>& isNotificationsGranted() = 0;
    virtual void checkPermissions() = 0;
    virtual void openAccessibilityPreferences() = 0;
    virtual void openNotificationPreferences() = 0;
    virtual void openAutomationPreferences() = 0;
    virtual void startLivePolling() = 0;
    virtual void stopLivePolling() = 0;
};
