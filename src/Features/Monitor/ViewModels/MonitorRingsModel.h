#pragma once

#include "Platform/Geometry.h"
#include "Platform/Locale.h"
#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <optional>
#include <string>
#include <vector>

// What the monitor page's small display pieces (the processor ring, the
// resource gauges, the chart legend marks and the rate rows) show for their
// inputs, apart from the painting. Pure functions; any thread.
namespace MonitorRingsModel {

// --- Processor ring ---

// Stroke width of the processor ring; the ring is inset by half of it.
inline constexpr double cpuLineWidth = 14;

// The two arcs of the processor ring as fractions of the circle: the user
// arc runs from 0 to `user`, the system arc from `user` to `user + system`.
// When both together would overrun the circle the system arc gives way.
struct CPUFractions final {
    double user = 0;
    double system = 0;
    double total() const { return user + system; }
    friend bool operator==(const CPUFractions&, const CPUFractions&) = default;
};

// `system` and `user` in percent; none counts as 0.
CPUFractions cpuFractions(std::optional<double> system, std::optional<double> user);
// The centre figure: the total percentage, or the measuring text while no
// user reading exists.
std::string cpuCentreText(std::optional<double> system, std::optional<double> user,
                          const platform::Locale& locale);
// Measuring: tertiary; a high total: the accent text colour; else primary.
TavrinRGB cpuCentreColor(const TavrinTheme& theme, bool hasReading, bool isHigh);
// What a screen reader hears: total, user and system, or the measuring text.
std::string cpuAccessibilityLabel(std::optional<double> system, std::optional<double> user,
                                  const platform::Locale& locale);
// The arcs as the ring draws them: each limited to the circle, the system
// arc giving way to the user arc.
CPUFractions cpuShownArcs(double user, double system);
// What a ring must repaint when its arcs go from `before` to `after`, in the
// view's coordinates (y down): for each arc end that moved, the box around
// the stroke between its two places, a pixel wider on every side for the
// antialiased edge. `circle` is the square of the stroke's centre line. An
// end that moved less than `leastShift` along the stroke's outer edge (half a
// device pixel, while a move is under way) counts as still. Nothing when no
// end moved.
std::vector<platform::Rect> cpuArcChange(const platform::Rect& circle, double lineWidth, CPUFractions before,
                                         CPUFractions after, double leastShift = 0);

// --- Resource gauge ---

inline constexpr double gaugeLineWidth = 6;
inline constexpr double gaugeRingSide = 56;

// The filled fraction: none and negatives are 0, above 1 is 1.
double gaugeFraction(std::optional<double> value);
TavrinRGB gaugeArcColor(const TavrinTheme& theme, bool isWarning);
TavrinRGB gaugeDetailColor(const TavrinTheme& theme, bool isWarning);

// --- Legend swatch ---

enum class Swatch { line, block };

inline constexpr double swatchWidth = 14;
inline constexpr double swatchHeight = 10;

// The block swatch: full width, 8 high, centred vertically in the canvas.
platform::Rect blockSwatchRect(double width, double height);
// The line swatch's y: the canvas's middle line.
inline double lineSwatchY(double height) {
    return height / 2;
}

// --- Rate row ---

inline constexpr double sparklineHeight = 26;

// The sparkline's top value: the history's largest value when above 1, else 1.
double rateScale(const std::vector<double>& history);
// A line needs two points: the sparkline is invisible with fewer.
double sparklineOpacity(const std::vector<double>& history);
// The rate as given, or an em dash while there is none.
std::string rateValueText(const std::optional<std::string>& value);

} // namespace MonitorRingsModel
