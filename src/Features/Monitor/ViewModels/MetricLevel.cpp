#include "Features/Monitor/ViewModels/MetricLevel.h"

#include "Core/Localization/LocalizationManager.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/Utilities/TavrinNumberFormat.h"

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

} // namespace MetricGauge
