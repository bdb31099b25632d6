#pragma once

#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <optional>
#include <utility>
#include <vector>

// The phase a ring shows, which chooses its arc's colours.
enum class TavrinRingPhase { work, rest, paused, idle, done };

// What the circular progress ring decides, apart from painting: its size in
// the space offered, its line width, how much arc a progress draws and the
// colours and stops of the arc's conic gradient. Angles are degrees clockwise
// from twelve o'clock.
namespace TavrinRingModel {

// Below this side the automatic line is the thinner one.
inline constexpr double kWideSide = 100;
inline constexpr double kNarrowLineWidth = 5;
inline constexpr double kWideLineWidth = 6;
// The gradient never spans less than this fraction of a turn, so a ring at
// zero still has a well-formed gradient.
inline constexpr double kMinimumGradientFraction = 0.001;
inline constexpr double kRestEndOpacity = 0.7;

struct Geometry final {
    double side = 0;      // the square the ring fills
    double lineWidth = 0; // of track and arc
    double centerX = 0;
    double centerY = 0;
    // The diameter of the stroke's centre line: side − line width, so the
    // whole stroke stays inside the square.
    double strokeDiameter = 0;

    friend bool operator==(const Geometry&, const Geometry&) = default;
};

// The automatic width for a ring of side `side`.
double automaticLineWidth(double side);

// The ring in a space `width` × `height`: a centred circle on the smaller
// side. `lineWidth`, when given, replaces the automatic width; a negative or
// non-finite one is ignored, and one wider than the side is limited to it.
// A negative or non-finite space counts as 0.
Geometry geometry(double width, double height, std::optional<double> lineWidth);

// The arc's end as a fraction of the circle: the progress limited to 0...1
// (not a number counts as 0).
double trimEnd(double progress);

// Whether a ring drawn at `painted` looks as it would at `next`: the arc's
// end moves by less than one pixel of a circle `strokeDiameter` points
// across at `devicePixelRatio` pixels a point, and neither appears, fills
// the circle nor runs past it. A ring that advances a hair a second (a
// 25-minute block) then repaints about once a minute, not every second.
bool looksTheSame(double painted, double next, double strokeDiameter, double devicePixelRatio);

// The end angle of the arc's gradient: 360° × the progress, not limited
// above, floored at 0.001 of a turn. A progress above 1 stretches the
// gradient past one turn, of which only the last turn is seen. Not a
// number counts as 0 and an infinite progress as one full turn.
double gradientEndAngle(double progress);

// The arc's two gradient colours, start first, by the theme's progress style.
std::pair<TavrinRGB, TavrinRGB> colors(const TavrinTheme& theme, TavrinRingPhase phase);

// One stop of the gradient around the circle: `position` is the fraction of
// a turn clockwise from twelve o'clock, `mix` how far from the start colour
// (0) toward the end colour (1).
struct GradientStop final {
    double position = 0;
    double mix = 0;

    friend bool operator==(const GradientStop&, const GradientStop&) = default;
};

// The stops of one full turn for a progress, in increasing position from 0
// to 1. Within the gradient's span the colour runs from start to end. When
// the span is shorter than a turn, the uncovered rest keeps the end colour
// for its first half and the start colour for its second, so the arc's round
// caps take the colour of the end they belong to. When the span is longer,
// the turn shows the span's last turn. A hard change is two stops 1e-6 apart.
std::vector<GradientStop> gradientStops(double progress);

// The mix at `angle` degrees clockwise from twelve o'clock, as those stops
// give it.
double mixAt(double angle, double progress);

} // namespace TavrinRingModel
