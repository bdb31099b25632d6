/*
 * Works out the ring's geometry without painting: plan() sizes both circles, cuts each fraction to
 * a span with trim() and collects the visible strokes back to front. sweep() is applied separately
 * to turn such a span into drawing angles.
 */
#include "Features/Cleaner/ViewModels/CleanerDiskRingLayout.h"

#include <algorithm>
#include <cmath>

namespace CleanerDiskRingLayout {

namespace {

double clamp01(double value) {
    // std::clamp would hand a NaN back unchanged, since its comparisons with it are all false.
    if (std::isnan(value)) {
        return 0;
    }
    return std::clamp(value, 0.0, 1.0);
}

// Fades below this are not worth a stroke.
constexpr double kInvisible = 0.001;

} // namespace

std::optional<Span> trim(double from, double to) {
    const double a = std::isnan(from) ? 0 : from;
    // An end that is not a number falls back to the start, which leaves an empty span and so no
    // arc.
    const double b = std::isnan(to) ? a : to;
    const double start = clamp01(a);
    const double end = clamp01(std::max(a, b));
    if (!(end > start)) {
        return std::nullopt;
    }
    return Span{start, end};
}

Sweep sweep(const Span& span) {
    // A span from 0.25 to 0.5 starts at 0 degrees, three o'clock, and sweeps -90 degrees to six
    // o'clock.
    return {90 - 360 * span.start, -360 * (span.end - span.start)};
}

Plan plan(double width, double height, double lineWidth, const Moment& moment) {
    Plan result;
    const double w = std::isfinite(width) ? std::max(width, 0.0) : 0;
    const double h = std::isfinite(height) ? std::max(height, 0.0) : 0;
    const double line = std::isfinite(lineWidth) ? std::max(lineWidth, 0.0) : 0;
    const double side = std::min(w, h);
    // A stroke straddles its circle, hence the half line taken off. A 120 by 100 area with a line
    // of 10 gives an outer radius of 45 and an inner one of 45 - (5 + 10) = 30.
    result.outer = {w / 2, h / 2, std::max(side / 2 - line / 2, 0.0)};
    result.inner = {w / 2, h / 2, std::max(result.outer.radius - (line / 2 + kInnerInset), 0.0)};
    if (result.outer.radius <= 0 || line <= 0) {
        return result;
    }
    const auto add = [&](Role role, std::optional<Span> span, bool inner, double width, bool round,
                         double opacity) {
        if (span && opacity > kInvisible) {
            result.arcs.push_back({role, *span, inner, width, round, std::min(opacity, 1.0)});
        }
    };
    const double scan = clamp01(moment.scanShare);
    const auto& a = moment.arcs;
    // Each arc starts where the one before ends, so the three join without gaps; trim() cuts
    // whatever runs past a full turn.
    add(Role::used, trim(0, a.used), false, line, false, 1 - scan);
    add(Role::selected, trim(a.used, a.used + a.selected), false, line, false, 1 - scan);
    add(Role::unselected, trim(a.used + a.selected, a.used + a.selected + a.unselected), false, line, false,
        1 - scan);
    add(Role::progress, trim(0, moment.progress), false, line, true, scan);
    const double shown = clamp01(moment.innerShown);
    if (result.inner.radius > 0) {
        add(Role::innerTrack, Span{0, 1}, true, kInnerLineWidth, false, shown);
        add(Role::innerShare, trim(0, moment.share), true, kInnerLineWidth, true, shown);
    }
    return result;
}

} // namespace CleanerDiskRingLayout
