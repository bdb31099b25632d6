#include "Platform/Linux/Qt/DesktopPermissions.h"

#include "Platform/Linux/Qt/FreedesktopNotifications.h"
#include "Platform/Logger.h"

#include <memory>
#include <utility>

namespace platform {

namespace {

const Logger& permissionsLog() {
    static const Logger logger("com.tavrin.zodiz", "Permissions");
    return logger;
}

const char* pageName(SettingsPage page) {
    switch (page) {
    case SettingsPage::accessibility:
        return "accesibilidad";
    case SettingsPage::notifications:
        return "notificaciones";
    case SettingsPage::automation:
        return "automatización";
    case SettingsPage::fullDiskAccess:
        return "acceso total al disco";
    }
    return "?";
}

} // namespace

DesktopPermissions::DesktopPermissions(QDBusConnection bus) : bus_(std::move(bus)) {}

bool DesktopPermissions::isAccessibilityTrusted() {
    if (!saidAccessibility_.exchange(true)) {
        permissionsLog().info("Este escritorio no tiene permiso de Accesibilidad: se considera concedido");
    }
    return true;
}

bool DesktopPermissions::requestAccessibilityTrust() {
    // Nothing to ask for: there is no prompt to show.
    return isAccessibilityTrusted();
}

bool DesktopPermissions::hasFullDiskAccess() {
    // Nothing stands between a process and its own user's files here.
    if (!saidFullDiskAccess_.exchange(true)) {
        permissionsLog().info(
            "Este escritorio no tiene permiso de Acceso total al disco: se considera concedido");
    }
    return true;
}

void DesktopPermissions::notificationAuthorization(AuthorizationHandler completion) {
    // Whichever server is running decides what to show; its presence is the
    // only consent this desktop knows. Without one nothing was ever decided.
    FreedesktopNotifications::queryServer(bus_, [completion = std::move(completion)](bool present) {
        completion(present ? NotificationAuthorization::authorized
                           : NotificationAuthorization::notDetermined);
    });
}

void DesktopPermissions::requestNotificationAuthorization(GrantHandler completion) {
    FreedesktopNotifications::queryServer(bus_, std::move(completion));
}

AutomationAnswer DesktopPermissions::automationPermission(std::string_view, bool) {
    // Players are driven over MPRIS, which asks the user nothing.
    if (!saidAutomation_.exchange(true)) {
        permissionsLog().info("Este escritorio no pide permiso de Automatización: se considera concedido");
    }
    return AutomationAnswer::granted;
}

bool DesktopPermissions::openSettingsPage(SettingsPage page) {
    const auto index = static_cast<std::size_t>(page);
    if (index < saidPage_.size() && !saidPage_[index].exchange(true)) {
        permissionsLog().notice("Este escritorio no tiene página de ajustes de %{public}s: no se abre nada",
                                pageName(page));
    }
    return false;
}

} // namespace platform
