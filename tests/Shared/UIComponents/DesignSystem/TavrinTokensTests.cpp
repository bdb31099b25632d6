#include "Shared/UIComponents/DesignSystem/TavrinTokens.h"

#include "ColorAssertions.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using tavrin::testing::isNearHex;

TEST(TavrinAppearance, RawValuesAreExactCaseNames) {
    EXPECT_EQ(TavrinAppearances::fromRaw("liquid"), TavrinAppearance::liquid);
    EXPECT_EQ(TavrinAppearances::fromRaw("light"), TavrinAppearance::light);
    EXPECT_EQ(TavrinAppearances::fromRaw("Dark"), std::nullopt);
    EXPECT_EQ(TavrinAppearances::fromRaw(""), std::nullopt);
    for (const auto appearance : TavrinAppearances::allCases) {
        EXPECT_EQ(TavrinAppearances::fromRaw(rawValue(appearance)), appearance);
    }
}

TEST(TavrinTokens, LiquidSurfaceIsItsTintOverWhite) {
    const auto liquid = TavrinTokens::neutrals(TavrinAppearance::liquid);
    EXPECT_EQ(liquid.surfaceZodiz, liquid.window);
    EXPECT_NEAR(liquid.surfaceZodiz.red, 11.0 / 255 * 0.8 + 0.2, 1e-12);
    EXPECT_NEAR(liquid.surfaceZodiz.green, 11.0 / 255 * 0.8 + 0.2, 1e-12);
    EXPECT_NEAR(liquid.surfaceZodiz.blue, 16.0 / 255 * 0.8 + 0.2, 1e-12);
    EXPECT_EQ(liquid.surfaceZodiz.alpha, 1);
    EXPECT_EQ(liquid.card, TavrinRGB::fromHex(0xFFFFFF, 0.06));
}

TEST(TavrinTokens, TablesDifferPerAppearance) {
    const auto dark = TavrinTokens::neutrals(TavrinAppearance::dark);
    const auto light = TavrinTokens::neutrals(TavrinAppearance::light);
    EXPECT_EQ(dark.surfaceZodiz, TavrinRGB::fromHex(0x000000, 1));
    EXPECT_EQ(dark.textTertiary, TavrinRGB::fromHex(0x85858C, 1));
    EXPECT_EQ(light.control, TavrinRGB::fromHex(0x000000, 0.045));
    EXPECT_EQ(light.textSecondary, TavrinRGB::fromHex(0x5E5E66, 1));

    const double softAlpha[] = {0.16, 0.13, 0.18};
    for (std::size_t i = 0; i < TavrinAppearances::allCases.size(); ++i) {
        const auto brand = TavrinTokens::brand(TavrinAppearances::allCases[i]);
        EXPECT_EQ(brand.accentSoftAlpha, softAlpha[i]);
        EXPECT_EQ(brand.accent, TavrinTokens::mandarina);
        EXPECT_EQ(brand.accentEnd, TavrinTokens::brasa);
        EXPECT_EQ(brand.onAccent, TavrinRGB::fromHex(0x1A1308, 1));
    }
    EXPECT_EQ(TavrinTokens::brand(TavrinAppearance::light).dangerText, TavrinRGB::fromHex(0xC0352D, 1));
    EXPECT_EQ(TavrinTokens::brand(TavrinAppearance::liquid).accentText, TavrinRGB::fromHex(0xF5AE78, 1));
}

TEST(TavrinTokens, PaletteAndRetiredAccents) {
    const auto& palette = TavrinTokens::accentPalette();
    ASSERT_EQ(palette.size(), 12U);
    EXPECT_EQ(palette.front().color, TavrinTokens::mandarina);
    EXPECT_EQ(palette.front().hex(), "#E8833A");
    EXPECT_EQ(palette[7].key, "color.cobaltBlue");
    EXPECT_EQ(palette[7].hex(), "#007AFF");

    // Every replacement is itself a palette colour, so a migrated accent is selectable.
    for (const auto& [retired, replacement] : TavrinTokens::retunedAccents()) {
        const bool offered = std::any_of(palette.begin(), palette.end(),
                                         [&](const auto& option) { return option.hex() == replacement; });
        EXPECT_TRUE(offered) << retired << " -> " << replacement;
    }
    EXPECT_EQ(TavrinTokens::retunedAccents().at("#FF6B00"), "#FFA000");
    EXPECT_EQ(TavrinTokens::retunedAccents().count("#E8833A"), 0U);
}

} // namespace
