/*
 * Checks the tiles that preview a theme: how a name becomes a kind, how the miniature notch is
 * painted and measured, and how the tile and its caption react to selection. The kind chooses
 * fixed notch colours, which are literals here because they do not come from the active theme. The
 * frame, border and caption colours do come from that theme. The miniature's measurements are
 * derived from the tile size, and the marks are placed inside the notch's own coordinates.
 */
#include "Shared/UIComponents/DesignSystem/Components/ThemePreviewTileStyle.h"
#include "SurfaceTestThemes.h"

#include <gtest/gtest.h>

namespace {

namespace Style = ThemePreviewTileStyle;

TEST(ThemePreviewTileStyleTests, KindsAreComparedExactlyAndUnknownOnesPaintDark) {
    struct Case {
        const char* name;
        ThemePreviewKind kind;
    };
    // Matching is case-sensitive and does not trim, so "Light" and "liquid " with its trailing
    // space both fall back to dark, just like an empty name.
    const Case cases[] = {{"dark", ThemePreviewKind::dark},     {"light", ThemePreviewKind::light},
                          {"liquid", ThemePreviewKind::liquid}, {"system", ThemePreviewKind::system},
                          {"Light", ThemePreviewKind::dark},    {"", ThemePreviewKind::dark},
                          {"sepia", ThemePreviewKind::dark},    {"liquid ", ThemePreviewKind::dark}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Style::kind(c.name), c.kind);
    }
}

TEST(ThemePreviewTileStyleTests, OnlyTheLiquidNotchIsTranslucentAndOutlined) {
    const ThemePreviewNotchLook dark = Style::notchLook(ThemePreviewKind::dark);
    EXPECT_EQ(dark.fill, (TavrinRGB{0, 0, 0, 1}));
    EXPECT_EQ(dark.ink, TavrinRGB::fromHex(0xF2F2F5, 1));
    // The outline is optional, and this checks that there is none, rather than one with zero
    // alpha.
    EXPECT_FALSE(dark.outline);
    const ThemePreviewNotchLook light = Style::notchLook(ThemePreviewKind::light);
    EXPECT_EQ(light.fill, (TavrinRGB{1, 1, 1, 1}));
    EXPECT_EQ(light.ink, TavrinRGB::fromHex(0x1C1C1E, 1));
    EXPECT_FALSE(light.outline);
    const ThemePreviewNotchLook liquid = Style::notchLook(ThemePreviewKind::liquid);
    EXPECT_EQ(liquid.fill, TavrinRGB::fromHex(0x16141E, 0.62));
    // Comparing the optional with a colour also fails if the outline is absent.
    EXPECT_EQ(liquid.outline, (TavrinRGB{1, 1, 1, 0.25}));
}

TEST(ThemePreviewTileStyleTests, BorderBadgeAndCaptionFollowSelectionAndContrast) {
    const TavrinTheme& theme = TavrinTheme::light();
    const TavrinTheme contrast = surfacetest::withContrast(theme);
    // The selected look is taken from the contrast theme on purpose: its border must still be the
    // accent, although contrast turns an unselected border into strongLine.
    const ThemePreviewTileLook selected = Style::look(contrast, true);
    EXPECT_EQ(selected.border, theme.brandColors.accent);
    EXPECT_DOUBLE_EQ(selected.borderWidth, 2);
    EXPECT_TRUE(selected.showsBadge);
    EXPECT_EQ(selected.title, theme.neutrals.textPrimary);
    EXPECT_EQ(selected.titleStyle, TavrinTextStyle::bodyStrong);
    EXPECT_EQ(selected.descriptor, theme.neutrals.textSecondary);

    const ThemePreviewTileLook plain = Style::look(theme, false);
    EXPECT_EQ(plain.border, theme.neutrals.hairline);
    EXPECT_DOUBLE_EQ(plain.borderWidth, 1);
    EXPECT_FALSE(plain.showsBadge);
    EXPECT_EQ(plain.title, theme.neutrals.textSecondary);
    EXPECT_EQ(plain.titleStyle, TavrinTextStyle::body);
    EXPECT_EQ(plain.descriptor, theme.neutrals.textTertiary);
    EXPECT_EQ(Style::look(contrast, false).border, theme.neutrals.strongLine);
}

TEST(ThemePreviewTileStyleTests, TheMiniatureScalesWithTheWidth) {
    // The notch is 76 % of the width, 152 of 200, and centred with (200 - 152) / 2 = 24 on each
    // side. It hangs from the top edge, so y is 0.
    const platform::Rect notch = Style::notchFrame(200, 78);
    EXPECT_DOUBLE_EQ(notch.width, 152);
    EXPECT_DOUBLE_EQ(notch.height, 78 * 0.66);
    EXPECT_DOUBLE_EQ(notch.x, 24);
    EXPECT_DOUBLE_EQ(notch.y, 0);
    // The seam must run through the middle of the notch, at 100 here. A change to the notch's
    // horizontal placement has to keep the two in step.
    EXPECT_DOUBLE_EQ(Style::seamX(200), notch.x + notch.width / 2);

    const ThemePreviewGlow violet = Style::violetGlow(200, 78);
    EXPECT_DOUBLE_EQ(violet.center.x, 40);
    EXPECT_DOUBLE_EQ(violet.center.y, 78 * 0.9);
    // Both radii follow the width, half of it for violet and 45 % for orange.
    EXPECT_DOUBLE_EQ(violet.radius, 100);
    EXPECT_DOUBLE_EQ(Style::orangeGlow(200, 78).radius, 90);

    const ThemePreviewNotchMarks marks = Style::notchMarks(152, 52);
    // The positions are relative to the notch, not the tile. The bars start at 42, which is the
    // artwork's right edge at 9 + 26 = 35 plus 7.
    EXPECT_EQ(marks.artwork, (platform::Rect{9, 9, 26, 26}));
    EXPECT_EQ(marks.titleBar, (platform::Rect{42, 9, 152 * 0.36, 4}));
    EXPECT_EQ(marks.subtitleBar, (platform::Rect{42, 17, 152 * 0.24, 3}));
    EXPECT_EQ(marks.progressTrack, (platform::Rect{42, 28, 152 * 0.45, 3}));
    // The fill shares the track's origin and height and covers 0.3 / 0.45, two thirds of its
    // length.
    EXPECT_EQ(marks.progressFill, (platform::Rect{42, 28, 152 * 0.3, 3}));
}

TEST(ThemePreviewTileStyleTests, TheCaptionSharesItsRowFairly) {
    struct Case {
        double row, title, descriptor, titleWidth, descriptorWidth;
    };
    // 20 of each row go to the gaps and the spacer's minimum.
    const Case cases[] = {{200, 50, 60, 50, 60},
                          {120, 40, 200, 40, 60},
                          {120, 200, 30, 70, 30},
                          {120, 200, 200, 50, 50},
                          {10, 20, 20, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << " " << c.title << " " << c.descriptor);
        const auto widths = Style::captionWidths(c.row, c.title, c.descriptor);
        EXPECT_DOUBLE_EQ(widths.title, c.titleWidth);
        EXPECT_DOUBLE_EQ(widths.descriptor, c.descriptorWidth);
    }
}

} // namespace
