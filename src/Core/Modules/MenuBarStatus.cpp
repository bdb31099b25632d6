#include "Core/Modules/MenuBarStatus.h"

#include "Core/Architecture/SharedInstance.h"
#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Core/SystemServices/CaffeineHardwareServiceProtocol.h"
#include "Features/Focus/Services/PomodoroTimerService.h"
#include "Features/Monitor/Services/SystemMonitorService.h"
#include "Shared/Utilities/TavrinNumberFormat.h"

MenuBarStatus MenuBarStatus::live() {
    using InstalledKeepAwake = SharedInstance<CaffeineHardwareServiceProtocol>;
    std::optional<std::string> monitorLine;
    if (SystemMonitorService::hasShared()) {
        const auto& metrics = SystemMonitorService::shared().metrics().get();
        monitorLine = makeMonitorLine(metrics.cpuUsagePercentage, metrics.ramPressurePercentage,
                                      metrics.diskTotalGB, LocalizationManager::appLocale());
    }
    std::optional<std::string> focusLine;
    if (PomodoroTimerService::hasShared()) {
        auto& timer = PomodoroTimerService::shared();
        const PomodoroState state = *timer.currentState();
        focusLine = makeFocusLine(state.isIdle(), state.localizedTitle(), timer.formattedTime());
    }
    return make(std::move(monitorLine), std::move(focusLine),
                InstalledKeepAwake::hasShared() ? &InstalledKeepAwake::shared() : nullptr);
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
