/*
 * Maps a gauge's severity to its badge and colour, writes its percent text and decides when its
 * bar animates. barGlides judges a whole move before it starts, barSettled what is left of it from
 * the value reached; both measure in points through fillDistance.
 */
#include "Features/Monitor/ViewModels/MetricLevel.h"

#include "Core/Localization/LocalizationManager.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/Utilities/TavrinNumberFormat.h"

#include <algorithm>
#include <cmath>

namespace MetricGauge {

TavrinBadgeKind badgeKind(MetricLevel level) {
    switch (level) {
    case MetricLevel::normal:
        return TavrinBadgeKind::neutral;
    case MetricLevel::warning:
        return TavrinBadgeKind::warning;
    case MetricLevel::danger:
        return TavrinBadgeKind::danger;
    }
    return TavrinBadgeKind::neutral;
}

TavrinRGB levelColor(const TavrinTheme& theme, MetricLevel level) {
    switch (level) {
    case MetricLevel::normal:
        return theme.textPrimary();
    case MetricLevel::warning:
        return theme.warning();
    case MetricLevel::danger:
        return theme.danger();
    }
    return theme.textPrimary();
}

std::string badgeText(double percentage) {
    return locPercent(percentage / 100, LocalizationManager::appLocale());
}

namespace {

// How far the fill moves, in points; the bar clamps what it shows to 0...1.
double fillDistance(double from, double to, double width) {
    // Both ends are clamped first, so a move beyond a full bar counts as none: 1.2 to 1.5 is 0
    // points, while 0.50 to 0.52 on a bar 100 wide is 2.
    return std::abs(std::clamp(to, 0.0, 1.0) - std::clamp(from, 0.0, 1.0)) * std::max(width, 0.0);
}

} // namespace

bool barGlides(double from, double to, double width) {
    return fillDistance(from, to, width) >= kBarGlideMinPoints;
}

bool barSettled(double value, double to, double width) {
    return fillDistance(value, to, width) < kBarSettledPoints;
}

} // namespace MetricGauge
