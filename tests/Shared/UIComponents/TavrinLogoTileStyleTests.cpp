/*
 * Checks the look worked out for the logo tile from a theme and a side length. One table covers
 * the sizes, which depend on the side; another covers the colours of the ground and sheen, which
 * depend on the theme. The last test changes the contrast setting alone and compares two whole
 * looks.
 */
#include "Shared/UIComponents/TavrinLogoTileStyle.h"

#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/TavrinLogoShape.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace {

// Expected sizes for one side length. The values follow radius = 0.224, mark = 0.62 and mark top =
// 0.17 of the side; for 14 that is 3.136, 8.68 and 2.38. The border is 0.02 of the side but at
// least 0.5, so 24 gives 0.5 in place of 0.48, 25 meets the floor exactly and 104 gives 2.08.
struct MetricsRow {
    const char* name;
    double side;
    double radius;
    double border;
    double markSide;
    double markY;
};

// The tile at the sizes it is shown at, plus the edges of the border's floor.
const MetricsRow kMetrics[] = {
    {"notice", 14, 3.136, 0.5, 8.68, 2.38},
    {"titleBar", 16, 3.584, 0.5, 9.92, 2.72},
    {"belowFloor", 24, 5.376, 0.5, 14.88, 4.08},
    {"atFloor", 25, 5.6, 0.5, 15.5, 4.25},
    {"about", 104, 23.296, 2.08, 64.48, 17.68},
    {"zero", 0, 0, 0.5, 0, 0},
    {"negative", -10, 0, 0.5, 0, 0},
    {"notANumber", std::numeric_limits<double>::quiet_NaN(), 0, 0.5, 0, 0},
};

TEST(TavrinLogoTileStyle, MetricsScaleWithTheSideAndTheBorderKeepsItsFloor) {
    for (const auto& row : kMetrics) {
        SCOPED_TRACE(row.name);
        const auto look = TavrinLogoTileStyle::look(TavrinTheme::dark(), row.side);
        EXPECT_NEAR(look.cornerRadius, row.radius, 1e-9);
        EXPECT_NEAR(look.borderWidth, row.border, 1e-9);
        EXPECT_NEAR(look.mark.width, row.markSide, 1e-9);
        EXPECT_NEAR(look.mark.height, row.markSide, 1e-9);
        // Centred across, lifted by 2 % of the side.
        const double side = std::isfinite(row.side) && row.side > 0 ? row.side : 0;
        // Zero, negative and NaN sides are all expected to behave as 0, leaving a mark without
        // size at the origin.
        EXPECT_NEAR(look.mark.x + look.mark.width / 2, side / 2, 1e-9);
        EXPECT_NEAR(look.mark.y, row.markY, 1e-9);
        EXPECT_NEAR(look.mark.y + look.mark.height / 2, side / 2 - 0.02 * side, 1e-9);
    }
}

// The theme is held by reference, so it must outlive the row. Ground colours are in bytes, red
// first.
struct GroundRow {
    const char* name;
    const TavrinTheme& theme;
    int top[3];
    int bottom[3];
    double sheenAlpha;
};

// Rounds, since plain truncation could turn 26.9999 into 26.
int byte(double channel) {
    return static_cast<int>(std::lround(channel * 255));
}

TEST(TavrinLogoTileStyle, OnlyTheLightAppearanceGetsTheFlatGround) {
    const GroundRow rows[] = {
        {"light", TavrinTheme::light(), {243, 243, 245}, {243, 243, 245}, 0},
        {"dark", TavrinTheme::dark(), {27, 28, 32}, {14, 15, 18}, 0.06},
        {"liquid", TavrinTheme::liquid(), {27, 28, 32}, {14, 15, 18}, 0.06},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto look = TavrinLogoTileStyle::look(row.theme, 104);
        EXPECT_EQ(
            (std::array{byte(look.groundTop.red), byte(look.groundTop.green), byte(look.groundTop.blue)}),
            (std::array{row.top[0], row.top[1], row.top[2]}));
        EXPECT_EQ((std::array{byte(look.groundBottom.red), byte(look.groundBottom.green),
                              byte(look.groundBottom.blue)}),
                  (std::array{row.bottom[0], row.bottom[1], row.bottom[2]}));
        EXPECT_DOUBLE_EQ(look.groundTop.alpha, 1);
        EXPECT_DOUBLE_EQ(look.sheen.alpha, row.sheenAlpha);
        // A tile counts as flat exactly in the row without sheen, which is also the one whose top
        // and bottom colours are equal.
        EXPECT_EQ(look.isFlat(), row.sheenAlpha == 0);
        EXPECT_DOUBLE_EQ(look.sheenDepth, 0.2);
        // One colour function for the mark, wherever it is drawn.
        EXPECT_EQ(look.markColor, TavrinLogoShape::markColor(row.theme));
        EXPECT_EQ(look.border, row.theme.hairline());
    }
}

TEST(TavrinLogoTileStyle, IncreasedContrastChangesOnlyTheBorder) {
    for (const TavrinTheme* base : {&TavrinTheme::light(), &TavrinTheme::dark(), &TavrinTheme::liquid()}) {
        // Works on a copy, so the theme other tests read is left unchanged.
        TavrinTheme contrast = *base;
        contrast.increaseContrast = true;
        const auto plain = TavrinLogoTileStyle::look(*base, 40);
        auto strong = TavrinLogoTileStyle::look(contrast, 40);
        EXPECT_EQ(strong.border, contrast.strongLine());
        EXPECT_NE(strong.border, plain.border);
        // With the border made equal, one comparison of the whole looks shows that no other
        // compared field reacts to contrast.
        strong.border = plain.border;
        EXPECT_EQ(strong, plain);
    }
}

} // namespace
