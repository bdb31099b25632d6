#include "Core/SystemServices/PermissionManager.h"

#include "Core/Architecture/TavrinLog.h"
#include "Platform/ApplicationActivity.h"
#include "Platform/Background.h"

#include <algorithm>
#include <utility>

PermissionManager::PermissionManager(Dependencies dependencies)
    : permissions_(dependencies.permissions), runLoop_(dependencies.runLoop),
      background_(dependencies.background), runsAsApplication_(dependencies.runsAsApplication),
      alive_(std::make_shared<PermissionManager*>(this)) {
    checkPermissions();
    cancellables_.add(dependencies.activity.didBecomeActive().subscribe(
        [this](const platform::Signal&) { checkPermissions(); }));
    cancellables_.add(dependencies.activity.windowDidBecomeKey().subscribe(
        [this](const platform::Signal&) { checkPermissions(); }));
}

PermissionManager::~PermissionManager() = default;

std::optional<AutomationStatus> PermissionManager::statusFor(platform::AutomationAnswer answer) {
    switch (answer) {
    case platform::AutomationAnswer::granted:
        return AutomationStatus::granted;
    case platform::AutomationAnswer::denied:
        return AutomationStatus::denied;
    case platform::AutomationAnswer::requiresConsent:
        return AutomationStatus::notDetermined;
    case platform::AutomationAnswer::unavailable:
        return std::nullopt;
    }
    return std::nullopt;
}

AutomationStatus PermissionManager::combined(const std::vector<std::optional<AutomationStatus>>& answers) {
    const auto has = [&answers](AutomationStatus status) {
        return std::any_of(answers.begin(), answers.end(), [status](const auto& a) { return a == status; });
    };
    if (has(AutomationStatus::denied)) {
        return AutomationStatus::denied;
    }
    if (has(AutomationStatus::notDetermined)) {
        return AutomationStatus::notDetermined;
    }
    if (has(AutomationStatus::granted)) {
        return AutomationStatus::granted;
    }
    return AutomationStatus::askedOnFirstUse;
}

std::vector<std::optional<AutomationStatus>>
PermissionManager::checkAutomation(platform::Permissions& permissions, bool askUser) {
    std::vector<std::optional<AutomationStatus>> answers;
    answers.reserve(kAutomationTargets.size());
    for (const char* target : kAutomationTargets) {
        answers.push_back(statusFor(permissions.automationPermission(target, askUser)));
    }
    return answers;
}

void PermissionManager::checkPermissions() {
    const bool trusted = permissions_.isAccessibilityTrusted();
    if (trusted != accessibilityGranted_.get()) {
        accessibilityGranted_.set(trusted);
        TavrinLog::permissions().info("Permiso de Accesibilidad: %{public}s",
                                      trusted ? "concedido" : "pendiente");
    }

    // The automation question blocks, so it runs in the background; one
    // silent check at a time is enough, later checks reuse its answer.
    if (!isCheckingAutomation_) {
        isCheckingAutomation_ = true;
        auto& permissions = permissions_;
        auto weak = std::weak_ptr<PermissionManager*>(alive_);
        auto& loop = runLoop_;
        background_.run([&permissions, &loop, weak] {
            const auto status = combined(checkAutomation(permissions, false));
            loop.post([weak, status] {
                if (auto self = weak.lock()) {
                    (*self)->isCheckingAutomation_ = false;
                    (*self)->automationStatus_.setIfChanged(status);
                }
            });
        });
    }

    if (runsAsApplication_) {
        auto weak = std::weak_ptr<PermissionManager*>(alive_);
        auto& loop = runLoop_;
        permissions_.notificationAuthorization([weak, &loop](platform::NotificationAuthorization status) {
            const bool granted = platform::allowsNotices(status);
            loop.post([weak, granted] {
                if (auto self = weak.lock()) {
                    (*self)->notificationsGranted_.setIfChanged(granted);
                }
            });
        });
    }
}

void PermissionManager::openAccessibilityPreferences() {
    permissions_.requestAccessibilityTrust();
    permissions_.openSettingsPage(platform::SettingsPage::accessibility);
    checkPermissions();
}

void PermissionManager::openNotificationPreferences() {
    if (!runsAsApplication_) {
        permissions_.openSettingsPage(platform::SettingsPage::notifications);
        return;
    }
    auto weak = std::weak_ptr<PermissionManager*>(alive_);
    auto& loop = runLoop_;
    permissions_.requestNotificationAuthorization([weak, &loop](bool granted) {
        loop.post([weak, granted] {
            if (auto self = weak.lock()) {
                // Published even when unchanged: the caller asked just now.
                (*self)->notificationsGranted_.set(granted);
                if (!granted) {
                    (*self)->permissions_.openSettingsPage(platform::SettingsPage::notifications);
                }
            }
        });
    });
}

void PermissionManager::openAutomationPreferences() {
    permissions_.openSettingsPage(platform::SettingsPage::automation);
}

void PermissionManager::requestAutomation() {
    if (automationStatus_.get() == AutomationStatus::denied) {
        // A denial is final for the desktop: it would not ask again.
        openAutomationPreferences();
        return;
    }
    auto& permissions = permissions_;
    auto weak = std::weak_ptr<PermissionManager*>(alive_);
    auto& loop = runLoop_;
    background_.run([&permissions, &loop, weak] {
        checkAutomation(permissions, true);
        loop.post([weak] {
            if (auto self = weak.lock()) {
                (*self)->checkPermissions();
            }
        });
    });
}

void PermissionManager::startLivePolling() {
    checkPermissions();
    if (livePollingTimer_.isScheduled()) {
        return;
    }
    livePollingTimer_ =
        platform::Timer::every(runLoop_, kLivePollingInterval, [this] { checkPermissions(); });
}

void PermissionManager::stopLivePolling() {
    livePollingTimer_.cancel();
}
