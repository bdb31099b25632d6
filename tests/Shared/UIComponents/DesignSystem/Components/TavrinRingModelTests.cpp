/*
 * Covers the numbers behind a progress ring: its circle, how much of it is drawn, its colours and
 * the gradient along it. The arc stops at one turn while the gradient keeps stretching with the
 * progress, so many cases use values above 1. mixAt() gives the blend at an angle, gradientStops()
 * spreads the blend over a turn, and looksTheSame() tells whether a repaint would show. Negative,
 * infinite and NaN progress must still give usable numbers.
 */
#include "Shared/UIComponents/DesignSystem/Components/TavrinRingModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

using namespace TavrinRingModel;

constexpr double inf = std::numeric_limits<double>::infinity();

TEST(TavrinRingModelTests, GeometryCentresACircleOnTheShorterSide) {
    struct Case {
        const char* name;
        double width;
        double height;
        std::optional<double> lineWidth;
        Geometry expected;
    };
    // The expected values are side, line width, centre x, centre y and path diameter. The path
    // runs through the middle of the line, so its diameter is side minus line: 80 - 5 = 75. The
    // default line is 6 from a side of 100 up and 5 below it.
    const Case cases[] = {
        {"tall space", 80, 200, std::nullopt, {80, 5, 40, 100, 75}},
        {"exactly 100", 100, 100, std::nullopt, {100, 6, 50, 50, 94}},
        {"just below 100", 99.5, 99.5, std::nullopt, {99.5, 5, 49.75, 49.75, 94.5}},
        {"wide space", 300, 120, std::nullopt, {120, 6, 150, 60, 114}},
        {"explicit width", 40, 40, 3, {40, 3, 20, 20, 37}},
        {"explicit width on a large ring", 200, 200, 12, {200, 12, 100, 100, 188}},
        {"negative width ignored", 40, 40, -2, {40, 5, 20, 20, 35}},
        {"non-finite width ignored", 40, 40, std::nan(""), {40, 5, 20, 20, 35}},
        {"width beyond the side", 4, 4, 10, {4, 4, 2, 2, 0}},
        {"no space", std::nan(""), -inf, std::nullopt, {0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(geometry(c.width, c.height, c.lineWidth), c.expected);
    }
}

TEST(TavrinRingModelTests, ArcIsLimitedToOneTurnWhileTheGradientFollowsTheProgress) {
    struct Case {
        double progress;
        double trim;
        double endAngle;
    };
    // The gradient's end never drops below 0.36 degrees, a thousandth of a turn, so its span is
    // never zero. Progress 1.5 draws one turn but ends the gradient at 540, while infinity falls
    // back to a single turn.
    const Case cases[] = {
        {-0.5, 0, 0.36},         {0, 0, 0.36},  {0.0005, 0.0005, 0.36},
        {0.25, 0.25, 90},        {1, 1, 360},   {1.5, 1, 540},
        {std::nan(""), 0, 0.36}, {inf, 1, 360}, {-inf, 0, 0.36},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        EXPECT_DOUBLE_EQ(trimEnd(c.progress), c.trim);
        EXPECT_NEAR(gradientEndAngle(c.progress), c.endAngle, 1e-9);
    }
}

TEST(TavrinRingModelTests, ColoursFollowPhaseProgressStyleAndContrast) {
    TavrinTheme gradient = TavrinTheme::light();
    TavrinTheme plain = gradient;
    plain.progressStyle = TavrinProgressStyle::plain;
    // These refer to the theme's own members, so they remain valid when its contrast flag is
    // changed further down. That flag leaves the raw colours alone and affects only which one is
    // picked.
    const auto& n = gradient.neutrals;
    const auto& b = gradient.brandColors;
    using Phase = TavrinRingPhase;
    using Pair = std::pair<TavrinRGB, TavrinRGB>;
    struct Case {
        Phase phase;
        Pair onGradient;
        Pair onPlain;
    };
    const Case cases[] = {
        {Phase::work, {b.accent, b.accentEnd}, {n.textPrimary, n.textPrimary}},
        {Phase::rest, {b.rest, b.rest.withAlpha(b.rest.alpha * 0.7)}, {n.textPrimary, n.textPrimary}},
        {Phase::paused, {n.textTertiary, n.textTertiary}, {n.textTertiary, n.textTertiary}},
        {Phase::idle, {b.accent, b.accentEnd}, {n.textPrimary, n.textPrimary}},
        {Phase::done, {b.success, b.success}, {n.textPrimary, n.textPrimary}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.phase));
        EXPECT_EQ(colors(gradient, c.phase), c.onGradient);
        EXPECT_EQ(colors(plain, c.phase), c.onPlain);
    }
    // Increased contrast lifts only the muted paused arc.
    gradient.increaseContrast = true;
    plain.increaseContrast = true;
    EXPECT_EQ(colors(gradient, Phase::paused), (Pair{n.textSecondary, n.textSecondary}));
    EXPECT_EQ(colors(plain, Phase::paused), (Pair{n.textSecondary, n.textSecondary}));
    EXPECT_EQ(colors(gradient, Phase::work), (Pair{b.accent, b.accentEnd}));
}

TEST(TavrinRingModelTests, GradientRunsFromStartToEndAlongTheArcAndCapsKeepTheirEndsColour) {
    struct Case {
        const char* name;
        double progress;
        double angle;
        double mix;
    };
    // On the drawn arc the blend is angle / (360 * progress). In the undrawn part it takes the
    // colour of the nearer end, so round caps, which reach past the arc, match it: 185 gives 1 and
    // 355 gives 0.
    const Case cases[] = {
        {"half: start", 0.5, 0, 0},
        {"half: middle", 0.5, 90, 0.5},
        {"half: end", 0.5, 180, 1},
        {"half: end cap", 0.5, 185, 1},
        {"half: start cap", 0.5, 355, 0},
        {"full: start", 1, 0, 0},
        {"full: before the top", 1, 359, 359.0 / 360},
        {"one and a half: top", 1.5, 0, 1 / 1.5},
        {"one and a half: before the seam", 1.5, 179.999, 1},
        {"one and a half: after the seam", 1.5, 180.001, 0.5 / 1.5},
        {"two turns: top", 2, 0, 0.5},
        {"negative angles wrap", 0.5, -5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(mixAt(c.angle, c.progress), c.mix, 1e-4);
    }
}

TEST(TavrinRingModelTests, StopsAlwaysCoverOneTurnInOrder) {
    // Values just around 0 and 1 are where neighbouring stops could fall together, and 1e300 is
    // where lap arithmetic could lose its precision.
    for (const double progress :
         {-1.0, 0.0, 0.001, 0.3, 0.999999, 1.0, 1.0000001, 2.75, 1e300, std::nan(""), inf}) {
        SCOPED_TRACE(progress);
        const auto stops = gradientStops(progress);
        ASSERT_GE(stops.size(), 2U);
        EXPECT_DOUBLE_EQ(stops.front().position, 0);
        EXPECT_DOUBLE_EQ(stops.back().position, 1);
        for (std::size_t i = 1; i < stops.size(); ++i) {
            // Strictly rising: even a sharp colour seam needs two distinct positions.
            EXPECT_LT(stops[i - 1].position, stops[i].position);
        }
        for (const auto& stop : stops) {
            EXPECT_TRUE(std::isfinite(stop.mix));
            EXPECT_GE(stop.mix, 0);
            EXPECT_LE(stop.mix, 1);
        }
    }
}

} // namespace

TEST(TavrinRingModelTests, AChangeLooksTheSameOnlyWhileTheArcMovesLessThanAPixel) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        double painted;
        double next;
        double diameter;
        double ratio;
        bool same;
    };
    // The arc's end moves by change * pi * diameter * ratio pixels. A 1500th on a diameter of 180
    // is about 0.38 pixels and can be skipped; 0.6 of a pixel at ratio 2 is 1.2 and cannot.
    const Case cases[] = {
        {"a block's second on the notch's ring", 0.5, 0.5 + 1.0 / 1500, 11.5, 1, true},
        {"the same second on a hub-sized ring", 0.5, 0.5 + 1.0 / 1500, 180, 1, true},
        {"a pixel's worth", 0.5, 0.5 + 1.0 / (std::numbers::pi * 180), 180, 1, false},
        {"twice the pixels on a sharper screen", 0.5, 0.5 + 0.6 / (std::numbers::pi * 180), 180, 2, false},
        {"the arc appears", 0, 0.0001, 180, 1, false},
        {"the circle closes", 0.9999, 1, 180, 1, false},
        {"past a turn the gradient stretches", 1.2, 1.2001, 180, 1, false},
        {"a number after none", nan, 0.5, 180, 1, false},
        {"none after none", nan, nan, 180, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TavrinRingModel::looksTheSame(c.painted, c.next, c.diameter, c.ratio), c.same);
    }
}
