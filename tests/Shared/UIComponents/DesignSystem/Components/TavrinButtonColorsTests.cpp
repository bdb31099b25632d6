/*
 * Checks the faces that the button colour functions produce from a theme and a button's state. A
 * face combines fill, title, symbol, optional border, opacity and underline; the primary,
 * secondary, icon and text functions each fill it by their own rules. Faces can then be blended
 * for an animated change of state. Expected colours are read from the same theme that was passed
 * in, so most checks pin which colour is chosen rather than its numbers.
 */
#include "Shared/UIComponents/DesignSystem/Components/TavrinButtonColors.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

namespace Colors = TavrinButtonColors;

// Blended channels are results of floating-point arithmetic, so they are compared with a
// tolerance. Colours picked straight from a theme are compared exactly elsewhere.
void expectNear(const TavrinRGB& actual, const TavrinRGB& expected) {
    EXPECT_NEAR(actual.red, expected.red, 1e-9);
    EXPECT_NEAR(actual.green, expected.green, 1e-9);
    EXPECT_NEAR(actual.blue, expected.blue, 1e-9);
    EXPECT_NEAR(actual.alpha, expected.alpha, 1e-9);
}

// The dark theme with increased contrast: the literal true stands in the place of that setting,
// and the other settings are carried over from the base. Arguments are positional, so a change to
// the constructor's order must be followed here.
TavrinTheme contrastTheme() {
    const TavrinTheme& base = TavrinTheme::dark();
    return TavrinTheme(base.appearance, base.player, base.progressStyle, base.isTintEnabled, base.neon,
                       base.dimsDuringFocus, true, base.zodizTextScale, base.accentVivid, std::nullopt);
}

TEST(TavrinButtonColorsTests, HoverMovesSixPercentTowardWhiteAndKeepsAlpha) {
    // Each colour channel covers 6% of its distance to 1: 0.2 + 0.06 × 0.8 = 0.248 and 0.4 + 0.06
    // × 0.6 = 0.436. A channel already at 1 stays there.
    expectNear(Colors::lightened({0.2, 0.4, 1.0, 0.9}), {0.248, 0.436, 1.0, 0.9});
}

TEST(TavrinButtonColorsTests, PrimaryFillsWithTheAccentRoleAndTurnsNeutralWhenDisabled) {
    RoleColors player;
    player.buttonFill = {0.8, 0.1, 0.3, 1};
    player.buttonInk = {1, 1, 1, 1};
    const TavrinTheme& dark = TavrinTheme::dark();
    TavrinTheme withPlayer = dark;
    // The player colours differ from the brand colours, so the checks show that the brand role
    // ignores them and the artwork role uses them.
    withPlayer.player = player;

    const auto brand = Colors::primary(withPlayer, TavrinAccentRole::brand, true, false);
    EXPECT_EQ(brand.fill, dark.role(TavrinAccentRole::brand).buttonFill);
    EXPECT_EQ(brand.title, dark.role(TavrinAccentRole::brand).buttonInk);
    EXPECT_EQ(brand.symbol, brand.title);
    EXPECT_FALSE(brand.border.has_value());

    const auto artwork = Colors::primary(withPlayer, TavrinAccentRole::artwork, true, false);
    EXPECT_EQ(artwork.fill, player.buttonFill);
    EXPECT_EQ(artwork.title, player.buttonInk);
    EXPECT_EQ(Colors::primary(withPlayer, TavrinAccentRole::artwork, true, true).fill,
              Colors::lightened(player.buttonFill));

    // A disabled primary button does not react to hover, and it keeps full opacity because its
    // neutral colours already mark the state. The secondary button below does the opposite: it
    // keeps its colours and fades.
    for (const bool hovered : {false, true}) {
        const auto disabled = Colors::primary(dark, TavrinAccentRole::brand, false, hovered);
        EXPECT_EQ(disabled.fill, dark.control());
        EXPECT_EQ(disabled.title, dark.textTertiary());
        EXPECT_DOUBLE_EQ(disabled.opacity, 1);
    }
    // Under increased contrast the disabled caption reads stronger.
    const TavrinTheme contrast = contrastTheme();
    EXPECT_EQ(Colors::primary(contrast, TavrinAccentRole::brand, false, false).title,
              contrast.textSecondary());
}

// Hover changes only the border, and destructive changes only title and symbol. Disabling lowers
// the opacity to 0.45 and leaves the hover border in place.
TEST(TavrinButtonColorsTests, SecondaryInkBorderAndOpacityByState) {
    const TavrinTheme& t = TavrinTheme::light();
    struct Case {
        const char* name;
        bool destructive, enabled, hovered;
        TavrinRGB title, symbol, border;
        double opacity;
    };
    const Case cases[] = {
        {"resting", false, true, false, t.textPrimary(), t.textSecondary(), t.hairline(), 1},
        {"hovered", false, true, true, t.textPrimary(), t.textSecondary(), t.strongLine(), 1},
        {"destructive", true, true, false, t.dangerText(), t.dangerText(), t.hairline(), 1},
        {"disabled still follows the pointer", false, false, true, t.textPrimary(), t.textSecondary(),
         t.strongLine(), 0.45},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto face = Colors::secondary(t, c.destructive, c.enabled, c.hovered);
        EXPECT_EQ(face.fill, t.control());
        EXPECT_EQ(face.title, c.title);
        EXPECT_EQ(face.symbol, c.symbol);
        // The face's border is optional while the expected one is a plain colour, so a face
        // without a border fails this comparison.
        EXPECT_EQ(face.border, c.border);
        EXPECT_DOUBLE_EQ(face.opacity, c.opacity);
    }
    // Increased contrast: the resting border is already the strong line.
    const TavrinTheme contrast = contrastTheme();
    // Not hovered on purpose: with hover on, the strong line would appear without increased
    // contrast too.
    EXPECT_EQ(Colors::secondary(contrast, false, true, false).border, contrast.strongLine());
    EXPECT_EQ(Colors::icon(contrast, false, false, std::nullopt, true, false).border, contrast.strongLine());
}

// The symbol takes the first that applies of tint, danger colour and accent colour. The fill is
// decided apart from that: it follows the active flag alone, so an active destructive button has a
// danger symbol on the soft accent fill.
TEST(TavrinButtonColorsTests, IconSymbolPrefersTintThenDangerThenActive) {
    const TavrinTheme& t = TavrinTheme::dark();
    const TavrinRGB tint{0.1, 0.9, 0.2, 1};
    struct Case {
        const char* name;
        bool active, destructive;
        std::optional<TavrinRGB> tint;
        TavrinRGB symbol, fill;
    };
    const Case cases[] = {
        {"plain", false, false, std::nullopt, t.textSecondary(), t.control()},
        {"active", true, false, std::nullopt, t.accentText(), t.accentSoft()},
        {"destructive", false, true, std::nullopt, t.dangerText(), t.control()},
        {"active and destructive", true, true, std::nullopt, t.dangerText(), t.accentSoft()},
        {"tint over destructive", false, true, tint, tint, t.control()},
        {"tint over active", true, false, tint, tint, t.accentSoft()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto face = Colors::icon(t, c.active, c.destructive, c.tint, true, false);
        EXPECT_EQ(face.symbol, c.symbol);
        EXPECT_EQ(face.fill, c.fill);
    }
    EXPECT_DOUBLE_EQ(Colors::icon(t, false, false, std::nullopt, false, false).opacity, 0.45);
}

TEST(TavrinButtonColorsTests, TextButtonUnderlinesOnlyWhenHoveredAndEnabled) {
    const TavrinTheme& t = TavrinTheme::dark();
    EXPECT_TRUE(Colors::text(t, false, true, true).underlined);
    EXPECT_FALSE(Colors::text(t, false, true, false).underlined);
    // Hovered but disabled, so the underline must be missing; the destructive colour stays and
    // only the opacity drops.
    const auto disabled = Colors::text(t, true, false, true);
    EXPECT_FALSE(disabled.underlined);
    EXPECT_DOUBLE_EQ(disabled.opacity, 0.45);
    EXPECT_EQ(disabled.title, t.dangerText());
    EXPECT_EQ(Colors::text(t, false, true, false).title, t.textSecondary());
    // A text button has no visible fill, so only the alpha is checked.
    EXPECT_DOUBLE_EQ(Colors::text(t, false, true, false).fill.alpha, 0);
}

// Colours, border and opacity move linearly: opacity halfway is (1 + 0.45) / 2 = 0.725, border
// alpha (0.2 + 0.4) / 2 = 0.3. The underline cannot be blended and still has the starting value at
// 0.5. At 0 and 1 the result must equal the end faces exactly.
TEST(TavrinButtonColorsTests, InterpolatedFacesBlendColoursAndSwitchDiscreteParts) {
    TavrinButtonFace from;
    from.fill = {0, 0, 0, 1};
    from.border = TavrinRGB{0, 0, 0, 0.2};
    from.opacity = 1;
    TavrinButtonFace to;
    to.fill = {1, 0.5, 0, 0};
    to.border = TavrinRGB{1, 1, 1, 0.4};
    to.opacity = 0.45;
    to.underlined = true;

    const auto half = Colors::interpolated(from, to, 0.5);
    expectNear(half.fill, {0.5, 0.25, 0, 0.5});
    ASSERT_TRUE(half.border.has_value());
    expectNear(*half.border, {0.5, 0.5, 0.5, 0.3});
    EXPECT_DOUBLE_EQ(half.opacity, 0.725);
    EXPECT_FALSE(half.underlined);
    EXPECT_EQ(Colors::interpolated(from, to, 1), to);
    EXPECT_EQ(Colors::interpolated(from, to, 0), from);
    // Out of range amounts (a spring's overshoot) stay within the two faces.
    EXPECT_EQ(Colors::interpolated(from, to, 1.3), to);
    EXPECT_EQ(Colors::interpolated(from, to, -0.2), from);
}

} // namespace
