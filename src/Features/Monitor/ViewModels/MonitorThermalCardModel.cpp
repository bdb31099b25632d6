/*
 * Maps a thermal level to the position, colours and text keys that the thermal card shows. The
 * switches name the four levels without a default branch, and the return after each switch treats
 * a value outside them as normal. The level bar builds on two of these mappings: a step's colour
 * comes from comparing its number with the level's index.
 */
#include "Features/Monitor/ViewModels/MonitorThermalCardModel.h"

namespace MonitorThermalCardModel {

// The numbers are written out instead of cast from the enum, so reordering the enumerators leaves
// the bar alone. They must match the positions in `stepKeys`.
int index(MonitorThermal thermal) {
    switch (thermal) {
    case MonitorThermal::normal:
        return 0;
    case MonitorThermal::warm:
        return 1;
    case MonitorThermal::hot:
        return 2;
    case MonitorThermal::critical:
        return 3;
    }
    return 0;
}

TavrinRGB color(const TavrinTheme& theme, MonitorThermal thermal) {
    switch (thermal) {
    case MonitorThermal::normal:
        return theme.brandColors.success;
    case MonitorThermal::warm:
        return theme.brandColors.accent;
    case MonitorThermal::hot:
        return theme.brandColors.warning;
    case MonitorThermal::critical:
        return theme.brandColors.danger;
    }
    return theme.brandColors.success;
}

TavrinRGB textColor(const TavrinTheme& theme, MonitorThermal thermal) {
    switch (thermal) {
    case MonitorThermal::normal:
        return theme.brandColors.successText;
    case MonitorThermal::warm:
        return theme.brandColors.accentText;
    case MonitorThermal::hot:
        return theme.brandColors.warningText;
    case MonitorThermal::critical:
        return theme.brandColors.dangerText;
    }
    return theme.brandColors.successText;
}

std::string_view headerKey(MonitorThermal thermal) {
    switch (thermal) {
    case MonitorThermal::normal:
        return locKey("monitor.page.thermal.normal");
    case MonitorThermal::warm:
        return locKey("monitor.page.thermal.warm");
    case MonitorThermal::hot:
        return locKey("monitor.page.thermal.hot");
    case MonitorThermal::critical:
        return locKey("monitor.page.thermal.critical");
    }
    return locKey("monitor.page.thermal.normal");
}

std::string_view detailKey(MonitorThermal thermal) {
    switch (thermal) {
    case MonitorThermal::normal:
        return locKey("monitor.page.thermal.normalDetail");
    case MonitorThermal::warm:
        return locKey("monitor.page.thermal.warmDetail");
    case MonitorThermal::hot:
    case MonitorThermal::critical:
        return locKey("monitor.page.thermal.hotDetail");
    }
    return locKey("monitor.page.thermal.normalDetail");
}

// The reached steps share the level's one colour. For hot the index is 2, so steps 0, 1 and 2 take
// the warning colour and step 3 the track; normal still fills step 0.
TavrinRGB stepColor(const TavrinTheme& theme, MonitorThermal thermal, int step) {
    return step <= index(thermal) ? color(theme, thermal) : theme.track();
}

} // namespace MonitorThermalCardModel
