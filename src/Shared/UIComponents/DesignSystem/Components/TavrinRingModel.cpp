#include "Shared/UIComponents/DesignSystem/Components/TavrinRingModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace TavrinRingModel {

namespace {

constexpr double kHardStep = 1e-6;

double length(double value) {
    return std::isfinite(value) ? std::max(value, 0.0) : 0.0;
}

} // namespace

double automaticLineWidth(double side) {
    return side >= kWideSide ? kWideLineWidth : kNarrowLineWidth;
}

Geometry geometry(double width, double height, std::optional<double> lineWidth) {
    const double w = length(width);
    const double h = length(height);
    Geometry result;
    result.side = std::min(w, h);
    const bool usable = lineWidth && std::isfinite(*lineWidth) && *lineWidth >= 0;
    result.lineWidth = std::min(usable ? *lineWidth : automaticLineWidth(result.side), result.side);
    result.centerX = w / 2;
    result.centerY = h / 2;
    result.strokeDiameter = result.side - result.lineWidth;
    return result;
}

double trimEnd(double progress) {
    if (std::isnan(progress)) {
        return 0;
    }
    return std::clamp(progress, 0.0, 1.0);
}

bool looksTheSame(double painted, double next, double strokeDiameter, double devicePixelRatio) {
    if (std::isnan(painted) || std::isnan(next)) {
        return std::isnan(painted) && std::isnan(next);
    }
    // Past one turn the gradient stretches with every change.
    if (painted > 1 || next > 1) {
        return painted == next;
    }
    const double from = trimEnd(painted);
    const double to = trimEnd(next);
    if ((from <= 0) != (to <= 0) || (from >= 1) != (to >= 1)) {
        return false;
    }
    const double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
    return std::abs(to - from) * std::numbers::pi * std::max(strokeDiameter, 0.0) * ratio < 1;
}

double gradientEndAngle(double progress) {
    double fraction = progress;
    if (std::isnan(fraction)) {
        fraction = 0;
    } else if (std::isinf(fraction)) {
        fraction = fraction > 0 ? 1 : 0;
    }
    return 360 * std::max(fraction, kMinimumGradientFraction);
}

std::pair<TavrinRGB, TavrinRGB> colors(const TavrinTheme& theme, TavrinRingPhase phase) {
    if (phase == TavrinRingPhase::paused) {
        // A paused ring is muted under either style.
        const TavrinRGB muted = theme.textTertiary();
        return {muted, muted};
    }
    if (theme.progressStyle == TavrinProgressStyle::plain) {
        return {theme.neutrals.textPrimary, theme.neutrals.textPrimary};
    }
    const auto& brand = theme.brandColors;
    switch (phase) {
    case TavrinRingPhase::rest:
        return {brand.rest, brand.rest.withAlpha(brand.rest.alpha * kRestEndOpacity)};
    case TavrinRingPhase::done:
        return {brand.success, brand.success};
    case TavrinRingPhase::work:
    case TavrinRingPhase::idle:
    case TavrinRingPhase::paused:
        break;
    }
    return {brand.accent, brand.accentEnd};
}

std::vector<GradientStop> gradientStops(double progress) {
    const double end = gradientEndAngle(progress) / 360; // in turns, > 0
    if (end >= 1 - 4 * kHardStep && end <= 1) {
        // Too little is left uncovered to hold a hard change of its own.
        return {{0, 0}, {1, 1}};
    }
    if (end < 1) {
        const double middle = end + (1 - end) / 2;
        return {{0, 0}, {end, 1}, {middle, 1}, {middle + kHardStep, 0}, {1, 0}};
    }
    // Only the span's last turn, [end − 1, end], shows: angle a of the circle
    // is the span's angle congruent to it in that turn.
    const double wrap = std::fmod(end, 1.0); // where that turn starts and ends on the circle
    const double startMix = (end - 1) / end;
    const double mixAtTop = (end - wrap) / end;
    if (wrap <= kHardStep || wrap >= 1 - kHardStep) {
        return {{0, startMix}, {1, 1}};
    }
    return {{0, mixAtTop}, {wrap, 1}, {wrap + kHardStep, startMix}, {1, mixAtTop}};
}

double mixAt(double angle, double progress) {
    if (!std::isfinite(angle)) {
        return 0;
    }
    double position = std::fmod(angle, 360.0) / 360;
    if (position < 0) {
        position += 1;
    }
    const auto stops = gradientStops(progress);
    for (std::size_t i = 1; i < stops.size(); ++i) {
        const auto& a = stops[i - 1];
        const auto& b = stops[i];
        if (position <= b.position) {
            const double span = b.position - a.position;
            return span <= 0 ? b.mix : a.mix + (b.mix - a.mix) * (position - a.position) / span;
        }
    }
    return stops.back().mix;
}

} // namespace TavrinRingModel
