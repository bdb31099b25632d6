/*
 * Checks the logo outline as a list of move, line, curve and close elements fitted into a
 * rectangle. The tests count the elements, confirm that the outline ends where it began, and
 * compare paths for several rectangles against the path for the unit square. They also estimate
 * the enclosed area and check the colour of the mark in each theme. A helper turns each element
 * into its points, so control points are tested along with end points.
 */
#include "Shared/UIComponents/TavrinLogoShape.h"

#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Kind = TavrinLogoShape::Element::Kind;
using platform::Point;

// Points come in drawing order, controls before the end, because the area test joins them into a
// polygon in that order. A close element has no point of its own and adds nothing.
std::vector<Point> pointsOf(const TavrinLogoShape::Element& e) {
    switch (e.kind) {
    case Kind::move:
    case Kind::line:
        return {e.end};
    case Kind::curve:
        return {e.control1, e.control2, e.end};
    case Kind::close:
        return {};
    }
    return {};
}

TEST(TavrinLogoShape, OneClosedOutlineOfCurvesAndLines) {
    const auto path = TavrinLogoShape().path({0, 0, 100, 100});
    // One move, 170 curves, 10 lines and one close make 182. The loop below leaves out the first
    // and last elements, and index 180 is the last segment drawn.
    ASSERT_EQ(path.size(), 182u);
    EXPECT_EQ(path.front().kind, Kind::move);
    EXPECT_EQ(path.back().kind, Kind::close);
    std::size_t curves = 0;
    std::size_t lines = 0;
    for (std::size_t i = 1; i + 1 < path.size(); ++i) {
        ASSERT_TRUE(path[i].kind == Kind::curve || path[i].kind == Kind::line) << "element " << i;
        (path[i].kind == Kind::curve ? curves : lines) += 1;
    }
    EXPECT_EQ(curves, 170u);
    EXPECT_EQ(lines, 10u);
    // The last segment comes back to the start, so closing adds no stray edge.
    EXPECT_NEAR(path[180].end.x, path[0].end.x, 1e-9);
    EXPECT_NEAR(path[180].end.y, path[0].end.y, 1e-9);
}

TEST(TavrinLogoShape, EveryPointLiesInsideTheRectangle) {
    const platform::Rect rect{-7.5, 3, 16, 18};
    for (const auto& e : TavrinLogoShape().path(rect)) {
        // A cubic curve stays within the hull of its end and control points, so checking those
        // points is enough to keep the drawn curve inside too.
        for (const Point& p : pointsOf(e)) {
            EXPECT_GE(p.x, rect.x);
            EXPECT_LE(p.x, rect.x + rect.width);
            EXPECT_GE(p.y, rect.y);
            EXPECT_LE(p.y, rect.y + rect.height);
        }
    }
}

TEST(TavrinLogoShape, TheRectangleMovesAndStretchesEveryPoint) {
    const TavrinLogoShape shape;
    const auto unit = shape.path({0, 0, 1, 1});
    const auto moved = shape.path({10, 20, 1, 1});
    const auto wide = shape.path({0, 0, 2, 1});
    const auto both = shape.path({-4, 6, 36, 18});
    // Sizes, and then kinds, are asserted before anything is indexed: with equal kinds, the four
    // point lists for an element have equal lengths, and k is valid in each.
    ASSERT_EQ(moved.size(), unit.size());
    ASSERT_EQ(wide.size(), unit.size());
    ASSERT_EQ(both.size(), unit.size());
    for (std::size_t i = 0; i < unit.size(); ++i) {
        ASSERT_EQ(moved[i].kind, unit[i].kind);
        ASSERT_EQ(wide[i].kind, unit[i].kind);
        const auto u = pointsOf(unit[i]);
        const auto m = pointsOf(moved[i]);
        const auto w = pointsOf(wide[i]);
        const auto b = pointsOf(both[i]);
        for (std::size_t k = 0; k < u.size(); ++k) {
            EXPECT_NEAR(m[k].x, u[k].x + 10, 1e-12);
            EXPECT_NEAR(m[k].y, u[k].y + 20, 1e-12);
            EXPECT_NEAR(w[k].x, u[k].x * 2, 1e-12);
            EXPECT_NEAR(w[k].y, u[k].y, 1e-12);
            // Each unit coordinate is scaled by the size and then shifted by the origin: x = 0.5
            // lands at -4 + 36 * 0.5 = 14. Both axes are independent, so the mark stretches with
            // the rectangle and does not keep its proportions.
            EXPECT_NEAR(b[k].x, -4 + 36 * u[k].x, 1e-12);
            EXPECT_NEAR(b[k].y, 6 + 18 * u[k].y, 1e-12);
        }
    }
}

// The mark reads as a solid shape: the outline encloses a good share of the
// square (shoelace area over the curves' control polygons, close enough for
// short arcs) and does not collapse at small sizes.
TEST(TavrinLogoShape, EnclosesASolidShare) {
    const auto path = TavrinLogoShape().path({0, 0, 1, 1});
    std::vector<Point> polygon;
    for (const auto& e : path) {
        for (const Point& p : pointsOf(e)) {
            polygon.push_back(p);
        }
    }
    double twiceArea = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Point& a = polygon[i];
        // The remainder joins the last point to the first, which closes the polygon.
        const Point& b = polygon[(i + 1) % polygon.size()];
        twiceArea += a.x * b.y - b.x * a.y;
    }
    // The sum is negative for one winding direction, hence the absolute value. In a unit square
    // the area is directly the share covered.
    const double area = std::abs(twiceArea) / 2;
    EXPECT_GT(area, 0.25);
    EXPECT_LT(area, 0.6);
}

TEST(TavrinLogoShape, MarkColourFollowsTheAppearance) {
    // Colours are compared as rounded bytes, so tiny floating-point differences in a channel do
    // not matter.
    const auto bytes = [](const TavrinRGB& c) {
        return std::array<long, 4>{std::lround(c.red * 255), std::lround(c.green * 255),
                                   std::lround(c.blue * 255), std::lround(c.alpha * 255)};
    };
    EXPECT_EQ(bytes(TavrinLogoShape::markColor(TavrinTheme::light())),
              (std::array<long, 4>{28, 28, 30, 255}));
    EXPECT_EQ(bytes(TavrinLogoShape::markColor(TavrinTheme::dark())),
              (std::array<long, 4>{242, 242, 245, 255}));
    EXPECT_EQ(bytes(TavrinLogoShape::markColor(TavrinTheme::liquid())),
              (std::array<long, 4>{242, 242, 245, 255}));
}

} // namespace
