#pragma once

#include "Shared/UIComponents/DesignSystem/Components/TavrinBadgeStyle.h"
#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"

#include <string>

struct TavrinTheme;

// The severity of one gauge card's reading: it picks the badge kind and the
// bar colour, nothing else.
enum class MetricLevel { normal, warning, danger };

namespace MetricGauge {

TavrinBadgeKind badgeKind(MetricLevel level);
// textPrimary, warning or danger of the theme.
TavrinRGB levelColor(const TavrinTheme& theme, MetricLevel level);
// The badge's percent text of a 0...100 percentage in the application's
// locale; not clamped (120 reads 120 %), a non-number reads 0 %.
std::string badgeText(double percentage);

} // namespace MetricGauge
