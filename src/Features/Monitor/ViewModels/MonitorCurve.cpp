/*
 * Builds a smooth curve through a list of points with cubic Hermite interpolation. The constructor
 * derives one slope per point; both the Bézier segments and the lookup by x read those stored
 * slopes, so they trace the same shape. Points must arrive in x order, and replacing `points`
 * later requires recomputing `tangents`.
 */
#include "Features/Monitor/ViewModels/MonitorCurve.h"

#include <cmath>
#include <utility>

// `this->points` is needed because the parameter has already been moved from; it works because
// `points` is declared before `tangents`.
MonitorCurve::MonitorCurve(std::vector<MonitorChartPoint> points)
    : points(std::move(points)), tangents(slopes(this->points)) {}

std::vector<double> MonitorCurve::slopes(const std::vector<MonitorChartPoint>& points) {
    const std::size_t n = points.size();
    if (n == 0) {
        return {};
    }
    if (n == 1) {
        return {0};
    }
    std::vector<double> secants(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const double dx = points[i + 1].x - points[i].x;
        secants[i] = dx > 0 ? (points[i + 1].y - points[i].y) / dx : 0;
    }
    std::vector<double> m(n);
    m[0] = secants[0];
    m[n - 1] = secants[n - 2];
    for (std::size_t i = 1; i + 1 < n; ++i) {
        // Neighbouring secants of opposite sign mark a peak or dip, and a flat slope there keeps
        // the extreme at the sample itself.
        m[i] = secants[i - 1] * secants[i] <= 0 ? 0 : (secants[i - 1] + secants[i]) / 2;
    }
    // Limiting keeps each segment monotone; every step sees the tangents the
    // one before it changed.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const double d = secants[i];
        // A level step needs flat ends to stay level, and the ratios below could not divide by 0.
        if (d == 0) {
            m[i] = 0;
            m[i + 1] = 0;
            continue;
        }
        const double a = m[i] / d;
        const double b = m[i + 1] / d;
        const double length = a * a + b * b;
        // With d = 1 and slopes 1 and 5.5, the squared length is 31.25, so both shrink by about
        // 0.54 to 0.54 and 2.95.
        if (length > 9) {
            const double tau = 3 / std::sqrt(length);
            m[i] = tau * a * d;
            m[i + 1] = tau * b * d;
        }
    }
    return m;
}

std::vector<MonitorCurve::Segment> MonitorCurve::segments() const {
    std::vector<Segment> result;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const auto& from = points[i - 1];
        const auto& to = points[i];
        const double h = (to.x - from.x) / 3;
        const double m0 = i - 1 < tangents.size() ? tangents[i - 1] : 0;
        const double m1 = i < tangents.size() ? tangents[i] : 0;
        result.push_back({{from.x + h, from.y + m0 * h}, {to.x - h, to.y - m1 * h}, to});
    }
    return result;
}

std::optional<MonitorChartPoint> MonitorCurve::point(double atX) const {
    // The negated test also rejects a NaN position.
    if (points.empty() || !(atX >= points.front().x && atX <= points.back().x)) {
        return std::nullopt;
    }
    if (points.size() == 1) {
        return points.front();
    }
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const auto& p0 = points[i];
        const auto& p1 = points[i + 1];
        if (atX > p1.x) {
            continue;
        }
        const double delta = p1.x - p0.x;
        if (!(delta > 0)) {
            return p1;
        }
        const double m0 = i < tangents.size() ? tangents[i] : 0;
        const double m1 = i + 1 < tangents.size() ? tangents[i + 1] : 0;
        const double t = (atX - p0.x) / delta;
        const double t2 = t * t;
        const double t3 = t2 * t;
        const double y = (2 * t3 - 3 * t2 + 1) * p0.y + (t3 - 2 * t2 + t) * delta * m0 +
                         (-2 * t3 + 3 * t2) * p1.y + (t3 - t2) * delta * m1;
        return MonitorChartPoint{atX, y};
    }
    return points.back();
}
