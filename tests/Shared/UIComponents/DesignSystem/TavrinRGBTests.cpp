/*
 * Checks the colour type that the themes are built on: conversion to and from HSL and hex text,
 * luminance and contrast, and the ways of combining two colours. Channels are doubles that may lie
 * outside 0 to 1 or be NaN, so many cases fix what each operation does with such input. Results of
 * arithmetic are compared with a small tolerance, while equality, parsing and the ends of a blend
 * must be exact. Strict hex parsing reports failure, whereas the free-text parser falls back to a
 * fixed blue.
 */
#include "Shared/UIComponents/DesignSystem/ArtworkColors.h"
#include "Shared/UIComponents/DesignSystem/HexColor.h"
#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <string_view>

namespace {

constexpr double kTolerance = 1e-12;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

void expectNear(const TavrinRGB& actual, const TavrinRGB& expected) {
    EXPECT_NEAR(actual.red, expected.red, kTolerance);
    EXPECT_NEAR(actual.green, expected.green, kTolerance);
    EXPECT_NEAR(actual.blue, expected.blue, kTolerance);
    EXPECT_EQ(actual.alpha, expected.alpha);
}

// Hue is a fraction of a full turn, not degrees, so green at 120 degrees is 2.0 / 6.
struct HSLCase {
    TavrinRGB color;
    double hue, saturation, lightness;
};

TEST(TavrinRGB, HSLFollowsTheMaximumChannelWithRedThenGreenWinningTies) {
    // For {0.2, 0.4, 0.6} the lightness is (0.6 + 0.2) / 2 = 0.4 and the saturation 0.4 / 0.8 =
    // 0.5. Blue is the maximum, so the hue is (4 + (0.2 - 0.4) / 0.4) / 6 = 3.5 / 6, or 210
    // degrees. For the 1.2 channel the saturation would be 1.1 / 0.7, which is why it needs the
    // cap.
    const HSLCase cases[] = {
        {{0.5, 0.5, 0.5, 1}, 0, 0, 0.5},
        {{1, 0, 0, 1}, 0, 1, 0.5},
        {{0, 1, 0, 1}, 2.0 / 6, 1, 0.5},
        {{0, 0, 1, 1}, 4.0 / 6, 1, 0.5},
        // Red maximum with green below blue: the remainder is negative and wraps.
        {{1, 0, 0.5, 1}, 1 - 0.5 / 6, 1, 0.5},
        // Red and green tie for the maximum: red's formula (yellow, 1/6).
        {{1, 1, 0, 1}, 1.0 / 6, 1, 0.5},
        // Green and blue tie: green's formula (cyan, 3/6).
        {{0, 1, 1, 1}, 3.0 / 6, 1, 0.5},
        // Channels less than 0.0001 apart are grey; a little more is a hue.
        {{0.3, 0.30009, 0.3, 1}, 0, 0, 0.300045},
        {{0.3, 0.3002, 0.3, 1}, 2.0 / 6, 0.0002 / 0.6002, 0.3001},
        {{0.2, 0.4, 0.6, 1}, 210.0 / 360, 0.5, 0.4},
        // Out-of-range channels: the saturation is capped at 1.
        {{1.2, 0.1, 0.1, 1}, 0, 1, 0.65},
    };
    for (const auto& c : cases) {
        const auto hsl = c.color.hsl();
        EXPECT_NEAR(hsl.hue, c.hue, kTolerance) << c.color.red << "," << c.color.green << "," << c.color.blue;
        EXPECT_NEAR(hsl.saturation, c.saturation, kTolerance) << c.color.red << "," << c.color.green;
        EXPECT_NEAR(hsl.lightness, c.lightness, kTolerance) << c.color.red << "," << c.color.green;
    }
}

TEST(TavrinRGB, WithLightnessKeepsHueSaturationAndAlpha) {
    const TavrinRGB orange = TavrinRGB::fromHex(0xE8833A, 0.4);
    const auto before = orange.hsl();
    for (double lightness : {0.1, 0.35, 0.5, 0.8}) {
        const TavrinRGB changed = orange.withLightness(lightness);
        const auto after = changed.hsl();
        EXPECT_NEAR(after.hue, before.hue, 1e-9) << lightness;
        EXPECT_NEAR(after.saturation, before.saturation, 1e-9) << lightness;
        EXPECT_NEAR(after.lightness, lightness, 1e-9);
        EXPECT_EQ(changed.alpha, 0.4);
    }
    // Setting a colour's own lightness must change nothing, so repeated adjustments do not drift.
    expectNear(orange.withLightness(before.lightness), orange);

    // Every hue sector rebuilds the colour it came from.
    for (const TavrinRGB c :
         {TavrinRGB(0.9, 0.3, 0.1, 1), TavrinRGB(0.6, 0.9, 0.1, 1), TavrinRGB(0.1, 0.9, 0.4, 1),
          TavrinRGB(0.1, 0.5, 0.9, 1), TavrinRGB(0.5, 0.1, 0.9, 1), TavrinRGB(0.9, 0.1, 0.5, 1)}) {
        const auto hsl = c.hsl();
        expectNear(TavrinRGB::fromHSL(hsl.hue, hsl.saturation, hsl.lightness, 1), c);
    }
}

TEST(TavrinRGB, WithLightnessClampsAndLeavesGreyGrey) {
    const TavrinRGB orange = TavrinRGB::fromHex(0xE8833A, 0.7);
    // Lightness 1 and 0 are white and black for any hue, so values beyond them end there, with the
    // alpha kept.
    expectNear(orange.withLightness(1.4), {1, 1, 1, 0.7});
    expectNear(orange.withLightness(-1), {0, 0, 0, 0.7});
    expectNear(TavrinRGB(0.5, 0.5, 0.5, 1).withLightness(0.2), {0.2, 0.2, 0.2, 1});
    // Clamping does not remove a NaN. It stays visible in the channels instead of turning into
    // some valid colour.
    EXPECT_TRUE(std::isnan(orange.withLightness(nan).red));
}

TEST(TavrinRGB, HexNumberIgnoresTheTopByte) {
    // The 0xAA byte is neither read as alpha nor mixed into red; alpha comes from the second
    // argument alone.
    EXPECT_EQ(TavrinRGB::fromHex(0xAAE8833A, 0.5), TavrinRGB(232.0 / 255, 131.0 / 255, 58.0 / 255, 0.5));
}

TEST(TavrinRGB, HexTextIsSixDigitsAfterAnOptionalNumberSign) {
    const TavrinRGB expected(232.0 / 255, 131.0 / 255, 58.0 / 255, 1);
    // Letter case is free, and blanks, tabs and line breaks around the text are trimmed.
    for (const char* text : {"#E8833A", "e8833a", "E8833A", "#e8833A", "  #e8833a \t", "\n#E8833A\n"}) {
        EXPECT_EQ(TavrinRGB::fromHexString(text), expected) << text;
    }
    // What a hand-edited or damaged settings file may hold.
    const std::string longText(10 * 1024, 'A');
    // The explicit length keeps the bytes after the NUL. The part before it is a valid colour on
    // its own, so a parser that stops at the NUL would wrongly accept the text.
    const std::string embeddedNul("#E8833A\0FF", 10);
    // Several entries are aimed at lenient number parsing: "+E8833" has six characters and
    // "0xE8833A" a prefix, and a general integer parser may accept both. Three and eight digits
    // are refused here, although colorFromHexString takes them.
    for (const std::string_view text :
         {std::string_view("#GG0000"), std::string_view("#12345"), std::string_view(""),
          std::string_view("#"), std::string_view("   "), std::string_view("##E8833A"),
          std::string_view("#FFF"), std::string_view("E8833A80"), std::string_view("#E8833A;"),
          std::string_view("\u00AB#E8833A\u00BB"), std::string_view("0xE8833A"), std::string_view("#E8 33A"),
          std::string_view("#E8833A\u00E9"), std::string_view("\u00E9E8833A"), std::string_view("+E8833"),
          std::string_view("\xFF\xFE"), std::string_view(longText), std::string_view(embeddedNul)}) {
        // The message is cut to 16 characters so that the 10 KB text does not flood the log.
        EXPECT_EQ(TavrinRGB::fromHexString(text), std::nullopt) << text.substr(0, 16);
    }
}

TEST(TavrinRGB, HexStringClampsChannelsAndOmitsAlpha) {
    // A finite channel is clamped, so 1.2 gives FF and -0.1 gives 00, while NaN gives 00.
    EXPECT_EQ(TavrinRGB(1.2, -0.1, nan, 0.3).hexString(), "#FF0000");
    // 0.5 * 255 = 127.5 rounds up to 128, which is 0x80.
    EXPECT_EQ(TavrinRGB(0.5, 0, 1, 1).hexString(), "#8000FF");
    // Infinity becomes 00 and not FF: it is treated as a broken value, not as a very bright one.
    EXPECT_EQ(TavrinRGB(std::numeric_limits<double>::infinity(), 0, 0, 1).hexString(), "#000000");
    const auto parsed = TavrinRGB::fromHexString("#e8833a");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->hexString(), "#E8833A");
}

TEST(TavrinRGB, EqualityIsExactOnAllFourFields) {
    const TavrinRGB a(0.1, 0.2, 0.3, 1);
    EXPECT_EQ(a, TavrinRGB(0.1, 0.2, 0.3, 1));
    EXPECT_NE(a, TavrinRGB(0.1, 0.2, 0.3, 0.99));
    // The next double after 0.3 already counts as a different colour; equality has no tolerance.
    EXPECT_NE(a, TavrinRGB(0.1, 0.2, std::nextafter(0.3, 1.0), 1));
    // The extra parentheses keep the preprocessor from splitting the braced lists at their commas.
    EXPECT_NE((ArtworkColors{a, a}), (ArtworkColors{a, a.withLightness(0.1)}));
}

TEST(TavrinRGB, LuminanceAndContrastFollowWCAG) {
    const TavrinRGB white(1, 1, 1, 1);
    const TavrinRGB black(0, 0, 0, 1);
    EXPECT_EQ(white.luminance(), 1);
    EXPECT_EQ(black.luminance(), 0);
    // The ratio is (1 + 0.05) / (0 + 0.05) = 21, and the order of the two colours does not matter.
    EXPECT_EQ(white.contrast(black), 21);
    EXPECT_EQ(black.contrast(white), 21);
    const TavrinRGB orange = TavrinRGB::fromHex(0xE8833A, 0.2);
    EXPECT_EQ(orange.contrast(orange.withAlpha(1)), 1);
    // Below the 0.03928 knee a channel is linear, above it a power curve.
    EXPECT_NEAR(TavrinRGB(0.03, 0.03, 0.03, 1).luminance(), 0.03 / 12.92, 1e-15);
    // The power curve gives ((0.5 + 0.055) / 1.055) ^ 2.4, about 0.214, so a half-bright grey has
    // only a fifth of white's luminance.
    EXPECT_NEAR(TavrinRGB(0.5, 0.5, 0.5, 1).luminance(), 0.21404114, 1e-8);
    // Alpha plays no part: the default accent on white, about 2.71.
    EXPECT_NEAR(orange.contrast(white), 2.71, 0.01);
    EXPECT_NEAR(TavrinRGB(0, 0, 1, 0).luminance(), 0.0722, 1e-15);
}

TEST(TavrinRGB, MixingClampsTheAmountAndKeepsOwnAlpha) {
    const TavrinRGB colour(0.2, 0.4, 0.8, 0.6);
    const TavrinRGB black(0, 0, 0, 1);
    const TavrinRGB white(1, 1, 1, 0.1);
    expectNear(colour.mixed(black, 1.5), {0, 0, 0, 0.6});
    expectNear(colour.mixed(black, -1), colour);
    // Each channel moves 55 percent of the way to white: 0.2 + 0.8 * 0.55 = 0.64. White's own
    // alpha of 0.1 plays no part.
    expectNear(colour.mixed(white, 0.55), {0.64, 0.73, 0.91, 0.6});
    expectNear(colour.mixed(black, 0.25), {0.15, 0.3, 0.6, 0.6});
}

TEST(TavrinRGB, BlendingMovesAlphaTooAndLandsExactlyOnTheEnds) {
    const TavrinRGB from(0.1, 0.2, 0.3, 0.25);
    const TavrinRGB to(0.7, 0.6, 0.5, 0.75);
    expectNear(from.blended(to, 0.5), {0.4, 0.4, 0.4, 0.5});
    // Adding the full difference to the start can miss the target by a rounding error, so an
    // amount of 1 or more must return the target itself.
    EXPECT_EQ(from.blended(to, 1), to);
    EXPECT_EQ(from.blended(to, 2), to);
    EXPECT_EQ(from.blended(to, 0), from);
    EXPECT_EQ(from.blended(to, -1), from);
    // A broken animation value shows the starting colour, not a blank one.
    EXPECT_EQ(from.blended(to, std::numeric_limits<double>::quiet_NaN()), from);
    // Infinity is grouped with NaN as broken input, unlike the finite 2 above, which lands on the
    // target.
    EXPECT_EQ(from.blended(to, std::numeric_limits<double>::infinity()), from);
}

TEST(TavrinRGB, CompositingIsSourceOverAndOpaque) {
    const TavrinRGB ground(0.1, 0.5, 0.9, 0.3);
    // The result is source * alpha + ground * (1 - alpha). The ground's own alpha of 0.3 is
    // ignored and the result is opaque, so contrast can be measured on it directly.
    expectNear(TavrinRGB(0.7, 0.2, 0.4, 0).composited(ground), {0.1, 0.5, 0.9, 1});
    expectNear(TavrinRGB(0.7, 0.2, 0.4, 1).composited(ground), {0.7, 0.2, 0.4, 1});
    expectNear(TavrinRGB(1, 1, 1, 0.25).composited({0, 0, 0, 1}), {0.25, 0.25, 0.25, 1});
}

TEST(TavrinRGB, FreeHexTextTakesThreeSixOrEightDigitsAndFallsBackToBlue) {
    const TavrinRGB blue(0, 122.0 / 255, 1, 1);
    struct Case {
        const char* text;
        TavrinRGB expected;
    };
    // Short text doubles each digit, so f80 reads as FF8800 and the green is 0x88 = 136. In eight
    // digits the leading 80 is the alpha, 128 / 255. Seventeen hex digits exceed 64 bits and must
    // give the fallback, not an overflowed number.
    const Case cases[] = {
        {"#FFF", {1, 1, 1, 1}},
        {"  #f80 \n", {1, 136.0 / 255, 0, 1}},
        {"E8833A", TavrinRGB::fromHex(0xE8833A, 1)},
        // Eight digits carry the alpha first.
        {"80FF0000", {1, 0, 0, 128.0 / 255}},
        {"#12345", blue},
        {"#GG0000", blue},
        {"", blue},
        {"#E8 33A", blue},
        {"12345678901234567", blue},
    };
    for (const auto& c : cases) {
        expectNear(colorFromHexString(c.text), c.expected);
    }
}

} // namespace
