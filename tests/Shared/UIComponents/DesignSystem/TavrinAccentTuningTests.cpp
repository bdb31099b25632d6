/*
 * Checks how a chosen accent becomes a brand table that stays readable on the grounds of each
 * appearance. The accent is clamped into a lightness and saturation window, tuned in lightness
 * against the grounds, and then given an ink, a text colour and an end colour. The early tests
 * cover those steps one at a time, the middle ones compare whole tables, and one sweep runs the
 * offered palette through all appearances. The last test covers the stepping search that makes
 * artwork text legible.
 */
#include "Shared/UIComponents/DesignSystem/RoleColors.h"
#include "Shared/UIComponents/DesignSystem/TavrinTokens.h"

#include "ColorAssertions.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

using tavrin::testing::isNearHex;

constexpr TavrinRGB kWhite{1, 1, 1, 1};
constexpr TavrinRGB kDarkInk = TavrinRGB::fromHex(0x1A1308, 1);

// Returns the worst ratio, so one bad ground is enough to fail a caller's limit. The search starts
// at 21, the ratio of black to white and the largest possible, which is also the result for an
// empty list.
double lowestContrast(const TavrinRGB& color, const std::vector<TavrinRGB>& grounds) {
    double lowest = 21;
    for (const auto& ground : grounds) {
        lowest = std::min(lowest, color.contrast(ground));
    }
    return lowest;
}

// The text grounds the brand table checks accent text against: the grounds and
// the soft fill over each.
std::vector<TavrinRGB> textGrounds(TavrinAppearance appearance, const TavrinTokens::Brand& brand) {
    auto grounds = TavrinTokens::accentGrounds(appearance);
    // The loop below appends to grounds, which may reallocate it and invalidate its iterators, so
    // it walks this copy instead. Six grounds become twelve: the six plain ones, then the same six
    // under the soft fill.
    const auto plain = grounds;
    for (const auto& g : plain) {
        grounds.push_back(brand.accent.withAlpha(brand.accentSoftAlpha).composited(g));
    }
    return grounds;
}

TEST(TavrinAccentTuning, GroundsAreOpaqueRolesOverTheNotchSurface) {
    const auto dark = TavrinTokens::accentGrounds(TavrinAppearance::dark);
    const std::uint32_t darkHex[] = {0x000000, 0x151517, 0x1C1C1F, 0x0E0E10, 0x131315, 0x1A1A1D};
    // The size must hold before the loop, because the index also reads darkHex, which has six
    // entries.
    ASSERT_EQ(dark.size(), 6U);
    for (std::size_t i = 0; i < dark.size(); ++i) {
        EXPECT_EQ(dark[i], TavrinRGB::fromHex(darkHex[i], 1));
    }
    const auto liquid = TavrinTokens::accentGrounds(TavrinAppearance::liquid);
    // Compositing translucent roles lands between 8-bit steps: 0.234510 is about 59.8 of 255. The
    // values are therefore compared as fractions, and a hex comparison would hide small changes.
    const double expectedRed[] = {0.234510, 0.280439, 0.318714, 0.234510, 0.194133, 0.288094};
    for (std::size_t i = 0; i < liquid.size(); ++i) {
        EXPECT_NEAR(liquid[i].red, expectedRed[i], 1e-6) << i;
        EXPECT_EQ(liquid[i].alpha, 1);
    }
}

TEST(TavrinAccentTuning, InkIsWhiteOnlyWhenItContrastsStrictlyMore) {
    EXPECT_EQ(TavrinTokens::accentInk(TavrinRGB::fromHex(0x202020, 1)), kWhite);
    EXPECT_EQ(TavrinTokens::accentInk(TavrinTokens::mandarina), kDarkInk);
    // White on white has a ratio of 1, so the dark ink wins clearly.
    EXPECT_EQ(TavrinTokens::accentInk(kWhite), kDarkInk);
}

TEST(TavrinAccentTuning, ContrastTestFailsOnNaN) {
    const auto grounds = TavrinTokens::accentGrounds(TavrinAppearance::dark);
    EXPECT_TRUE(TavrinTokens::meetsAccentContrast(TavrinTokens::mandarina, grounds));
    // The same colour passes on dark and fails on light. This is why the default accent keeps its
    // base table on dark but gets a tuned fill on light.
    EXPECT_FALSE(TavrinTokens::meetsAccentContrast(TavrinTokens::mandarina,
                                                   TavrinTokens::accentGrounds(TavrinAppearance::light)));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A comparison with NaN is false, so a check that only looks for ratios below the limit would
    // accept this colour. The test requires that a ratio which cannot be computed counts as
    // failing.
    EXPECT_FALSE(TavrinTokens::meetsAccentContrast({nan, 0.5, 0.5, 1}, grounds));
}

TEST(TavrinAccentTuning, InterfaceAccentClampsLightnessAndSaturation) {
    const auto cobalt =
        TavrinTokens::interfaceAccent(TavrinRGB::fromHex(0x007AFF, 1), TavrinAppearance::dark);
    // 0x007AFF has a largest channel of 1 and a smallest of 0, so its lightness is 0.5 and its
    // saturation 1. The dark window lifts the first to 0.52 and cuts the second to 0.78.
    EXPECT_NEAR(cobalt.hsl().lightness, 0.52, 1e-9);
    EXPECT_NEAR(cobalt.hsl().saturation, 0.78, 1e-9);
    EXPECT_TRUE(isNearHex(cobalt, 0x2580E4));
    const auto onLight =
        TavrinTokens::interfaceAccent(TavrinRGB::fromHex(0x202020, 0.3), TavrinAppearance::light);
    // 0x202020 has lightness 32 / 255, about 0.13, and is raised to the light window's lower end.
    // The incoming alpha of 0.3 is replaced by 1.
    EXPECT_NEAR(onLight.hsl().lightness, 0.40, 1e-9);
    EXPECT_EQ(onLight.alpha, 1);
}

TEST(TavrinAccentTuning, DefaultAccentOnDarkKeepsTheBaseTable) {
    EXPECT_EQ(TavrinTokens::brand(TavrinAppearance::dark, TavrinTokens::mandarina, std::nullopt),
              TavrinTokens::brand(TavrinAppearance::dark));
}

struct BrandCase {
    std::string name;
    TavrinAppearance appearance;
    TavrinRGB accent;
    std::uint32_t fill;
    std::uint32_t accentText; // 0 when not checked
    std::uint32_t accentEnd;  // 0 when not checked
    TavrinRGB ink;
};

TEST(TavrinAccentTuning, BrandTablesForChosenAccents) {
    // The cobalt row shows a derived end: the fill 0x2580E4 mixed a quarter toward black is
    // 0x1C60AB, for example 228 * 0.75 = 171 = 0xAB. The default accent keeps 0xC2552A as its end
    // although its fill is tuned. Lavender shows the ink following the fill: white on the darker
    // 0x7C5CEB, dark on the lighter 0xA792F2.
    const BrandCase cases[] = {
        {"default on light", TavrinAppearance::light, TavrinTokens::mandarina, 0xD5691A, 0x9B4C12, 0xC2552A,
         kDarkInk},
        {"default on liquid", TavrinAppearance::liquid, TavrinTokens::mandarina, 0xE88945, 0xF8D7BF, 0xC2552A,
         kDarkInk},
        {"cobalt on dark", TavrinAppearance::dark, TavrinRGB::fromHex(0x007AFF, 1), 0x2580E4, 0x3D9AFF,
         0x1C60AB, kDarkInk},
        {"lavender on dark", TavrinAppearance::dark, TavrinRGB::fromHex(0xB39DFF, 1), 0x7C5CEB, 0, 0, kWhite},
        {"lavender on liquid", TavrinAppearance::liquid, TavrinRGB::fromHex(0xB39DFF, 1), 0xA792F2, 0, 0,
         kDarkInk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto brand = TavrinTokens::brand(c.appearance, c.accent, std::nullopt);
        EXPECT_TRUE(isNearHex(brand.accent, c.fill));
        EXPECT_EQ(brand.onAccent, c.ink);
        if (c.accentText != 0) {
            EXPECT_TRUE(isNearHex(brand.accentText, c.accentText));
        }
        if (c.accentEnd != 0) {
            EXPECT_TRUE(isNearHex(brand.accentEnd, c.accentEnd));
        }
        // What is not the accent's stays the appearance's.
        const auto base = TavrinTokens::brand(c.appearance);
        EXPECT_EQ(brand.danger, base.danger);
        EXPECT_EQ(brand.accentSoftAlpha, base.accentSoftAlpha);
    }
    // The default on light picks lightness 0.47 exactly.
    const auto light = TavrinTokens::brand(TavrinAppearance::light, TavrinTokens::mandarina, std::nullopt);
    // Lightness is the mean of the largest and smallest channel: (0.8366 + 0.1034) / 2 = 0.47. The
    // tolerance is far below one 8-bit step of about 0.0039, so a neighbouring candidate lightness
    // would be noticed.
    EXPECT_NEAR(light.accent.red, 0.8366, 1e-4);
    EXPECT_NEAR(light.accent.green, 0.4110, 1e-4);
    EXPECT_NEAR(light.accent.blue, 0.1034, 1e-4);
}

TEST(TavrinAccentTuning, EveryOfferedAccentStaysLegibleInEveryAppearance) {
    for (const auto appearance : TavrinAppearances::allCases) {
        const auto grounds = TavrinTokens::accentGrounds(appearance);
        // A colour added to the palette is picked up here and has to pass on each appearance. The
        // text grounds are rebuilt for each pair because the soft fill depends on the tuned
        // accent.
        for (const auto& option : TavrinTokens::accentPalette()) {
            SCOPED_TRACE(option.key + " on " + std::string(rawValue(appearance)));
            const auto brand = TavrinTokens::brand(appearance, option.color, std::nullopt);
            EXPECT_TRUE(TavrinTokens::meetsAccentContrast(brand.accent, grounds));
            EXPECT_GE(brand.onAccent.contrast(brand.accent), 4.5);
            EXPECT_GE(lowestContrast(brand.accentText, textGrounds(appearance, brand)), 4.5);
            EXPECT_EQ(brand.accent.alpha, 1);
        }
    }
}

TEST(TavrinAccentTuning, ATranslucentDefaultIsTunedAndItsTextKeepsTheAlpha) {
    const auto brand =
        TavrinTokens::brand(TavrinAppearance::dark, TavrinTokens::mandarina.withAlpha(0.5), std::nullopt);
    // The comparison with the default accent includes alpha, so half-transparent mandarina takes
    // the path of a chosen colour. Fill and text then treat the alpha differently: the fill
    // becomes opaque, the text keeps 0.5.
    EXPECT_EQ(brand.accent.alpha, 1);
    EXPECT_EQ(brand.accentText.alpha, 0.5);
    // Not the default: the end is derived from the fill, not the default end colour.
    EXPECT_NE(brand.accentEnd, TavrinTokens::brasa);
    EXPECT_EQ(brand.accentEnd, brand.accent.mixed({0, 0, 0, 1}, 0.25));
}

TEST(TavrinAccentTuning, AnExplicitEndIsOnlyClampedIntoTheAccentWindow) {
    const TavrinRGB nearBlack = TavrinRGB::fromHex(0x100804, 1);
    const auto brand = TavrinTokens::brand(TavrinAppearance::dark, TavrinTokens::mandarina, nearBlack);
    // An explicit end is not tuned against the grounds. 0x100804 has lightness (16 + 4) / 510,
    // about 0.04, so the clamp alone lifts it to 0.52. The fill does not depend on the end and
    // stays the default.
    EXPECT_EQ(brand.accentEnd, TavrinTokens::interfaceAccent(nearBlack, TavrinAppearance::dark));
    EXPECT_EQ(brand.accent, TavrinTokens::mandarina);
}

TEST(TavrinAccentTuning, AHueWithoutAPassingLightnessTakesTheBestScore) {
    // Against mid-grey grounds nothing reaches 3.0; the result is still a
    // colour of the hue, at a lightness of the candidate range.
    const std::vector<TavrinRGB> grounds{{0.45, 0.45, 0.45, 1}, {0.05, 0.05, 0.05, 1}, {0.95, 0.95, 0.95, 1}};
    // Together the three grounds exclude every luminance. The 0.45 grey has luminance of about
    // 0.17 and rules out roughly 0.024 to 0.61; the 0.95 ground rules out all above about 0.26,
    // and the 0.05 ground all below about 0.11.
    const TavrinRGB red = TavrinRGB::fromHex(0xC03020, 1);
    const auto tuned = TavrinTokens::tunedAccent(red, grounds);
    EXPECT_NEAR(tuned.fill.hsl().hue, red.hsl().hue, 1e-9);
    // The small allowance absorbs rounding when the fill goes from HSL to RGB and back.
    EXPECT_GE(tuned.fill.hsl().lightness, 0.2 - 1e-9);
    EXPECT_LE(tuned.fill.hsl().lightness, 0.85 + 1e-9);
    EXPECT_EQ(tuned.ink, TavrinTokens::accentInk(tuned.fill));
    EXPECT_FALSE(TavrinTokens::meetsAccentContrast(tuned.fill, grounds));
}

TEST(LegibleText, StartsAtTheLimitAndStepsAwayUntilItPasses) {
    const TavrinRGB dim = TavrinRGB::fromHSL(0.1, 0.6, 0.30, 1);
    const TavrinRGB bright = TavrinRGB::fromHSL(0.1, 0.6, 0.60, 1);
    // With no grounds nothing can fail, so the result shows the starting lightness alone. On light
    // it is at most 0.42, which keeps 0.30 and lowers 0.60; on dark it is at least 0.62, which
    // raises 0.30.
    EXPECT_NEAR(RoleColors::legibleText(dim, {}, TavrinAppearance::light).hsl().lightness, 0.30, 1e-9);
    EXPECT_NEAR(RoleColors::legibleText(bright, {}, TavrinAppearance::light).hsl().lightness, 0.42, 1e-9);
    EXPECT_NEAR(RoleColors::legibleText(dim, {}, TavrinAppearance::dark).hsl().lightness, 0.62, 1e-9);

    // At the starting lightness of 0.62 this hue already has a ratio of nearly 10 on black, so the
    // search ends without a step.
    const TavrinRGB onBlack = RoleColors::legibleText(dim, {{0, 0, 0, 1}}, TavrinAppearance::dark);
    EXPECT_GE(onBlack.contrast({0, 0, 0, 1}), 4.5);

    // Stepping toward the ground's own end never passes: after 20 steps the
    // running lightness is past 1 on dark (white) and past 0 on light (black),
    // with the colour's alpha.
    const TavrinRGB translucent = dim.withAlpha(0.4);
    // The comparison is exact because a lightness outside 0 to 1 clamps to pure white or black.
    EXPECT_EQ(RoleColors::legibleText(translucent, {kWhite}, TavrinAppearance::dark),
              (TavrinRGB{1, 1, 1, 0.4}));
    EXPECT_EQ(RoleColors::legibleText(translucent, {{0, 0, 0, 1}}, TavrinAppearance::light),
              (TavrinRGB{0, 0, 0, 0.4}));
}

} // namespace
