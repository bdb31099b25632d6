#pragma once

#include "Core/Architecture/SharedInstance.h"
#include "Core/SystemServices/PermissionManagerProtocol.h"
#include "Platform/Permissions.h"
#include "Platform/RunLoop.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class ApplicationActivity;
class Background;
} // namespace platform

// The combined answer of the scripted players.
enum class AutomationStatus {
    granted,
    denied,
    notDetermined,
    // No target answered: the desktop asks when the first script runs.
    askedOnFirstUse,
};

// Keeps the system's picture of the accessibility, notification and
// automation permissions and opens the places where the user grants them.
// Main thread only. The gates, run loop, background and activity source must
// outlive the manager; answers that arrive after it is gone are dropped.
class PermissionManager final : public PermissionManagerProtocol, public SharedInstance<PermissionManager> {
public:
    // Asked in this order.
    static constexpr std::array<const char*, 2> kAutomationTargets = {"com.spotify.client",
                                                                      "com.apple.Music"};
    static constexpr double kLivePollingInterval = 1.0;

    struct Dependencies {
        platform::Permissions& permissions;
        platform::RunLoop& runLoop;
        platform::Background& background;
        platform::ApplicationActivity& activity;
        // Whether the program runs as an installed application (its resource
        // bundle found). Otherwise the notification service is never asked.
        bool runsAsApplication;
    };

    // Reads the permissions once, then follows the application's activation.
    explicit PermissionManager(Dependencies dependencies);
    ~PermissionManager() override;
    PermissionManager(const PermissionManager&) = delete;
    PermissionManager& operator=(const PermissionManager&) = delete;

    platform::Published<bool>& isAccessibilityGranted() override { return accessibilityGranted_; }
    platform::Published<bool>& isNotificationsGranted() override { return notificationsGranted_; }
    platform::Published<AutomationStatus>& automationStatus() { return automationStatus_; }
    bool isLivePollingActive() const { return livePollingTimer_.isScheduled(); }

    void checkPermissions() override;
    void openAccessibilityPreferences() override;
    void openNotificationPreferences() override;
    void openAutomationPreferences() override;
    void startLivePolling() override;
    void stopLivePolling() override;
    void requestAutomation();

    // Targets without an answer do not count; any denial wins, then an open
    // question, then a grant; with no answer at all the desktop asks later.
    static AutomationStatus combined(const std::vector<std::optional<AutomationStatus>>& answers);
    static std::optional<AutomationStatus> statusFor(platform::AutomationAnswer answer);

private:
    // Asks every target; blocking, so only ever run in background work.
    static std::vector<std::optional<AutomationStatus>> checkAutomation(platform::Permissions& permissions,
                                                                        bool askUser);

    platform::Permissions& permissions_;
    platform::RunLoop& runLoop_;
    platform::Background& background_;
    bool runsAsApplication_;

    platform::Published<bool> accessibilityGranted_{false};
    platform::Published<bool> notificationsGranted_{false};
    platform::Published<AutomationStatus> automationStatus_{AutomationStatus::askedOnFirstUse};
    bool isCheckingAutomation_ = false;
    platform::SubscriptionSet cancellables_;
    platform::Timer livePollingTimer_;
    std::shared_ptr<PermissionManager*> alive_;
};
