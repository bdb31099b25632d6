#pragma once

#include "Features/Monitor/Services/MonitorTrace.h"
#include "Features/Monitor/ViewModels/MonitorCurve.h"
#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"

#include <optional>
#include <string>
#include <vector>

// How the parts of a sample become curves: `single` one curve of the sum,
// `stacked` the first part under the sum (areas stacked), `pair` the first
// and the second part as two independent lines.
enum class MonitorChartStyle { single, stacked, pair };

struct TavrinTheme;

// The eight colours of the chart, taken from the theme's token tables (not
// its accessors: the chart keeps the accent's own hue under increased
// contrast), each with the token's alpha times a fixed factor.
struct MonitorChartPalette final {
    TavrinRGB line;       // main curve
    TavrinRGB secondLine; // stacked base, pair second line
    TavrinRGB fill;       // area under the main curve
    TavrinRGB baseFill;   // area under the stacked base
    TavrinRGB accent;     // marker dots and their rings
    TavrinRGB dotBorder;
    TavrinRGB band;       // behind warning samples
    TavrinRGB strongBand; // behind critical samples

    explicit MonitorChartPalette(const TavrinTheme& theme);
    friend bool operator==(const MonitorChartPalette&, const MonitorChartPalette&) = default;
};

// The maths of the live chart, apart from its painting. The chart shows a
// window of 120 s; the moment drawn at x = P (8 points left of the right
// edge, P = max(width − 8, 1)) is the display time: `delay` seconds behind
// the clock while animated, the newest sample's date otherwise. Curves keep
// an inset of min(height / 2, 8) points at top and bottom. Pure functions.
namespace MonitorChartModel {

inline constexpr double window = 120;
inline constexpr double rightInset = 8;
inline constexpr double verticalInset = 8;

// The "nice" number (1, 2 or 5 times a power of ten) at or above `x`; 1 for
// a value that is not positive and finite.
double niceCeiling(double x);
// The top of the scale when no ceiling is given: 1.1 × the peak value,
// never below 1,000,000, rounded up by niceCeiling.
double targetScale(const MonitorTrace& trace, MonitorChartStyle style);

// The values a style draws for one sample, series 0 first (one for
// `single`, two otherwise).
std::vector<double> seriesValues(const MonitorTrace::Sample& sample, MonitorChartStyle style);
int seriesCount(MonitorChartStyle style);

// The plot width P for a view width.
double plotWidth(double width);
// The display time for a trace.
double displayTime(const MonitorTrace& trace, double now, double delay, bool animated);
// The y of a value for a view height and scale top.
double valueY(double value, double maxValue, double height);
// The x of a moment on a canvas whose x = 0 is `reference`, for a view width.
double canvasX(double date, double reference, double width);

// The sample under a horizontal position of a chart of `width`: the
// trace's nearest sample to the moment drawn there, when that moment lies
// within half an interval of the trace's first and last sample.
std::optional<MonitorTrace::Sample> sample(const MonitorTrace& trace, double atX, double width,
                                           double interval, double now, bool reduceMotion);
// The left edge of a tooltip `tooltipWidth` wide centred on x, kept inside the chart.
double tooltipLeft(double x, double tooltipWidth, double chartWidth);
// The y of the three dashed guide lines (the 25, 50 and 75 % levels).
std::vector<double> guideYs(double height);

// One curve per series of the style, in canvas coordinates.
std::vector<MonitorCurve> curves(const MonitorTrace& trace, MonitorChartStyle style, double maxValue,
                                 double reference, double width, double height);

struct Band final {
    double left = 0;
    double width = 0;
    friend bool operator==(const Band&, const Band&) = default;
};
// Canvas stretches behind the samples at `level`: from a sample to the next
// (2 points for the newest), at least 1 point wide, full height.
std::vector<Band> bands(const MonitorTrace& trace, MonitorTrace::Level level, double reference, double width);

// The curves that carry a marker dot: only the total in `stacked`, all otherwise.
std::vector<int> dotCurves(MonitorChartStyle style);
// A dot's centre in view coordinates for display time T: it rides the curve
// at x = P and rests on the curve's end once T has passed the newest sample.
MonitorChartPoint dotPosition(const MonitorCurve& curve, double displayTime, double reference, double width,
                              double height);

// The tooltip's age text: "now" under 2 s, else the "ago" format of duration().
std::string ago(double seconds);
// A short duration ("45 s", "1 min 5 s") in the application's locale;
// minutes appear from 60 s on; negative counts as 0.
std::string duration(double seconds);

} // namespace MonitorChartModel
