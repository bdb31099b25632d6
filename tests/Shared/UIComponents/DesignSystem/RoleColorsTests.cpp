/*
 * Checks how the player's colours are picked from three inputs: the cover's colours, the colour
 * mode and the appearance. Accent mode or a missing cover gives the brand roles, mono mode or a
 * grey cover gives fixed neutral roles, and a colourful cover in artwork mode gives roles derived
 * from the cover itself. The first two groups compare mostly exact values, because their colours
 * come from tables. The derived roles are compared by nearness to a hex value and then held to
 * minimum contrast ratios.
 */
#include "Shared/UIComponents/DesignSystem/RoleColors.h"
#include "Shared/UIComponents/DesignSystem/TavrinTokens.h"

#include "ColorAssertions.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using tavrin::testing::isNearHex;

constexpr TavrinRGB kWhite{1, 1, 1, 1};
constexpr TavrinRGB kSecondInk = TavrinRGB::fromHex(0x111113, 1);

const ArtworkColors kRedBlue{TavrinRGB::fromHex(0xC03020, 1), TavrinRGB::fromHex(0x2040A0, 1)};

TEST(PlayerColorMode, RawValues) {
    EXPECT_EQ(PlayerColorModes::fromRaw("mono"), PlayerColorMode::mono);
    EXPECT_EQ(PlayerColorModes::fromRaw("Artwork"), std::nullopt);
    EXPECT_EQ(rawValue(PlayerColorMode::accent), "accent");
}

// The brand table is the reference here, so the test holds whatever the table contains. A missing
// cover wins over artwork mode, and accent mode wins over a present cover; both must give equal
// roles in each field, not just a similar primary.
TEST(RoleColors, BrandRolesWithoutArtworkOrInAccentMode) {
    const TavrinRGB cobalt = TavrinRGB::fromHex(0x007AFF, 1);
    const auto expected =
        RoleColors::brandRoles(TavrinTokens::brand(TavrinAppearance::dark, cobalt, std::nullopt));
    EXPECT_EQ(RoleColors::player(std::nullopt, PlayerColorMode::artwork, TavrinAppearance::dark, cobalt),
              expected);
    EXPECT_EQ(RoleColors::player(kRedBlue, PlayerColorMode::accent, TavrinAppearance::dark, cobalt),
              expected);
    EXPECT_FALSE(expected.isMono);

    // The default accent on light: the tuned roles.
    const auto light = RoleColors::player(kRedBlue, PlayerColorMode::accent, TavrinAppearance::light,
                                          TavrinTokens::mandarina);
    EXPECT_TRUE(isNearHex(light.primary, 0xD5691A));
    EXPECT_EQ(light.secondary, TavrinTokens::brasa);
    EXPECT_TRUE(isNearHex(light.text, 0x9B4C12));
    EXPECT_EQ(light.buttonInk, TavrinRGB::fromHex(0x1A1308, 1));
}

TEST(RoleColors, GreyArtworkAndMonoModeGiveNeutralRoles) {
    // Both greys have saturation 0, so there is no hue to build roles from. The mode stays
    // artwork, which shows that the cover alone can force the neutral roles; the second half
    // reaches them through the mode with a colourful cover.
    const ArtworkColors grey{TavrinRGB::fromHex(0x808080, 1), TavrinRGB::fromHex(0x404040, 1)};
    const auto dark =
        RoleColors::player(grey, PlayerColorMode::artwork, TavrinAppearance::dark, TavrinTokens::mandarina);
    EXPECT_TRUE(dark.isMono);
    EXPECT_EQ(dark.primary, TavrinRGB::fromHex(0xF2F2F5, 1));
    EXPECT_EQ(dark.secondary, TavrinRGB::fromHex(0xA4A4AB, 1));
    EXPECT_EQ(dark.buttonInk, kSecondInk);
    const auto light =
        RoleColors::player(kRedBlue, PlayerColorMode::mono, TavrinAppearance::light, TavrinTokens::mandarina);
    EXPECT_TRUE(light.isMono);
    EXPECT_EQ(light.primary, TavrinRGB::fromHex(0x1C1C1E, 1));
    EXPECT_EQ(light.secondary, TavrinRGB::fromHex(0x5E5E66, 1));
    EXPECT_EQ(light.buttonInk, kWhite);
}

// One cover with its expected roles. A zero in secondary, text, fill or inkNear means that the
// value is not checked, so black cannot be expected through these fields. When exactInk is set it
// is compared exactly and inkNear is ignored.
struct ArtworkCase {
    std::string name;
    TavrinAppearance appearance;
    ArtworkColors colors;
    std::uint32_t primary, secondary, text, fill;
    std::optional<TavrinRGB> exactInk;
    std::uint32_t inkNear;
};

TEST(RoleColors, ArtworkRolesKeepTextAndInkLegible) {
    // The red primary shows the lightness limits. 0xC03020 has lightness (192 + 32) / 510, about
    // 0.44. On light it stays as primary while the text drops to 0xB82E1F, lightness 0.42; on dark
    // the primary rises to 0.50 and the text to 0.62.
    const ArtworkCase cases[] = {
        {"red-blue on dark", TavrinAppearance::dark, kRedBlue, 0xDB3724, 0x2B55D4, 0xE36759, 0xEFA59D,
         std::nullopt, 0x3D0F0A},
        {"red-blue on light", TavrinAppearance::light, kRedBlue, 0xC03020, 0x2040A0, 0xB82E1F, 0x9D271A,
         kWhite, 0},
        {"yellow on light",
         TavrinAppearance::light,
         {TavrinRGB::fromHex(0xFFFF00, 1), TavrinRGB::fromHex(0x2040A0, 1)},
         0xFFFF00,
         0x2040A0,
         0x707000,
         0xD1D100,
         kSecondInk,
         0},
        {"pale on light",
         TavrinAppearance::light,
         {TavrinRGB::fromHex(0xF0E0A0, 1), TavrinRGB::fromHex(0x2040A0, 1)},
         0xE0BE39,
         0x2040A0,
         0,
         0,
         std::nullopt,
         0},
        {"pale on dark",
         TavrinAppearance::dark,
         {TavrinRGB::fromHex(0xF0E0A0, 1), TavrinRGB::fromHex(0x2040A0, 1)},
         0xF0E0A0,
         0,
         0,
         0,
         std::nullopt,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto roles =
            RoleColors::player(c.colors, PlayerColorMode::artwork, c.appearance, TavrinTokens::mandarina);
        EXPECT_FALSE(roles.isMono);
        EXPECT_TRUE(isNearHex(roles.primary, c.primary));
        if (c.secondary != 0) {
            EXPECT_TRUE(isNearHex(roles.secondary, c.secondary));
        }
        if (c.text != 0) {
            EXPECT_TRUE(isNearHex(roles.text, c.text));
        }
        if (c.fill != 0) {
            EXPECT_TRUE(isNearHex(roles.buttonFill, c.fill));
        }
        if (c.exactInk) {
            EXPECT_EQ(roles.buttonInk, *c.exactInk);
        } else if (c.inkNear != 0) {
            EXPECT_TRUE(isNearHex(roles.buttonInk, c.inkNear));
        }
        // These two checks run for each row, including those whose hex values are skipped. The ink
        // is measured against the button fill, not against the primary, since the two can differ:
        // yellow on light keeps 0xFFFF00 as primary but fills the button with 0xD1D100.
        EXPECT_GE(roles.buttonInk.contrast(roles.buttonFill), 3.0);
        const auto surface = TavrinTokens::neutrals(c.appearance).surfaceZodiz;
        EXPECT_GE(roles.text.contrast(surface), 4.5);
    }
}

} // namespace
