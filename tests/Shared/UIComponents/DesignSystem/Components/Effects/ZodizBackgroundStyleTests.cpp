/*
 * Checks the pure functions that turn theme, open state, colours, dimming and effect into a
 * complete background style, and the blend between two such styles. No widget or clock is
 * involved: each result is compared field by field with expected numbers. Resolving picks base,
 * body, glow, shadow, border and effect for one state, and interpolation then mixes two resolved
 * styles for a transition.
 */
#include "Shared/UIComponents/DesignSystem/Components/Effects/ZodizBackgroundStyle.h"

#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <gtest/gtest.h>

namespace {

const TavrinRGB tint{0.2, 0.6, 1.0, 1};
const TavrinRGB neonColor{1.0, 0.2, 0.6, 1};
const ZodizLightEffect waves{ZodizLightEffect::Style::waves, {tint}, true};

// Varies only look, neon and contrast and holds the other theme settings fixed, so a difference
// between two results can be traced to these three.
TavrinTheme themeWith(TavrinAppearance appearance, TavrinNeonOptions neon, bool increaseContrast = false) {
    return TavrinTheme(appearance, std::nullopt, TavrinProgressStyle::gradient, true, neon, true,
                       increaseContrast, 1.0, TavrinRGB::fromHex(0x007AFF, 1), std::nullopt);
}

TEST(ZodizLightEffectStyle, RawValuesAreExactAndUnknownTextFallsBackToParticles) {
    for (const auto style : ZodizLightEffect::allCases) {
        EXPECT_EQ(ZodizLightEffect::fromRaw(ZodizLightEffect::rawValue(style)), style);
    }
    // The round trip above would still pass if a name were misspelt in both directions, so one
    // spelling is pinned literally.
    EXPECT_EQ(ZodizLightEffect::rawValue(ZodizLightEffect::Style::aurora), "aurora");
    // Matching is exact: a capital, an empty text or a trailing space is enough to be unknown.
    // fromRaw reports that as no value, while styleOrDefault replaces it.
    for (const char* text : {"Waves", "", "pulse ", "PARTICLES"}) {
        EXPECT_FALSE(ZodizLightEffect::fromRaw(text)) << text;
        EXPECT_EQ(ZodizLightEffect::styleOrDefault(text), ZodizLightEffect::Style::particles) << text;
    }
    EXPECT_EQ(ZodizLightEffect::styleOrDefault("pulse"), ZodizLightEffect::Style::pulse);
}

TEST(ZodizBackgroundStyle, ClosedLiquidNotchIsASolidBlackOutlineWithoutGlowOrEffect) {
    const auto style =
        ZodizBackgroundStyle::resolve(TavrinTheme::liquid(), false, tint, neonColor, false, waves);
    EXPECT_EQ(style.base, ZodizBackgroundStyle::Base::solid);
    EXPECT_EQ(style.bodyColor, (TavrinRGB{0, 0, 0, 1}));
    EXPECT_DOUBLE_EQ(style.cornerRadius, 14);
    // The tint and the effect were both supplied, so their absence comes from the closed liquid
    // state and not from missing input.
    EXPECT_FALSE(style.glow);
    EXPECT_FALSE(style.effect);

    const auto open =
        ZodizBackgroundStyle::resolve(TavrinTheme::liquid(), true, tint, neonColor, false, waves);
    EXPECT_EQ(open.base, ZodizBackgroundStyle::Base::liquidMaterial);
    EXPECT_DOUBLE_EQ(open.cornerRadius, 20);
    // Glow, like the effect, is optional, so its presence is asserted before its fields are read.
    ASSERT_TRUE(open.glow);
    EXPECT_DOUBLE_EQ(open.glow->color.alpha, 0.12);
    ASSERT_TRUE(open.effect);
    EXPECT_DOUBLE_EQ(open.effect->opacity, 0.3);
}

// Uses one theme at neon intensity 0.5 for both states, so the differences between the two halves
// come from open against closed alone.
TEST(ZodizBackgroundStyle, NeonShadowAndBorderScaleWithIntensityAndOpenState) {
    const auto theme = themeWith(TavrinAppearance::dark, {true, 0.5});
    const auto open = ZodizBackgroundStyle::resolve(theme, true, tint, neonColor, false, std::nullopt);
    EXPECT_DOUBLE_EQ(open.shadow.color.alpha, 1.0);
    EXPECT_DOUBLE_EQ(open.shadow.radius, 9);
    EXPECT_DOUBLE_EQ(open.shadow.offsetY, 4);
    EXPECT_DOUBLE_EQ(open.shadow.color.red, neonColor.red);
    ASSERT_EQ(open.border.colors.size(), 3U);
    EXPECT_DOUBLE_EQ(open.border.width, 1.5);
    EXPECT_DOUBLE_EQ(open.border.colors[0].alpha, 0.8);
    EXPECT_DOUBLE_EQ(open.border.colors[1].alpha, 0.3);
    // The last stop is the ordinary panel line, so the neon fades into the plain border along the
    // gradient.
    EXPECT_EQ(open.border.colors[2], theme.panelLine());
    // Neon takes part of the glow: 0.15 × 0.6.
    EXPECT_DOUBLE_EQ(open.glow->color.alpha, 0.15 * 0.6);

    const auto closed = ZodizBackgroundStyle::resolve(theme, false, tint, neonColor, false, std::nullopt);
    // These values are compared with a tiny tolerance instead of EXPECT_DOUBLE_EQ. Closed is
    // weaker throughout: the radius, for example, drops from 9 to 5.4.
    EXPECT_NEAR(closed.shadow.color.alpha, 0.66, 1e-12);
    EXPECT_NEAR(closed.shadow.radius, 5.4, 1e-12);
    EXPECT_NEAR(closed.border.colors[0].alpha, 0.6, 1e-12);
    EXPECT_NEAR(closed.border.colors[1].alpha, 0.18, 1e-12);
}

TEST(ZodizBackgroundStyle, DimmingDropsTheEffectHalvesTheGlowAndGoesBackToPlain) {
    const auto theme = themeWith(TavrinAppearance::dark, {true, 0.5});
    const auto dimmed = ZodizBackgroundStyle::resolve(theme, true, tint, neonColor, true, waves);
    EXPECT_FALSE(dimmed.effect);
    // The neon factor stays in force while dimmed, although the neon shadow and border are gone:
    // 0.15 × 0.6 × 0.5 = 0.045.
    EXPECT_DOUBLE_EQ(dimmed.glow->color.alpha, 0.15 * 0.6 * 0.5);
    EXPECT_EQ(dimmed.shadow, (ZodizBackgroundStyle::Shadow{{0, 0, 0, 0.45}, 16, 6}));
    EXPECT_DOUBLE_EQ(dimmed.border.width, 1);
    // One colour in place of three means the neon gradient is gone altogether, not just weakened.
    ASSERT_EQ(dimmed.border.colors.size(), 1U);
    EXPECT_EQ(dimmed.border.colors[0], theme.panelLine());
}

TEST(ZodizBackgroundStyle, LightLookAndIncreasedContrast) {
    const auto light =
        ZodizBackgroundStyle::resolve(TavrinTheme::light(), true, tint, neonColor, false,
                                      ZodizLightEffect{ZodizLightEffect::Style::pulse, {tint}, true});
    EXPECT_EQ(light.bodyColor, (TavrinRGB{1, 1, 1, 1}));
    EXPECT_DOUBLE_EQ(light.shadow.color.alpha, 0.18);
    EXPECT_DOUBLE_EQ(light.effect->opacity, 0.5);
    EXPECT_DOUBLE_EQ(light.glow->color.alpha, 0.09);

    // Neon is switched off here while its intensity stays at 0.5, so the intensity alone must not
    // bring the neon border back.
    const auto contrast = themeWith(TavrinAppearance::dark, {false, 0.5}, true);
    const auto style = ZodizBackgroundStyle::resolve(contrast, true, tint, neonColor, false, std::nullopt);
    // Comparing the whole list also checks that the strong line is the only colour.
    EXPECT_EQ(style.border.colors, std::vector<TavrinRGB>{contrast.neutrals.strongLine});
}

TEST(ZodizBackgroundStyle, EffectOpacitiesPerLook) {
    struct Case {
        ZodizLightEffect::Style style;
        double light;
        double dark;
    };
    for (const auto& c : std::vector<Case>{{ZodizLightEffect::Style::particles, 0.4, 0.5},
                                           {ZodizLightEffect::Style::waves, 0.2, 0.3},
                                           {ZodizLightEffect::Style::aurora, 0.22, 0.32},
                                           {ZodizLightEffect::Style::pulse, 0.5, 0.6}}) {
        EXPECT_DOUBLE_EQ(ZodizLightEffect::opacity(c.style, TavrinAppearance::light), c.light);
        EXPECT_DOUBLE_EQ(ZodizLightEffect::opacity(c.style, TavrinAppearance::dark), c.dark);
        // The liquid look has no column of its own because it shares the dark values.
        EXPECT_DOUBLE_EQ(ZodizLightEffect::opacity(c.style, TavrinAppearance::liquid), c.dark);
    }
}

TEST(ZodizBackgroundStyle, InterpolationBlendsGlowShadowAndBorder) {
    const auto theme = themeWith(TavrinAppearance::dark, {true, 0.5});
    const auto lit = ZodizBackgroundStyle::resolve(theme, true, tint, neonColor, false, waves);
    const auto dimmed = ZodizBackgroundStyle::resolve(theme, true, tint, neonColor, true, waves);
    // At progress 1 the result must equal the target in every compared field, or a finished
    // transition would leave a slightly wrong style behind.
    EXPECT_EQ(ZodizBackgroundStyle::interpolated(lit, dimmed, 1), dimmed);
    const auto half = ZodizBackgroundStyle::interpolated(lit, dimmed, 0.5);
    // Lit has radius 9 and dimmed 16, so halfway is 12.5. The border width goes from 1.5 to 1 and
    // passes 1.25, and the glow passes 0.0675.
    EXPECT_DOUBLE_EQ(half.shadow.radius, (9 + 16) / 2.0);
    EXPECT_DOUBLE_EQ(half.border.width, 1.25);
    EXPECT_DOUBLE_EQ(half.glow->color.alpha, (0.09 + 0.045) / 2);
    // An effect is not blended as a number: even halfway, the style already carries the target's
    // choice, here none.
    EXPECT_FALSE(half.effect) << "the effect is already the target's";

    // A glow that appears fades in from clear.
    const auto noTint = ZodizBackgroundStyle::resolve(theme, true, std::nullopt, neonColor, false, waves);
    const auto appearing = ZodizBackgroundStyle::interpolated(noTint, lit, 0.5);
    ASSERT_TRUE(appearing.glow);
    // Half of the lit glow's 0.09, since the missing glow counts as alpha 0.
    EXPECT_DOUBLE_EQ(appearing.glow->color.alpha, 0.045);
}

} // namespace
