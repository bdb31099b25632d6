/*
 * Converts between a slider's values, its knob position and key presses. Pointer picks and key
 * presses land on steps when the range has them, while the knob position uses the value merely
 * clamped, so drawing a stored value never rounds it.
 */
#include "Shared/UIComponents/DesignSystem/Components/SliderLayout.h"

#include <algorithm>
#include <cmath>

namespace SliderLayout {

namespace {

double span(const Range& range) {
    return std::max(0.0, range.maximum - range.minimum);
}

// A missing, non-finite, zero or negative step means continuous; callers check this before they
// divide by the step.
bool isStepped(const Range& range) {
    return range.step && std::isfinite(*range.step) && *range.step > 0;
}

} // namespace

double clamped(const Range& range, double value) {
    if (!std::isfinite(value)) {
        return range.minimum;
    }
    // std::clamp needs its limits in order, so a range whose maximum lies below its minimum
    // collapses to the minimum.
    return std::clamp(value, range.minimum, std::max(range.minimum, range.maximum));
}

double stepped(const Range& range, double value) {
    const double within = clamped(range, value);
    if (!isStepped(range)) {
        return within;
    }
    const double steps = std::round((within - range.minimum) / *range.step);
    // Rounding can overshoot: from 0 to 10 by 4, the value 10 is 2.5 steps, rounds to 3 and gives
    // 12, which is clamped back to 10.
    return clamped(range, range.minimum + steps * *range.step);
}

double fraction(const Range& range, double value) {
    const double width = span(range);
    return width > 0 ? (clamped(range, value) - range.minimum) / width : 0;
}

double knobCentreX(const Range& range, double value, double width) {
    const double radius = kKnobDiameter / 2;
    return radius + std::max(0.0, width - kKnobDiameter) * fraction(range, value);
}

double valueAt(const Range& range, double x, double width) {
    const double travel = width - kKnobDiameter;
    // Written as a negation so that a NaN width is caught together with a track no wider than the
    // knob.
    if (!(travel > 0) || !std::isfinite(x)) {
        return range.minimum;
    }
    const double share = std::clamp((x - kKnobDiameter / 2) / travel, 0.0, 1.0);
    return stepped(range, range.minimum + share * span(range));
}

double keyStep(const Range& range, double value, int direction) {
    const double from = clamped(range, value);
    if (!isStepped(range)) {
        return clamped(range, from + span(range) * kContinuousKeyShare * direction);
    }
    // From a value between two steps the key goes to the neighbouring step
    // in its direction, never past it.
    constexpr double kTolerance = 1e-9;
    // With minimum 0 and step 1, 2.4 goes up to 3 and down to 2. The tolerance makes an index of
    // 2.9999999999 count as 3, so a key press up reaches 4 instead of seeming to do nothing.
    const double index = (from - range.minimum) / *range.step;
    const double next =
        direction > 0 ? std::floor(index + kTolerance) + 1 : std::ceil(index - kTolerance) - 1;
    return clamped(range, range.minimum + next * *range.step);
}

} // namespace SliderLayout
