#pragma once

#include "Core/Localization/Loc.h"
#include "Features/Monitor/Services/MonitorSensors.h"
#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <array>
#include <string_view>

// What the thermal card shows for a thermal level: its colours, its texts and
// the four-step level bar. Pure functions; any thread.
namespace MonitorThermalCardModel {

// The names under the level bar, one per step, in step order. The second
// step has a name of its own; the others share the header texts.
inline constexpr std::array<std::string_view, 4> stepKeys{
    locKey("monitor.page.thermal.normal"),
    locKey("monitor.page.thermal.step.warm"),
    locKey("monitor.page.thermal.hot"),
    locKey("monitor.page.thermal.critical"),
};

// The level's position, 0 (normal) to 3 (critical).
int index(MonitorThermal thermal);
// The fill of the reached steps: success, accent, warning, danger.
TavrinRGB color(const TavrinTheme& theme, MonitorThermal thermal);
// The header's level name colour: the text variant of the same role.
TavrinRGB textColor(const TavrinTheme& theme, MonitorThermal thermal);
std::string_view headerKey(MonitorThermal thermal);
// Critical has no sentence of its own: it says what hot says.
std::string_view detailKey(MonitorThermal thermal);
// Step `step` (0-based) is reached up to the level's index: the level's
// colour, else the track.
TavrinRGB stepColor(const TavrinTheme& theme, MonitorThermal thermal, int step);

// A machine with no temperature sensor: no level is claimed, no step is
// reached and the sentence says why.
inline constexpr std::string_view unsensedHeaderKey = locKey("monitor.page.thermal.unsensed");
inline constexpr std::string_view unsensedDetailKey = locKey("monitor.page.thermal.unsensedDetail");

} // namespace MonitorThermalCardModel
