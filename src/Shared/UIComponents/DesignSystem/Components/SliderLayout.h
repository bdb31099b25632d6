#pragma once

#include <optional>

// What a slider decides apart from painting: the value a number shows as,
// where the knob stands for a value and which value a point of the track
// picks. The knob's centre travels from one radius inside the leading edge
// to one radius inside the trailing edge, so both ends stay reachable.
namespace SliderLayout {

struct Range final {
    double minimum = 0;
    double maximum = 1;
    // None: continuous.
    std::optional<double> step;

    friend constexpr bool operator==(const Range&, const Range&) = default;
};

inline constexpr double kHeight = 20;
inline constexpr double kTrackHeight = 4;
inline constexpr double kKnobDiameter = 16;
inline constexpr double kMinimumWidth = 80;
inline constexpr double kIdealWidth = 200;
inline constexpr double kDisabledOpacity = 0.4;
// Arrow keys move a continuous slider by this share of its range.
inline constexpr double kContinuousKeyShare = 0.05;

// `value` within the range; the minimum for a value that is no number. Not
// stepped: a stored value between two steps is shown where it is.
double clamped(const Range& range, double value);
// The nearest step from the minimum, clamped to the range.
double stepped(const Range& range, double value);
// Where `value` stands along the range, 0 at the minimum, 1 at the maximum.
double fraction(const Range& range, double value);
// The knob's centre for `value` on a track `width` wide.
double knobCentreX(const Range& range, double value, double width);
// The stepped value the pointer at `x` picks on a track `width` wide.
double valueAt(const Range& range, double x, double width);
// The value one key press away from `value` (direction −1 or +1).
double keyStep(const Range& range, double value, int direction);

} // namespace SliderLayout
