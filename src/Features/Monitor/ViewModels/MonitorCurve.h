#pragma once

#include <optional>
#include <vector>

// A point of the chart in its canvas coordinates (y grows downwards).
struct MonitorChartPoint final {
    double x = 0;
    double y = 0;
    friend bool operator==(const MonitorChartPoint&, const MonitorChartPoint&) = default;
};

// One smooth curve of the live chart: its points in x order and one tangent
// slope per point, so that the drawn path never overshoots the samples
// (monotone cubic tangents). A value type; the path and the point lookup
// read the same slopes, so a dot placed with point(atX:) sits on the line.
struct MonitorCurve final {
    std::vector<MonitorChartPoint> points;
    // One tangent slope (dy/dx) per point, from slopes().
    std::vector<double> tangents;

    // One cubic segment of the path, from the previous point to `to`.
    struct Segment final {
        MonitorChartPoint control1;
        MonitorChartPoint control2;
        MonitorChartPoint to;
        friend bool operator==(const Segment&, const Segment&) = default;
    };

    MonitorCurve() = default;
    // Computes the slopes of the points.
    explicit MonitorCurve(std::vector<MonitorChartPoint> points);

    // Tangents for points in x order; points sharing an x meet in a
    // vertical straight segment (their secant counts as 0).
    static std::vector<double> slopes(const std::vector<MonitorChartPoint>& points);
    // The path after its first point: one Bézier segment per further point.
    std::vector<Segment> segments() const;
    // The curve's point at `x`; absent outside the first and last point's x.
    std::optional<MonitorChartPoint> point(double atX) const;
};
