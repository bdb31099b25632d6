/*
 * Computes what ring gauges and small rate charts draw: arc fractions, centre texts, colours and
 * the areas to repaint when arcs move. Percentages are first reduced to fractions of a full
 * circle, with the user arc taking its share before the system arc, so the two together never pass
 * one turn. The texts are built from those same limited fractions, which keeps figures and arcs in
 * agreement. Repaint areas are derived from the arcs' old and new end positions.
 */
#include "Features/Monitor/ViewModels/MonitorRingsModel.h"

#include "Core/Localization/Loc.h"
#include "Shared/Utilities/TavrinNumberFormat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace MonitorRingsModel {

namespace {

// A percentage as a fraction; none, NaN and negatives are 0.
double fraction(std::optional<double> percent) {
    if (!percent) {
        return 0;
    }
    const double value = *percent / 100;
    if (!(value > 0)) {
        return 0;
    }
    return value;
}

} // namespace

CPUFractions cpuFractions(std::optional<double> system, std::optional<double> user) {
    const double u = std::min(fraction(user), 1.0);
    // System gets only what user leaves: user 70 and system 50 become 0.7 and 0.3, and the total
    // stays at a full circle.
    const double s = std::min(fraction(system), 1.0 - u);
    return {u, s};
}

std::string cpuCentreText(std::optional<double> system, std::optional<double> user,
                          const platform::Locale& locale) {
    // Only a missing user share means measuring; a missing system share counts as 0.
    if (!user) {
        return loc("hub.monitor.measuring");
    }
    return locPercent(cpuFractions(system, user).total(), locale);
}

TavrinRGB cpuCentreColor(const TavrinTheme& theme, bool hasReading, bool isHigh) {
    if (!hasReading) {
        return theme.textTertiary();
    }
    return isHigh ? theme.accentText() : theme.textPrimary();
}

std::string cpuAccessibilityLabel(std::optional<double> system, std::optional<double> user,
                                  const platform::Locale& locale) {
    if (!user) {
        return loc("hub.monitor.measuring");
    }
    const CPUFractions f = cpuFractions(system, user);
    return loc("monitor.page.cpuRing", locPercent(f.total(), locale), locPercent(f.user, locale),
               locPercent(f.system, locale));
}

CPUFractions cpuShownArcs(double user, double system) {
    // Takes fractions, not percentages, and limits them again: user 1.2 with system 0.1 gives a
    // full user arc and no system arc.
    const double u = std::clamp(user, 0.0, 1.0);
    return {u, std::clamp(system, 0.0, 1.0 - u)};
}

namespace {

// The box around the stroke of a ring between two places (fractions of the
// circle clockwise from twelve o'clock): both ends at both edges of the
// stroke, and the stroke's outer edge at every quarter the arc passes.
platform::Rect sectorBounds(const platform::Rect& circle, double lineWidth, double from, double to) {
    const double cx = circle.midX();
    const double cy = circle.midY();
    const double radius = circle.width / 2;
    // A stroke wider than the ring's diameter would give a negative inner radius, which would put
    // points on the opposite side.
    const double inner = std::max(radius - lineWidth / 2, 0.0);
    const double outer = radius + lineWidth / 2;
    double left = cx;
    double right = cx;
    double top = cy;
    double bottom = cy;
    bool any = false;
    const auto extend = [&](double turn, double r) {
        const double angle = turn * 2 * std::numbers::pi;
        const double x = cx + r * std::sin(angle);
        // Sine for x and negated cosine for y start the turn at twelve o'clock and run clockwise,
        // since y grows downwards: turn 0.25 lands at (cx + r, cy).
        const double y = cy - r * std::cos(angle);
        left = any ? std::min(left, x) : x;
        right = any ? std::max(right, x) : x;
        top = any ? std::min(top, y) : y;
        bottom = any ? std::max(bottom, y) : y;
        any = true;
    };
    for (const double end : {from, to}) {
        extend(end, inner);
        extend(end, outer);
    }
    // Between quarters the extremes lie at the ends. From 0.2 to 0.3 the ends reach only about
    // 0.95 of the radius to the right, so the quarter at 0.25 must be added. Twelve o'clock needs
    // no entry, because it can only be an end for places within 0 to 1.
    for (const double quarter : {0.25, 0.5, 0.75}) {
        if (quarter > from && quarter < to) {
            extend(quarter, outer);
        }
    }
    // One extra unit on each side leaves room for the stroke's soft edge.
    constexpr double kEdge = 1;
    return {left - kEdge, top - kEdge, right - left + 2 * kEdge, bottom - top + 2 * kEdge};
}

} // namespace

std::vector<platform::Rect> cpuArcChange(const platform::Rect& circle, double lineWidth, CPUFractions before,
                                         CPUFractions after, double leastShift) {
    std::vector<platform::Rect> change;
    // Shifts are measured along the stroke's outer edge, where they are longest: a circle 100 wide
    // with a stroke of 10 has about 346 there, so a change of 0.01 moves about 3.5.
    const double edge = 2 * std::numbers::pi * (circle.width / 2 + lineWidth / 2);
    const auto moved = [&](double from, double to) {
        // The inequality test keeps unmoved ends out even when `leastShift` is 0; sorting the
        // places lets arcs shrink as well as grow.
        if (from != to && std::abs(to - from) * edge >= leastShift) {
            change.push_back(sectorBounds(circle, lineWidth, std::min(from, to), std::max(from, to)));
        }
    };
    // Where the user arc ends the accent gives way to the faint arc; where
    // the total ends the faint arc gives way to the track.
    moved(before.user, after.user);
    moved(before.total(), after.total());
    return change;
}

double gaugeFraction(std::optional<double> value) {
    // The negated comparison sends NaN to 0 together with negatives.
    if (!value || !(*value > 0)) {
        return 0;
    }
    return std::min(*value, 1.0);
}

TavrinRGB gaugeArcColor(const TavrinTheme& theme, bool isWarning) {
    return isWarning ? theme.warning() : theme.accent();
}

TavrinRGB gaugeDetailColor(const TavrinTheme& theme, bool isWarning) {
    return isWarning ? theme.warningText() : theme.textSecondary();
}

platform::Rect blockSwatchRect(double width, double height) {
    // A strip 8 high, centred vertically: a height of 20 puts its top at 6.
    return {0, height / 2 - 4, width, 8};
}

double rateScale(const std::vector<double>& history) {
    // Starting at 1 keeps the scale above zero for an empty or all-zero history, so it can serve
    // as a divisor.
    double largest = 1;
    for (const double value : history) {
        if (value > largest) {
            largest = value;
        }
    }
    return largest;
}

double sparklineOpacity(const std::vector<double>& history) {
    // A line needs two values, so a shorter history is made fully transparent.
    return history.size() < 2 ? 0.0 : 1.0;
}

std::string rateValueText(const std::optional<std::string>& value) {
    return value ? *value : std::string("\u2014");
}

} // namespace MonitorRingsModel
