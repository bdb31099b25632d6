#pragma once

#include "Platform/Locale.h"
#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <optional>
#include <string>
#include <utility>

// What a progress bar decides apart from painting: the fraction it shows,
// its frame, the fill and knob geometry, the fill's colours and its spoken
// value. Lengths in points, view coordinates.
namespace ProgressBarLayout {

inline constexpr double kKnobDiameter = 10;
inline constexpr double kKnobShadowRadius = 2;
inline constexpr double kKnobShadowOpacity = 0.3;

// The value limited to 0...1; a value that is not a number shows as 0.
double fraction(double value);
// A bar with a knob is at least as high as the knob; one without is exactly
// `height` high.
double frameHeight(double height, bool showsKnob);
// The fill's width in a bar `width` wide: proportional to the fraction, but
// never a sliver narrower than the bar is high once anything shows, and
// never beyond the track.
double fillWidth(double width, double value, double height);
// The knob's left edge: centred on the end of the fill, kept wholly inside
// the bar at both ends.
double knobX(double width, double value);

// Start and end of the fill's gradient: an override colour flat, otherwise
// the theme's progress colours for the accent role.
std::pair<TavrinRGB, TavrinRGB> fillColors(const TavrinTheme& theme, TavrinAccentRole role,
                                           const std::optional<TavrinRGB>& overrideColor);
TavrinRGB trackColor(const TavrinTheme& theme);
TavrinRGB knobColor(const TavrinTheme& theme);

// The spoken value: the shown fraction as a whole percentage in `locale`.
std::string accessibilityValue(double value, const platform::Locale& locale);

} // namespace ProgressBarLayout
