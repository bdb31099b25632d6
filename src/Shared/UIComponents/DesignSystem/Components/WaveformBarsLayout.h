#pragma once

#include "Platform/Geometry.h"

#include <array>

// The geometry and motion of the four now-playing bars, apart from painting.
// View coordinates: y grows downwards, so a bar's y is its top edge.
namespace WaveformBarsLayout {

inline constexpr int kBarCount = 4;
// The bars' frames a second: their few pixels of travel look no smoother at
// a screen's 60, and each frame repaints the notch around them.
inline constexpr double kFramesPerSecond = 30;
inline constexpr double kCornerRadius = 1.5;
// One way up (or down) takes 2π/15 s, so a full bounce lasts about 0.84 s.
inline constexpr double kHalfPeriod = 0.41887902047863906;
// Bar i runs this much further into its bounce than bar 0, so the bars
// never move together.
inline constexpr double kPhaseStep = 0.17333333333333334;

struct Metrics final {
    double barWidth = 0;
    double spacing = 0;
    double minHeight = 0;
    double maxHeight = 0;

    // The frame the bars fill exactly: four bars and three gaps wide.
    double frameWidth() const { return kBarCount * barWidth + (kBarCount - 1) * spacing; }

    friend constexpr bool operator==(const Metrics&, const Metrics&) = default;
};

inline constexpr Metrics compact{2.5, 2, 3, 11};
inline constexpr Metrics regular{3, 3, 4, 18};
// The height of the frame of each size.
inline constexpr double kCompactFrameHeight = 14;
inline constexpr double kRegularFrameHeight = 22;

// The height every bar stands at without oscillation: the low rest while
// paused, the middle of the range while playing (what reduce motion shows).
double restingHeight(const Metrics& metrics, bool playing);

// Bar `index`'s height `elapsed` seconds after its oscillation (re)started:
// from the low to the high height and back with an ease-in-ease-out each way.
double oscillatingHeight(const Metrics& metrics, int index, double elapsed);

// The four bars with the given heights in a view of width × height: the
// group centred horizontally, each bar centred vertically.
std::array<platform::Rect, kBarCount> layout(const Metrics& metrics, double width, double height,
                                             const std::array<double, kBarCount>& heights);

} // namespace WaveformBarsLayout
