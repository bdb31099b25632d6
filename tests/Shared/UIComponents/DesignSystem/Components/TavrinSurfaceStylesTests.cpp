/*
 * Checks the style and layout rules of cards, captions, badges, empty states, module icons, module
 * cards and the accent wash. The tests pass a theme and a few state flags to functions and compare
 * the returned colours and sizes, and they share no state. Many loops run with normal and raised
 * contrast, because contrast replaces certain muted lines and texts with stronger ones while
 * accent colours stay. Several checks pass NaN or an absent optional, for which a defined fallback
 * is expected.
 */
#include "Shared/UIComponents/DesignSystem/Components/TavrinAccentWashModel.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinBadgeStyle.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinCaptionStyle.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinCardStyle.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinEmptyStateLayout.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinModuleCardStyle.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinModuleIconStyle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Builds a theme from the base's settings with the contrast flag replaced. The arguments are
// positional and must keep the constructor's order. The last one is passed empty and is not taken
// from the base.
TavrinTheme withContrast(const TavrinTheme& base, bool increaseContrast) {
    return TavrinTheme(base.appearance, base.player, base.progressStyle, base.isTintEnabled, base.neon,
                       base.dimsDuringFocus, increaseContrast, base.zodizTextScale, base.accentVivid,
                       std::nullopt);
}

TEST(TavrinCardStyleTests, FillAndBorderByContextSelectionAndHover) {
    for (const bool contrast : {false, true}) {
        const TavrinTheme theme = withContrast(TavrinTheme::light(), contrast);
        // Contrast affects only the border of a card at rest. The hovered and selected rows below
        // expect the same border in both passes.
        const TavrinRGB restLine = contrast ? theme.neutrals.strongLine : theme.neutrals.hairline;
        struct Case {
            const char* name;
            bool isWindow, isSelected, hovered;
            TavrinRGB fill, border;
            double width;
        };
        // Selection decides the border and its width, while hover decides the fill. A card that is
        // both selected and hovered therefore gets the raised fill with an accent border of 2. The
        // window flag matters only for the fill without hover.
        const Case cases[] = {
            {"notch at rest", false, false, false, theme.neutrals.card, restLine, 1},
            {"window at rest", true, false, false, theme.neutrals.windowCard, restLine, 1},
            {"notch hovered", false, false, true, theme.neutrals.cardRaised, theme.neutrals.strongLine, 1},
            {"window hovered", true, false, true, theme.neutrals.cardRaised, theme.neutrals.strongLine, 1},
            {"window selected", true, true, false, theme.neutrals.windowCard, theme.brandColors.accent, 2},
            {"notch selected hovered", false, true, true, theme.neutrals.cardRaised, theme.brandColors.accent,
             2},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (contrast ? ", raised contrast" : ""));
            const TavrinCardLook look = TavrinCardStyle::look(theme, c.isWindow, c.isSelected, c.hovered);
            EXPECT_EQ(look.fill, c.fill);
            EXPECT_EQ(look.border, c.border);
            EXPECT_DOUBLE_EQ(look.borderWidth, c.width);
        }
    }
}

TEST(TavrinCardStyleTests, PaddingAndHoverBlend) {
    EXPECT_DOUBLE_EQ(TavrinCardStyle::padding(std::nullopt, false), 12);
    EXPECT_DOUBLE_EQ(TavrinCardStyle::padding(std::nullopt, true), 16);
    // An explicit zero is a real padding and must not be mistaken for an absent one. NaN, in
    // contrast, falls back to the default of 16 for this flag.
    EXPECT_DOUBLE_EQ(TavrinCardStyle::padding(0.0, true), 0);
    EXPECT_DOUBLE_EQ(TavrinCardStyle::padding(10.0, false), 10);
    EXPECT_DOUBLE_EQ(TavrinCardStyle::padding(std::nan(""), true), 16);

    const TavrinTheme& theme = TavrinTheme::dark();
    // The last argument is the hover progress, and 0.5 puts the fill halfway between the rest and
    // raised colours, channel by channel. The boolean calls above stand for its two ends.
    const TavrinCardLook half = TavrinCardStyle::look(theme, false, true, 0.5);
    const TavrinRGB rest = theme.neutrals.card;
    const TavrinRGB raised = theme.neutrals.cardRaised;
    EXPECT_DOUBLE_EQ(half.fill.alpha, (rest.alpha + raised.alpha) / 2);
    EXPECT_DOUBLE_EQ(half.fill.red, (rest.red + raised.red) / 2);
    // The selection border never eases: it is the accent throughout.
    EXPECT_EQ(half.border, theme.brandColors.accent);
    EXPECT_DOUBLE_EQ(half.borderWidth, 2);
    // A NaN progress counts as not hovered, so it can't spread into the colour channels.
    EXPECT_EQ(TavrinCardStyle::look(theme, false, false, std::nan("")),
              TavrinCardStyle::look(theme, false, false, false));
}

TEST(TavrinCaptionStyleTests, CallerColourWinsAndMutedTextFollowsContrast) {
    const TavrinRGB callerColour{0.9, 0.1, 0.4, 1};
    for (const bool contrast : {false, true}) {
        const TavrinTheme theme = withContrast(TavrinTheme::dark(), contrast);
        // Raised contrast moves muted text one step up, from textTertiary to textSecondary. A
        // colour given by the caller is returned unchanged in both passes.
        const TavrinRGB muted = contrast ? theme.neutrals.textSecondary : theme.neutrals.textTertiary;
        EXPECT_EQ(TavrinCaptionStyle::eyebrowColor(theme, std::nullopt), muted);
        EXPECT_EQ(TavrinCaptionStyle::eyebrowColor(theme, callerColour), callerColour);
        EXPECT_EQ(TavrinCaptionStyle::footnoteColor(theme), muted);
    }
    // Eyebrow 11.5 and footnote 12 at text scales 1.1 and 0.9.
    EXPECT_DOUBLE_EQ(TavrinCaptionStyle::eyebrowStyle.scaledSize(1.1), 12.5);
    EXPECT_DOUBLE_EQ(TavrinCaptionStyle::footnoteStyle.scaledSize(1.1), 13);
    EXPECT_DOUBLE_EQ(TavrinCaptionStyle::eyebrowStyle.scaledSize(0.9), 10.5);
    EXPECT_DOUBLE_EQ(TavrinCaptionStyle::footnoteStyle.scaledSize(0.9), 11);
}

TEST(TavrinBadgeStyleTests, EachKindTakesItsFillAndTextColour) {
    TavrinTheme theme = TavrinTheme::light();
    // An accent that is itself translucent: the accent fill still uses the soft alpha.
    theme.brandColors.accent = theme.brandColors.accent.withAlpha(0.5);
    const auto& b = theme.brandColors;
    // Multiplies the colour's own alpha, so a colour that is already translucent gets fainter
    // still. The accent row below instead replaces the alpha outright, which is why the accent is
    // set to 0.5 beforehand: scaling it would give half the expected value.
    const auto scaled = [](const TavrinRGB& c, double f) { return c.withAlpha(c.alpha * f); };
    struct Case {
        TavrinBadgeKind kind;
        TavrinRGB fill, text;
    };
    const Case cases[] = {
        {TavrinBadgeKind::neutral, theme.neutrals.control, theme.neutrals.textSecondary},
        {TavrinBadgeKind::accent, b.accent.withAlpha(b.accentSoftAlpha), b.accentText},
        {TavrinBadgeKind::success, scaled(b.success, 0.14), b.successText},
        {TavrinBadgeKind::warning, scaled(b.warning, 0.16), b.warningText},
        {TavrinBadgeKind::danger, scaled(b.danger, 0.14), b.dangerText},
        {TavrinBadgeKind::rest, scaled(b.rest, 0.16), b.restText},
    };
    // A newly added kind in allKinds stops the test here until it has a row in the table.
    ASSERT_EQ(std::size(cases), TavrinBadgeStyle::allKinds.size());
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const TavrinBadgeColors colors = TavrinBadgeStyle::colors(theme, c.kind);
        EXPECT_EQ(colors.fill, c.fill);
        EXPECT_EQ(colors.text, c.text);
    }
    // The fixed part is 16 wide, so 30 gives 46. The optional second width adds itself and 4 more:
    // 46 + 9 + 4 = 59.
    EXPECT_DOUBLE_EQ(TavrinBadgeStyle::width(30, std::nullopt), 46);
    EXPECT_DOUBLE_EQ(TavrinBadgeStyle::width(30, 9), 59);
    EXPECT_DOUBLE_EQ(TavrinBadgeStyle::height, 18);
}

TEST(TavrinEmptyStateLayoutTests, MessageLinesAndStackHeight) {
    // An empty result means no limit on the number of lines, not zero lines.
    EXPECT_EQ(TavrinEmptyStateLayout::messageLineLimit(false), 2);
    EXPECT_EQ(TavrinEmptyStateLayout::messageLineLimit(true), std::nullopt);
    // Tile 40, then 8 before each item that is there.
    EXPECT_DOUBLE_EQ(TavrinEmptyStateLayout::stackHeight(18, std::nullopt, std::nullopt), 66);
    // Worked through, 40 + 8 + 18 + 8 + 28 = 102. An absent item takes its gap with it, so no
    // double gap is left where the middle item would be.
    EXPECT_DOUBLE_EQ(TavrinEmptyStateLayout::stackHeight(18, std::nullopt, 28), 102);
    EXPECT_DOUBLE_EQ(TavrinEmptyStateLayout::stackHeight(18, 30, 28), 140);
}

TEST(TavrinModuleIconStyleTests, RadiusAndGlyphFollowTheSize) {
    struct Case {
        double size, radius, glyph;
    };
    // The radius steps from 9 to 12 at exactly 48, and 47.9 still gets the smaller one. The glyph
    // is half the size rounded to a whole number, with halves going up: 27 / 2 = 13.5 becomes 14.
    const Case cases[] = {{47.9, 9, 24}, {48, 12, 24}, {32, 9, 16}, {26, 9, 13}, {27, 9, 14}, {64, 12, 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_DOUBLE_EQ(TavrinModuleIconStyle::cornerRadius(c.size), c.radius);
        EXPECT_DOUBLE_EQ(TavrinModuleIconStyle::glyphSize(c.size), c.glyph);
    }
}

TEST(TavrinModuleIconStyleTests, LiveAndStillLooks) {
    // Live colours are expected from the theme's own live functions in both passes. For the still
    // icon only the ring is expected to switch with contrast, from tileLine to strongLine.
    for (const bool contrast : {false, true}) {
        const TavrinTheme theme = withContrast(TavrinTheme::liquid(), contrast);
        const TavrinModuleIconLook live = TavrinModuleIconStyle::look(theme, true);
        EXPECT_EQ(live.glyph, theme.brandColors.accentText);
        EXPECT_EQ(live.ring, theme.liveRing());
        EXPECT_EQ(live.glow, theme.liveGlow());
        const TavrinModuleIconLook still = TavrinModuleIconStyle::look(theme, false);
        EXPECT_EQ(still.glyph, theme.neutrals.textSecondary);
        EXPECT_EQ(still.ring, contrast ? theme.neutrals.strongLine : theme.tileLine());
        // Only the alpha is compared, since the other channels of a fully transparent glow can't
        // be seen.
        EXPECT_DOUBLE_EQ(still.glow.alpha, 0);
        EXPECT_EQ(still.top, theme.tileTop());
        EXPECT_EQ(still.bottom, theme.tileBottom());
        EXPECT_EQ(still.highlight, theme.tileHighlight());
    }
    // The flag true yields no curve at all, so the change has nothing to animate. With false it
    // eases out over 0.4.
    EXPECT_EQ(TavrinModuleIconStyle::liveChange(true), std::nullopt);
    EXPECT_EQ(TavrinModuleIconStyle::liveChange(false), TavrinAnimationCurve::easeOut(0.4));
}

TEST(TavrinModuleCardStyleTests, PaddingGlowBorderAndOpenLabel) {
    EXPECT_DOUBLE_EQ(TavrinModuleCardStyle::padding(true), 20);
    EXPECT_DOUBLE_EQ(TavrinModuleCardStyle::padding(false), 16);
    const TavrinRGB glow{1, 0.5, 0, 0.5};
    // The factor multiplies the glow's own alpha: 0.5 * 0.14 = 0.07 in light, and 0.5 * 0.22 =
    // 0.11 in dark and liquid.
    EXPECT_DOUBLE_EQ(TavrinModuleCardStyle::glowStart(glow, TavrinAppearance::light).alpha, 0.5 * 0.14);
    EXPECT_DOUBLE_EQ(TavrinModuleCardStyle::glowStart(glow, TavrinAppearance::dark).alpha, 0.5 * 0.22);
    EXPECT_DOUBLE_EQ(TavrinModuleCardStyle::glowStart(glow, TavrinAppearance::liquid).alpha, 0.5 * 0.22);
    EXPECT_EQ(TavrinModuleCardStyle::border(withContrast(TavrinTheme::dark(), true)),
              TavrinTheme::dark().neutrals.strongLine);
    EXPECT_EQ(TavrinModuleCardStyle::border(TavrinTheme::dark()), TavrinTheme::dark().neutrals.hairline);
    // The fallback text is used only when no label is given.
    EXPECT_EQ(TavrinModuleCardStyle::openLabel(std::nullopt, "Portapapeles"), "Portapapeles");
    EXPECT_EQ(TavrinModuleCardStyle::openLabel(std::string("Abrir"), "Portapapeles"), "Abrir");
}

TEST(TavrinAccentWashModelTests, TheBrightestVisiblePointIsOnTheTopEdge) {
    // Each pair holds a theme and the opacity expected for it, 0.14 for light and 0.22 for the
    // other two.
    for (const auto& [theme, opacity] :
         {std::pair{TavrinTheme::light(), 0.14}, std::pair{TavrinTheme::dark(), 0.22},
          std::pair{TavrinTheme::liquid(), 0.22}}) {
        const double accentAlpha = theme.brandColors.accent.alpha;
        // This is the colour at the gradient's centre. At 22 % along the top edge the wash has
        // already lost 0.1 / 0.75, about 13 %, so a light theme with an opaque accent shows about
        // 0.121 there instead of 0.14.
        EXPECT_DOUBLE_EQ(TavrinAccentWashModel::startColor(theme).alpha, accentAlpha * opacity);
        // 22 % in along the top edge: t = 0.1 / 0.75.
        EXPECT_NEAR(TavrinAccentWashModel::colorAt(theme, 0.22, 0).alpha,
                    accentAlpha * opacity * (1 - 0.1 / 0.75), 1e-12);
        EXPECT_LT(TavrinAccentWashModel::colorAt(theme, 0.5, 0).alpha,
                  TavrinAccentWashModel::colorAt(theme, 0.22, 0).alpha);
        // Beyond the end radius nothing shows; the hue never changes.
        EXPECT_DOUBLE_EQ(TavrinAccentWashModel::colorAt(theme, 1, 1).alpha, 0);
        EXPECT_DOUBLE_EQ(TavrinAccentWashModel::colorAt(theme, 0.6, 0.3).red, theme.brandColors.accent.red);
    }
    TavrinTheme faint = TavrinTheme::dark();
    faint.brandColors.accent = faint.brandColors.accent.withAlpha(0.5);
    // The accent's own alpha is kept as a factor, giving 0.11, unlike the accent badge, where it
    // is replaced.
    EXPECT_DOUBLE_EQ(TavrinAccentWashModel::startColor(faint).alpha, 0.5 * 0.22);
    // NaN maps to the end of the gradient, where the wash is fully transparent.
    EXPECT_DOUBLE_EQ(TavrinAccentWashModel::gradientPosition(std::nan(""), 0), 1);
}

} // namespace
