#include "Core/Modules/MenuBarStatus.h"

#include "Core/Architecture/SharedInstance.h"
#include "Core/Localization/Loc.h"
#include "Core/Modules/TavrinModuleDescriptor.h"
#include "Core/SystemServices/CaffeineHardwareServiceProtocol.h"
#include "Shared/Utilities/TavrinNumberFormat.h"

MenuBarStatus MenuBarStatus::live(const std::vector<TavrinModuleDescriptor>& modules) {
    using InstalledKeepAwake = SharedInstance<CaffeineHardwareServiceProtocol>;
    MenuBarStatus status = make(std::nullopt, std::nullopt,
                                InstalledKeepAwake::hasShared() ? &InstalledKeepAwake::shared() : nullptr);
    for (const auto& module : modules) {
        if (module.statusItemLine) {
            module.statusItemLine(status);
        }
    }
    return status;
}

MenuBarStatus MenuBarStatus::make(std::optional<std::string> monitorLine,
                                  std::optional<std::string> focusLine,
                                  CaffeineHardwareServiceProtocol* keepAwake) {
    bool caffeineOn = false;
    if (keepAwake != nullptr) {
        caffeineOn = keepAwake->isKeepAwakeActive().get();
    }
    return MenuBarStatus{std::move(monitorLine), std::move(focusLine), caffeineOn};
}

std::optional<std::string> MenuBarStatus::makeMonitorLine(double cpuUsagePercentage,
                                                          double ramPressurePercentage, double diskTotalGB,
                                                          const platform::Locale& locale) {
    if (!(diskTotalGB > 0)) {
        return std::nullopt;
    }
    return loc("menu.tile.monitor", locPercent(cpuUsagePercentage / 100, locale),
               locPercent(ramPressurePercentage / 100, locale));
}

std::optional<std::string> MenuBarStatus::makeFocusLine(bool isIdle, std::string_view stateTitle,
                                                        std::string_view formattedTime) {
    if (isIdle) {
        return std::nullopt;
    }
    std::string line(stateTitle);
    line += " \u00B7 ";
    line += formattedTime;
    return line;
}
