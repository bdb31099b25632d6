#pragma once

#include "Shared/UIComponents/DesignSystem/TavrinMotion.h"
#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"

// How a button face looks while held: a touch darker and a touch smaller, so
// a click is felt before the action shows its result.
struct TavrinPressLook final {
    // Of the whole face, about its centre.
    double scale = 1;
    // Added to red, green and blue of everything the face draws.
    double brightness = 0;

    friend bool operator==(const TavrinPressLook&, const TavrinPressLook&) = default;
};

// The one pressed look that every button face of the program shares, the
// design system's buttons and the faces other views draw themselves.
namespace TavrinPressStyle {

inline constexpr double pressedScale = 0.98;
inline constexpr double pressedBrightness = -0.06;

TavrinPressLook look(bool isPressed);
// Part way between released (0) and held (1), as the change animates.
TavrinPressLook look(double pressedAmount);

// The curve a change of the pressed flag runs on; with reduce motion on,
// the short plain ease.
TavrinAnimationCurve curve(bool reduceMotion);

// A colour with `brightness` added to each of red, green and blue, the
// result kept within 0...1; alpha kept.
TavrinRGB brightened(const TavrinRGB& color, double brightness);

} // namespace TavrinPressStyle
