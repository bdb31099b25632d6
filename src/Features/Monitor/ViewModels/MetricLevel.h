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

// A new reading moves a bar `width` points wide from the fraction `from` to
// `to` in motion only when its fill moves at least a point: a sample that
// barely differs is drawn at once, once. A move with less than a quarter of
// a point left is over: the rest of the curve would redraw the bar many
// times for no pixel.
inline constexpr double kBarGlideMinPoints = 1;
inline constexpr double kBarSettledPoints = 0.25;
bool barGlides(double from, double to, double width);
bool barSettled(double value, double to, double width);
// The bar's frames a second while it moves: a thin bar needs no more.
inline constexpr double kBarFrameRate = 30;

} // namespace MetricGauge
