/*
 * Turns elapsed seconds into animated numbers. A value subtracts its start time from the clock and
 * asks its curve for a fraction, which comes from a closed-form spring or from a Bézier ease.
 * Nothing is stepped or stored between calls, so frames may be sampled in any order or skipped.
 */
#include "Shared/UIComponents/DesignSystem/TavrinMotion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Closed-form step response of a spring starting at rest. The critical branch also keeps the last
// line from dividing by a damped frequency of zero, which is what a damping of 1 would give.
double springProgress(double response, double damping, double t) {
    if (response <= 0) {
        return 1;
    }
    const double omega = 2 * std::numbers::pi / response;
    if (damping >= 1) {
        // Critically (or over-) damped: treated as critical, which settles
        // fastest without overshoot.
        return 1 - std::exp(-omega * t) * (1 + omega * t);
    }
    const double zeta = std::max(damping, 0.0);
    const double damped = omega * std::sqrt(1 - zeta * zeta);
    const double decay = std::exp(-zeta * omega * t);
    return 1 - decay * (std::cos(damped * t) + (zeta * omega / damped) * std::sin(damped * t));
}

} // namespace

double TavrinAnimationCurve::progress(double elapsed) const {
    // Written as a negation so that a NaN elapsed time also yields 0.
    if (!(elapsed > 0)) {
        return 0;
    }
    switch (kind) {
    case Kind::spring:
        // The formula only approaches 1, so the result is pinned to exactly 1 from the settle time
        // on.
        return elapsed >= settleTime() ? 1.0 : springProgress(response, dampingFraction, elapsed);
    case Kind::easeInOut:
        return duration <= 0 ? 1.0 : TavrinMotion::easeInEaseOut(std::min(elapsed / duration, 1.0));
    case Kind::easeOut:
        return duration <= 0 ? 1.0 : TavrinMotion::easeOutTiming(std::min(elapsed / duration, 1.0));
    case Kind::easeIn:
        return duration <= 0 ? 1.0 : TavrinMotion::easeInTiming(std::min(elapsed / duration, 1.0));
    }
    return 1;
}

double TavrinAnimationCurve::settleTime() const {
    if (kind != Kind::spring) {
        return std::max(duration, 0.0);
    }
    if (response <= 0) {
        return 0;
    }
    // The envelope of the spring falls below 0.1 % here; the oscillation
    // inside it is smaller still.
    const double omega = 2 * std::numbers::pi / response;
    // The lower bound keeps the time finite: an undamped spring would otherwise divide by zero
    // here. For response 0.32 and damping 0.86, omega is about 19.6 and the result about 0.45 s.
    const double zeta = std::clamp(dampingFraction, 0.05, 1.0);
    const double envelope =
        zeta >= 1 ? 9.23 / omega : std::log(1000.0 / std::sqrt(1 - zeta * zeta)) / (zeta * omega);
    return envelope;
}

namespace TavrinMotion {

double cubicBezierTiming(double x1, double y1, double x2, double y2, double t) {
    t = std::clamp(t, 0.0, 1.0);
    const auto coordinate = [](double a, double b, double s) {
        const double inverse = 1 - s;
        return 3 * inverse * inverse * s * a + 3 * inverse * s * s * b + s * s * s;
    };
    // x grows monotonically with s for these control points: bisection finds
    // the parameter whose x is t, then y is read there.
    double low = 0;
    double high = 1;
    double s = t;
    // Sixty halvings narrow the interval to 2^-60, finer than doubles resolve near 1. With the
    // ease-in-ease-out points, t = 0.5 leads to s = 0.5 and a result of 0.5.
    for (int i = 0; i < 60; ++i) {
        s = (low + high) / 2;
        if (coordinate(x1, x2, s) < t) {
            low = s;
        } else {
            high = s;
        }
    }
    return coordinate(y1, y2, s);
}

double easeInEaseOut(double t) {
    return cubicBezierTiming(0.42, 0.0, 0.58, 1.0, t);
}

double easeOutTiming(double t) {
    return cubicBezierTiming(0.0, 0.0, 0.58, 1.0, t);
}

double easeInTiming(double t) {
    return cubicBezierTiming(0.42, 0.0, 1.0, 1.0, t);
}

} // namespace TavrinMotion

double TavrinAnimatedValue::valueAt(double now) const {
    // Holds `from` until the start time. An underdamped spring can pass `to`: from 10 to 20 at
    // progress 1.02 gives 20.2.
    return from + (to - from) * curve.progress(now - startTime);
}
