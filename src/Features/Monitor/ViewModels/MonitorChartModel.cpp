/*
 * Turns a trace of timed samples into the curves, bands, dots and texts of a scrolling chart.
 * targetScale picks the top of the scale; curves and bands then place samples through canvasX and
 * valueY. Their x counts from a reference time, not from the chart's edge, so scrolling is a mere
 * shift, which dotPosition works out to put dots in chart coordinates. sample goes the other way,
 * from a pointer position to a moment. Curves, bands and dots need the same reference and width,
 * or they drift apart.
 */
#include "Features/Monitor/ViewModels/MonitorChartModel.h"

#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <unicode/measfmt.h>
#include <unicode/measunit.h>
#include <unicode/measure.h>
#include <unicode/unistr.h>

namespace {

// A sample may hold fewer parts than the style draws; a missing one counts 0.
double part(const MonitorTrace::Sample& sample, std::size_t index) {
    return index < sample.parts.size() ? sample.parts[index] : 0;
}

double sum(const MonitorTrace::Sample& sample) {
    return std::accumulate(sample.parts.begin(), sample.parts.end(), 0.0);
}

// One window of time fills the plot. Placing samples and shifting the dots both use this factor,
// which keeps them in step.
double pointsPerSecond(double width) {
    return MonitorChartModel::plotWidth(width) / MonitorChartModel::window;
}

// The scale never drops below one megabyte per second: a quiet byte-rate
// chart would otherwise blow noise up to full height.
constexpr double kScaleFloor = 1'000'000;
constexpr double kScaleHeadroom = 1.1;
constexpr double kAgeNowLimit = 2;

// Scales the alpha the colour already has: 0.5 faded by 0.10 becomes 0.05.
TavrinRGB faded(const TavrinRGB& color, double factor) {
    TavrinRGB result = color;
    result.alpha = color.alpha * factor;
    return result;
}

} // namespace

MonitorChartPalette::MonitorChartPalette(const TavrinTheme& theme)
    : line(theme.brandColors.accent), secondLine(faded(theme.brandColors.accent, 0.55)),
      fill(faded(theme.brandColors.accent, 0.10)), baseFill(faded(theme.brandColors.accent, 0.22)),
      accent(theme.brandColors.accent), dotBorder(theme.neutrals.windowCard),
      band(faded(theme.brandColors.warning, 0.12)), strongBand(faded(theme.brandColors.warning, 0.22)) {}

namespace MonitorChartModel {

double niceCeiling(double x) {
    // These inputs have no usable logarithm. Returning 1 keeps the scale positive for the division
    // in valueY.
    if (!(x > 0) || !std::isfinite(x)) {
        return 1;
    }
    const double base = std::pow(10.0, std::floor(std::log10(x)));
    for (const double multiplier : {1.0, 2.0, 5.0, 10.0}) {
        const double candidate = multiplier * base;
        // The small tolerance keeps a value that is a rounding error above a step from jumping to
        // the next one. For 3300000 the base is 1000000, and the first step that holds it is
        // 5000000.
        if (std::isfinite(candidate) && x <= candidate + base * 1e-9) {
            return candidate;
        }
    }
    // Reached near the top of the double range, where the larger steps overflow to infinity.
    return x;
}

double targetScale(const MonitorTrace& trace, MonitorChartStyle style) {
    std::optional<double> peak;
    for (const auto& sample : trace.samples()) {
        double value = 0;
        // A pair's curves both start at the baseline, so the larger part sets the height; the
        // other styles reach up to the sum. Parts of 4000000 and 2000000 make a pair's peak
        // 4000000, which gives 4400000 with headroom and a scale of 5000000. Stacked, the peak is
        // 6000000 and the scale 10000000.
        if (style == MonitorChartStyle::pair) {
            value = sample.parts.empty() ? 0 : *std::max_element(sample.parts.begin(), sample.parts.end());
        } else {
            value = sum(sample);
        }
        // One sample that is not finite would otherwise spoil the scale for the whole trace.
        if (std::isfinite(value)) {
            peak = peak ? std::max(*peak, value) : value;
        }
    }
    double candidate = peak ? kScaleHeadroom * *peak : kScaleFloor;
    if (!(candidate > kScaleFloor)) {
        candidate = kScaleFloor;
    }
    return niceCeiling(candidate);
}

int seriesCount(MonitorChartStyle style) {
    return style == MonitorChartStyle::single ? 1 : 2;
}

// Must return as many values as seriesCount says, because curves indexes them by that count.
std::vector<double> seriesValues(const MonitorTrace::Sample& sample, MonitorChartStyle style) {
    switch (style) {
    case MonitorChartStyle::single:
        return {sum(sample)};
    case MonitorChartStyle::stacked:
        // The second curve is the top of the stack, not the second part: parts 3 and 2 give 3 and
        // 5.
        return {part(sample, 0), sum(sample)};
    case MonitorChartStyle::pair:
        return {part(sample, 0), part(sample, 1)};
    }
    return {};
}

double plotWidth(double width) {
    // The floor of 1 keeps divisions by the plot's width valid on a very narrow chart.
    return std::max(width - rightInset, 1.0);
}

// The moment shown at the plot's right edge. In motion it trails the clock by the delay; without
// motion it rests on the last sample, so the picture changes when a sample arrives.
double displayTime(const MonitorTrace& trace, double now, double delay, bool animated) {
    if (animated) {
        return now - delay;
    }
    return trace.isEmpty() ? now : trace.samples().back().date;
}

double valueY(double value, double maxValue, double height) {
    // y grows downwards, so value 0 lies at height minus inset and maxValue at inset. Capping the
    // inset at half the height keeps a very low chart from turning upside down.
    const double inset = std::min(height / 2, verticalInset);
    double fraction = value / std::max(maxValue, 1e-9);
    if (!std::isfinite(fraction) || !(fraction > 0)) {
        fraction = 0;
    } else if (fraction > 1) {
        fraction = 1;
    }
    return height - inset - fraction * (height - 2 * inset);
}

double canvasX(double date, double reference, double width) {
    return (date - reference) * pointsPerSecond(width);
}

std::optional<MonitorTrace::Sample> sample(const MonitorTrace& trace, double atX, double width,
                                           double interval, double now, bool reduceMotion) {
    if (width <= 0 || trace.isEmpty()) {
        return std::nullopt;
    }
    // The pointer must be read against the moment at the right edge. In motion that is 1.5
    // intervals ago, so displayTime has to be given the same delay for the pointer to match the
    // drawing.
    const double display = reduceMotion ? trace.samples().back().date : now - 1.5 * interval;
    // The plot's right edge gives the display moment itself, x 0 one whole window earlier.
    const double moment = display - window * (1 - atX / plotWidth(width));
    const double earliest = trace.samples().front().date - interval / 2;
    const double latest = trace.samples().back().date + interval / 2;
    // The ends reach half an interval past the samples: with samples from 10 to 20 and an interval
    // of 2, moments from 9 to 21 find one.
    if (!(moment >= earliest && moment <= latest)) {
        return std::nullopt;
    }
    return trace.nearest(moment);
}

double tooltipLeft(double x, double tooltipWidth, double chartWidth) {
    const double room = chartWidth - tooltipWidth;
    // Leaves before std::clamp, whose upper bound must not lie below its lower one. With a chart
    // of 300 and a tooltip of 100, x 20 gives 0 and x 280 gives 200.
    if (room <= 0) {
        return 0;
    }
    return std::clamp(x - tooltipWidth / 2, 0.0, room);
}

std::vector<double> guideYs(double height) {
    std::vector<double> ys;
    for (const double level : {0.25, 0.5, 0.75}) {
        // Follows the mapping of valueY, so a value at half the scale lies on the middle guide.
        // The list starts with the lowest line on the chart.
        ys.push_back((height - verticalInset) - (height - 2 * verticalInset) * level);
    }
    return ys;
}

std::vector<MonitorCurve> curves(const MonitorTrace& trace, MonitorChartStyle style, double maxValue,
                                 double reference, double width, double height) {
    const int count = seriesCount(style);
    std::vector<std::vector<MonitorChartPoint>> points(static_cast<std::size_t>(count));
    for (const auto& sample : trace.samples()) {
        const double x = canvasX(sample.date, reference, width);
        const auto values = seriesValues(sample, style);
        // points and values have the same length only while seriesCount and seriesValues agree; a
        // new style must be added to both.
        for (std::size_t s = 0; s < points.size(); ++s) {
            points[s].push_back({x, valueY(values[s], maxValue, height)});
        }
    }
    std::vector<MonitorCurve> result;
    for (auto& series : points) {
        result.emplace_back(std::move(series));
    }
    return result;
}

std::vector<Band> bands(const MonitorTrace& trace, MonitorTrace::Level level, double reference,
                        double width) {
    std::vector<Band> result;
    const auto& samples = trace.samples();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (samples[i].level != level) {
            continue;
        }
        const double left = canvasX(samples[i].date, reference, width);
        // A band reaches to the next sample, whatever that one's level, so neighbouring samples of
        // one level give touching bands. The last sample has no successor and gets 2 points.
        const double right =
            i + 1 < samples.size() ? canvasX(samples[i + 1].date, reference, width) : left + 2;
        result.push_back({left, std::max(right - left, 1.0)});
    }
    return result;
}

std::vector<int> dotCurves(MonitorChartStyle style) {
    switch (style) {
    case MonitorChartStyle::single:
        return {0};
    case MonitorChartStyle::stacked:
        // Curve 1 is the total, so a stacked chart marks its top edge alone.
        return {1};
    case MonitorChartStyle::pair:
        return {0, 1};
    }
    return {};
}

MonitorChartPoint dotPosition(const MonitorCurve& curve, double displayTime, double reference, double width,
                              double height) {
    const double plot = plotWidth(width);
    // The shift that brings the display time to the plot's right edge. With a plot of 200, 2
    // points a second and a display time 50 seconds past the reference, it is 100. A curve ending
    // at x 90 then gets its dot at 190, one ending at 120 at 200.
    const double offset = plot - (displayTime - reference) * pointsPerSecond(width);
    const double lastX = curve.points.empty() ? 0 : curve.points.back().x;
    const double x = std::min(lastX, plot - offset);
    double y = curve.points.empty() ? height : curve.points.back().y;
    // If the curve has no point at x, y stays at its last point, or at the bottom edge for an
    // empty curve.
    if (const auto on = curve.point(x)) {
        y = on->y;
    }
    return {offset + x, y};
}

std::string ago(double seconds) {
    if (seconds < kAgeNowLimit) {
        return loc("monitor.chart.now");
    }
    return loc("monitor.chart.ago", duration(seconds));
}

std::string duration(double seconds) {
    double rounded = std::round(seconds);
    // The negation turns negative values and NaN alike into 0. The cap below must come before the
    // cast, since converting a double outside the integer's range is undefined.
    if (!(rounded > 0)) {
        rounded = 0;
    }
    const auto whole = static_cast<std::int64_t>(std::min(rounded, 1e15));
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale(LocalizationManager::appLocale().identifier().c_str());
    icu::MeasureFormat format(locale, UMEASFMT_WIDTH_NARROW, status);
    if (U_FAILURE(status)) {
        return {};
    }
    // Minutes appear from a minute on (by the value as given, so 59.6 s
    // still reads in seconds); a unit at 0 beside minutes is left out.
    std::vector<icu::Measure> measures;
    // The unrounded value decides whether there are minutes, the rounded one is split: 59.6 gives
    // 60 seconds, 90 gives 1 minute and 30 seconds, 119.6 gives 2 minutes.
    const std::int64_t minutes = seconds >= 60 ? whole / 60 : 0;
    const std::int64_t rest = seconds >= 60 ? whole % 60 : whole;
    if (minutes > 0) {
        measures.emplace_back(icu::Formattable(static_cast<double>(minutes)),
                              icu::MeasureUnit::createMinute(status), status);
    }
    // Without minutes even 0 seconds is written, so the list is never empty.
    if (rest > 0 || minutes == 0) {
        measures.emplace_back(icu::Formattable(static_cast<double>(rest)),
                              icu::MeasureUnit::createSecond(status), status);
    }
    // ICU calls do nothing once the status holds a failure, so one check covers both units.
    if (U_FAILURE(status)) {
        return {};
    }
    icu::UnicodeString text;
    icu::FieldPosition position;
    format.formatMeasures(measures.data(), static_cast<int32_t>(measures.size()), text, position, status);
    if (U_FAILURE(status)) {
        return {};
    }
    std::string result;
    text.toUTF8String(result);
    return result;
}

} // namespace MonitorChartModel
