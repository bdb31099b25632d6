#pragma once

#include "Shared/UIComponents/DesignSystem/TavrinAppearance.h"
#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

// The soft accent glow behind the top of a hub page: an elliptical gradient
// in a unit square stretched over the wash (u across from the leading edge,
// v down from the top), brightest just above the top edge a fifth of the way
// in, fading in opacity alone to nothing at 0.75 from that point.
namespace TavrinAccentWashModel {

inline constexpr double centreU = 0.22;
inline constexpr double centreV = -0.1;
inline constexpr double endRadius = 0.75;

// How much of its colour's own opacity a wash starts with: the accent's
// here, a module card's glow colour on the card.
double startOpacity(TavrinAppearance appearance);
// The gradient's colour at its centre, outside the wash itself.
TavrinRGB startColor(const TavrinTheme& theme);
// How far along the gradient a point of the unit square lies: 0 at the
// centre, 1 at the end radius and beyond.
double gradientPosition(double u, double v);
// The colour the wash has at (u, v).
TavrinRGB colorAt(const TavrinTheme& theme, double u, double v);

} // namespace TavrinAccentWashModel
