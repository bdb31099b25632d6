#include "Features/Monitor/ViewModels/MonitorRingsModel.h"

#include "Core/Localization/Loc.h"
#include "Shared/Utilities/TavrinNumberFormat.h"

#include <algorithm>
#include <cmath>

namespace MonitorRingsModel {

namespace {

// A percentage as a fraction; none, NaN and negatives are 0.
double fraction(std::optional<double> percent) {
    if (!percent) {
        return 0;
    }
    const double value = *percent / 100;
    if (!(value > 0)) {
        return 0;
    }
    return value;
}

} // namespace

CPUFractions cpuFractions(std::optional<double> system, std::optional<double> user) {
    const double u = std::min(fraction(user), 1.0);
    const double s = std::min(fraction(system), 1.0 - u);
    return {u, s};
}

std::string cpuCentreText(std::optional<double> system, std::optional<double> user,
                          const platform::Locale& locale) {
    if (!user) {
        return loc("hub.monitor.measuring");
    }
    return locPercent(cpuFractions(system, user).total(), locale);
}

TavrinRGB cpuCentreColor(const TavrinTheme& theme, bool hasReading, bool isHigh) {
    if (!hasReading) {
        return theme.textTertiary();
    }
    return isHigh ? theme.accentText() : theme.textPrimary();
}

std::string cpuAccessibilityLabel(std::optional<double> system, std::optional<double> user,
                                  const platform::Locale& locale) {
    if (!user) {
        return loc("hub.monitor.measuring");
    }
    const CPUFractions f = cpuFractions(system, user);
    return loc("monitor.page.cpuRing", locPercent(f.total(), locale), locPercent(f.user, locale),
               locPercent(f.system, locale));
}

double gaugeFraction(std::optional<double> value) {
    if (!value || !(*value > 0)) {
        return 0;
    }
    return std::min(*value, 1.0);
}

TavrinRGB gaugeArcColor(const TavrinTheme& theme, bool isWarning) {
    return isWarning ? theme.warning() : theme.accent();
}

TavrinRGB gaugeDetailColor(const TavrinTheme& theme, bool isWarning) {
    return isWarning ? theme.warningText() : theme.textSecondary();
}

platform::Rect blockSwatchRect(double width, double height) {
    return {0, height / 2 - 4, width, 8};
}

double rateScale(const std::vector<double>& history) {
    double largest = 1;
    for (const double value : history) {
        if (value > largest) {
            largest = value;
        }
    }
    return largest;
}

double sparklineOpacity(const std::vector<double>& history) {
    return history.size() < 2 ? 0.0 : 1.0;
}

std::string rateValueText(const std::optional<std::string>& value) {
    return value ? *value : std::string("\u2014");
}

} // namespace MonitorRingsModel
