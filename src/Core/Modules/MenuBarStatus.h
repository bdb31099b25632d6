#pragma once

#include "Platform/Locale.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CaffeineHardwareServiceProtocol;
struct TavrinModuleDescriptor;

// The snapshot of module state the menu-bar menu shows, made afresh at
// every use so the menu always reflects the services' current values.
struct MenuBarStatus {
    // The monitor's one-line summary.
    std::optional<std::string> monitorLine;
    // The pomodoro's state and remaining time.
    std::optional<std::string> focusLine;
    bool caffeineOn = false;

    friend bool operator==(const MenuBarStatus&, const MenuBarStatus&) = default;

    // From the shared services that exist: each module's lines as its
    // descriptor writes them, keep-awake from the installed
    // `SharedInstance<CaffeineHardwareServiceProtocol>` (off when none is).
    static MenuBarStatus live(const std::vector<TavrinModuleDescriptor>& modules);
    static MenuBarStatus make(std::optional<std::string> monitorLine, std::optional<std::string> focusLine,
                              CaffeineHardwareServiceProtocol* keepAwake);

    // "menu.tile.monitor" with the processor use and then the memory
    // pressure (both in percent) as whole-percent texts; none before the
    // monitor's first sample (no disk total yet).
    static std::optional<std::string> makeMonitorLine(double cpuUsagePercentage, double ramPressurePercentage,
                                                      double diskTotalGB, const platform::Locale& locale);
    // The state's title, " · " and the remaining time; none while idle.
    static std::optional<std::string> makeFocusLine(bool isIdle, std::string_view stateTitle,
                                                    std::string_view formattedTime);
};
