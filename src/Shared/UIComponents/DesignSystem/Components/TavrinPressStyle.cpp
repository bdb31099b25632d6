#include "Shared/UIComponents/DesignSystem/Components/TavrinPressStyle.h"

#include <algorithm>
#include <cmath>

namespace TavrinPressStyle {

TavrinPressLook look(bool isPressed) {
    return look(isPressed ? 1.0 : 0.0);
}

TavrinPressLook look(double pressedAmount) {
    // A spring that overshoots may carry the amount a little past its ends;
    // the face must still never grow or brighten.
    const double t = std::isfinite(pressedAmount) ? std::clamp(pressedAmount, 0.0, 1.0) : 0.0;
    return {1 + (pressedScale - 1) * t, pressedBrightness * t};
}

TavrinAnimationCurve curve(bool reduceMotion) {
    return reduceMotion ? TavrinMotion::reduced() : TavrinMotion::hover();
}

TavrinRGB brightened(const TavrinRGB& color, double brightness) {
    const auto shift = [brightness](double c) { return std::clamp(c + brightness, 0.0, 1.0); };
    return {shift(color.red), shift(color.green), shift(color.blue), color.alpha};
}

} // namespace TavrinPressStyle
