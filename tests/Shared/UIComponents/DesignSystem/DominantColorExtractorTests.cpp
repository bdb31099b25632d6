/*
 * Checks how two colours are picked from a small image, and how the result travels back to the
 * caller. The analysis tests paint a 32 × 32 sample in memory and call the static analyze()
 * directly: the most vivid usable pixel becomes the primary, and a different hue, or else a darker
 * primary, the secondary. The delivery tests use a fake codec, background queue and run loop that
 * are advanced by hand. Decoding happens only when the background is run, and the completion only
 * when the loop is run after it.
 */
#include "Shared/UIComponents/DesignSystem/DominantColorExtractor.h"

#include "Platform/Testing/FakeBackground.h"
#include "Platform/Testing/ManualRunLoop.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

constexpr int kSize = DominantColorExtractor::kSampleSize;

// Alpha defaults to 255, so a pixel written with three values is opaque.
struct Pixel {
    std::uint8_t r, g, b, a = 255;
};

// A 32 × 32 sample whose pixel at (x, y) is `paint(x, y)`.
platform::RGBAImage sample(const std::function<Pixel(int x, int y)>& paint) {
    platform::RGBAImage image{kSize, kSize, std::vector<std::uint8_t>(kSize * kSize * 4)};
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const Pixel p = paint(x, y);
            // Rows follow one another without padding, four bytes per pixel: (1, 2) starts at (2 ×
            // 32 + 1) × 4 = 260.
            auto* out = image.pixels.data() + (y * kSize + x) * 4;
            out[0] = p.r;
            out[1] = p.g;
            out[2] = p.b;
            out[3] = p.a;
        }
    }
    return image;
}

platform::RGBAImage filled(Pixel p) {
    return sample([p](int, int) { return p; });
}

// The pixel's alpha is dropped, since extracted colours are expected to be fully opaque.
TavrinRGB rgb(Pixel p) {
    return {p.r / 255.0, p.g / 255.0, p.b / 255.0, 1.0};
}

std::optional<ArtworkColors> analyze(const platform::RGBAImage& image) {
    return DominantColorExtractor::analyze(image);
}

TEST(DominantColorExtractor, ImagesWithoutAnOpaquePixelGiveNone) {
    EXPECT_EQ(analyze(filled({200, 30, 30, 0})), std::nullopt);
    // 127/255 is just under half opaque.
    EXPECT_EQ(analyze(filled({200, 30, 30, 127})), std::nullopt);
    // An image with no size and no bytes is accepted and gives none.
    EXPECT_EQ(analyze(platform::RGBAImage{}), std::nullopt);
    // A buffer shorter than its stated size is never read past its end.
    EXPECT_EQ(analyze(platform::RGBAImage{kSize, kSize, std::vector<std::uint8_t>(16, 255)}), std::nullopt);
}

TEST(DominantColorExtractor, GreyImageGivesTheAverageOfItsOpaquePixelsTwice) {
    // Left half grey, right half a vivid red that is too transparent to count.
    const auto image = sample([](int x, int y) {
        if (x >= kSize / 2) {
            return Pixel{255, 0, 0, 127};
        }
        // Alpha 128 is just enough to count, and such a pixel then weighs as much as an opaque
        // one: the red average is (100 + 140) / 2 = 120.
        return y % 2 == 0 ? Pixel{100, 100, 100} : Pixel{140, 150, 130, 128};
    });
    const auto colors = analyze(image);
    ASSERT_TRUE(colors.has_value());
    const TavrinRGB expected(120.0 / 255, 125.0 / 255, 115.0 / 255, 1.0);
    EXPECT_NEAR(colors->primary.red, expected.red, 1e-12);
    EXPECT_NEAR(colors->primary.green, expected.green, 1e-12);
    EXPECT_NEAR(colors->primary.blue, expected.blue, 1e-12);
    EXPECT_EQ(colors->primary.alpha, 1.0);
    // With no colourful pixel to choose, both colours are the average, and the secondary is not
    // darkened.
    EXPECT_EQ(colors->secondary, colors->primary);
}

TEST(DominantColorExtractor, EqualScoresGoToTheFirstPixelVisited) {
    const Pixel red{255, 0, 0};
    const Pixel blue{0, 0, 255};
    // Pure red and pure blue score the same, so only the visiting order decides. Here every row
    // starts with red.
    const auto leftRed = analyze(sample([&](int x, int) { return x < kSize / 2 ? red : blue; }));
    ASSERT_TRUE(leftRed.has_value());
    EXPECT_EQ(leftRed->primary, rgb(red));
    EXPECT_EQ(leftRed->secondary, rgb(blue));

    // Rows are visited top to bottom: blue on top wins even though red starts every row below.
    const auto topBlue = analyze(sample([&](int, int y) { return y < 1 ? blue : red; }));
    ASSERT_TRUE(topBlue.has_value());
    EXPECT_EQ(topBlue->primary, rgb(blue));
    EXPECT_EQ(topBlue->secondary, rgb(red));
}

TEST(DominantColorExtractor, TheMostVividMidToneWinsAndAnotherHueFamilyIsSecond) {
    // A dull orange everywhere, one vivid green pixel, a few vivid blue ones.
    const Pixel dullOrange{160, 120, 90};
    const Pixel green{40, 200, 60};
    const Pixel blue{40, 60, 210};
    // Four blue pixels and one green one beat 1019 dull ones. Blue spans 210 − 40 = 170 between
    // its channels, green 160 and the orange only 70, which gives the order blue, then green.
    const auto colors = analyze(sample([&](int x, int y) {
        if (x == 20 && y == 20) {
            return green;
        }
        if (y == 30 && x < 4) {
            return blue;
        }
        return dullOrange;
    }));
    ASSERT_TRUE(colors.has_value());
    EXPECT_EQ(colors->primary, rgb(blue));
    EXPECT_EQ(colors->secondary, rgb(green));
}

TEST(DominantColorExtractor, OneHueFamilyDarkensThePrimaryForTheSecondary) {
    struct Case {
        Pixel pixel;
        double secondaryLightness;
    };
    const Pixel orange{232, 131, 58};
    // HSL lightness is the mean of the largest and smallest channel: 145 / 255 ≈ 0.569, so the
    // secondary is expected near 0.389.
    const double orangeLightness = (232.0 + 58.0) / 2 / 255;
    // (120, 20, 20) has lightness 0.275: lowering by 0.18 would pass the 0.2 floor.
    for (const Case c : {Case{orange, orangeLightness - 0.18}, Case{{120, 20, 20}, 0.2}}) {
        const auto colors = analyze(filled(c.pixel));
        ASSERT_TRUE(colors.has_value());
        EXPECT_EQ(colors->primary, rgb(c.pixel));
        const auto primary = colors->primary.hsl();
        const auto secondary = colors->secondary.hsl();
        // Only the lightness changes; hue and saturation carry over from the primary.
        EXPECT_NEAR(secondary.hue, primary.hue, 1e-9);
        EXPECT_NEAR(secondary.saturation, primary.saturation, 1e-9);
        EXPECT_NEAR(secondary.lightness, c.secondaryLightness, 1e-9);
        EXPECT_EQ(colors->secondary.alpha, 1.0);
    }
}

TEST(DominantColorExtractor, HuesUnderTwentyFiveDegreesApartAreOneFamily) {
    // Pure red (hue 0) beside a more vivid orange-red 20° away, then beside one 30° away.
    const Pixel red{255, 0, 0};
    const Pixel nearRed{255, 85, 0};
    const Pixel farRed{255, 128, 0};
    // hsl() gives the hue as a fraction of a full turn, so degrees are divided by 360. These two
    // checks confirm that the chosen pixels really lie on either side of the 25° limit.
    ASSERT_NEAR(rgb(nearRed).hsl().hue, 20.0 / 360, 1e-9);
    ASSERT_GT(rgb(farRed).hsl().hue, 25.0 / 360);

    // Red opens every row and would win a tie, so the orange-red primary shows that it truly
    // scores higher.
    const auto oneFamily = analyze(sample([&](int x, int) { return x == 0 ? red : nearRed; }));
    ASSERT_TRUE(oneFamily.has_value());
    EXPECT_EQ(oneFamily->primary, rgb(nearRed));
    EXPECT_NE(oneFamily->secondary, rgb(red));
    // The orange-red has lightness 0.5, so its darkened form lands on 0.32.
    EXPECT_NEAR(oneFamily->secondary.hsl().lightness, 0.5 - 0.18, 1e-9);

    const auto twoFamilies = analyze(sample([&](int x, int) { return x == 0 ? red : farRed; }));
    ASSERT_TRUE(twoFamilies.has_value());
    EXPECT_EQ(twoFamilies->primary, rgb(farRed));
    EXPECT_EQ(twoFamilies->secondary, rgb(red));
}

TEST(DominantColorExtractor, HueDistanceWrapsAroundRed) {
    // A rose red at hue 350° (the primary) is 10° from pure red across the wrap: one family.
    const Pixel red{255, 0, 0};
    const Pixel roseRed{255, 0, 43};
    // The hue is about 0.972. Subtracted plainly from red's 0 that looks like 350°, but the short
    // way round is about 10°, under the 25° limit.
    ASSERT_GT(rgb(roseRed).hsl().hue, 0.97);
    const auto colors = analyze(sample([&](int x, int) { return x == 0 ? red : roseRed; }));
    ASSERT_TRUE(colors.has_value());
    EXPECT_EQ(colors->primary, rgb(roseRed));
    EXPECT_NE(colors->secondary, rgb(red));
    EXPECT_NEAR(colors->secondary.hsl().hue, colors->primary.hsl().hue, 1e-9);
}

TEST(DominantColorExtractor, NearWhiteAndNearBlackPixelsAreNeverCandidates) {
    // Pale yellow: chroma 0.22 but mean 0.93, so out of the window despite a
    // score (0.13) above that of the dark plum (0.09).
    const Pixel paleYellow{255, 255, 200};
    const Pixel darkPlum{50, 10, 40};
    // The single plum pixel is the last one visited, so neither its position nor its number helps
    // it win.
    const auto colors =
        analyze(sample([&](int x, int y) { return x == 31 && y == 31 ? darkPlum : paleYellow; }));
    ASSERT_TRUE(colors.has_value());
    EXPECT_EQ(colors->primary, rgb(darkPlum));

    // A saturated pixel darker than the window: only the average remains.
    const auto dark = analyze(filled({60, 0, 0}));
    ASSERT_TRUE(dark.has_value());
    EXPECT_NEAR(dark->primary.red, 60.0 / 255, 1e-12);
    EXPECT_EQ(dark->primary.green, 0.0);
    EXPECT_EQ(dark->secondary, dark->primary);
}

// Decoding under the test's control: hands out `image` for any bytes but the
// empty ones, and records the size asked for.
class FakeImageCodec final : public platform::ImageCodec {
public:
    // Left unset, it makes every decode fail.
    std::optional<platform::RGBAImage> image;
    // The recording fields are mutable because decodeScaled() is const in the interface.
    mutable int requestedWidth = 0;
    mutable int requestedHeight = 0;
    mutable std::vector<std::uint8_t> lastBytes;

    std::optional<platform::RGBAImage> decodeScaled(std::span<const std::uint8_t> bytes, int width,
                                                    int height) const override {
        // Recorded before the check for empty bytes, so failed requests leave their trace as well.
        requestedWidth = width;
        requestedHeight = height;
        lastBytes.assign(bytes.begin(), bytes.end());
        if (bytes.empty()) {
            return std::nullopt;
        }
        return image;
    }
    // Always answers none, so an extractor that decoded through this call would fail the tests
    // that expect colours.
    std::optional<platform::RGBAImage> decodeFilled(std::span<const std::uint8_t>, int, int) const override {
        return std::nullopt;
    }
};

// The extractor is built from the three fakes, so it has to be declared after them: members are
// constructed in order and destroyed in reverse.
struct DominantColorExtractorDelivery : ::testing::Test {
    FakeImageCodec codec;
    platform::testing::FakeBackground background;
    platform::testing::ManualRunLoop loop;
    DominantColorExtractor extractor{codec, background, loop};

    int calls = 0;
    std::optional<ArtworkColors> result;

    // Makes a completion that stores the latest result and counts deliveries, so a missing or
    // repeated call shows up. It captures the fixture and must run within the test.
    DominantColorExtractor::Completion record() {
        return [this](std::optional<ArtworkColors> colors) {
            ++calls;
            result = colors;
        };
    }
};

TEST_F(DominantColorExtractorDelivery, DecodesAtSampleSizeInTheBackgroundAndDeliversOnTheMainLoop) {
    codec.image = filled({232, 131, 58});
    extractor.extractArtworkColors({1, 2, 3}, record());

    EXPECT_EQ(calls, 0);
    EXPECT_EQ(codec.requestedWidth, 0) << "nothing is decoded on the calling thread";
    // The request is one queued job; the codec has not been touched yet.
    ASSERT_EQ(background.pending(), 1u);

    // Runs the decode, but the completion must still wait for the loop.
    background.runAll();
    EXPECT_EQ(codec.requestedWidth, 32);
    EXPECT_EQ(codec.requestedHeight, 32);
    EXPECT_EQ(codec.lastBytes, (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(calls, 0) << "the result waits for the main loop";

    loop.runPending();
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->primary, rgb({232, 131, 58}));
}

TEST_F(DominantColorExtractorDelivery, UndecodableOrTransparentImagesDeliverNone) {
    // Empty bytes make the codec fail; the completion is still called once, with none.
    extractor.extractArtworkColors({}, record());
    background.runAll();
    loop.runPending();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(result, std::nullopt);

    // This image decodes, but none of its pixels is opaque.
    codec.image = filled({232, 131, 58, 0});
    // Filled in beforehand, so the none checked below must come from the second delivery and not
    // be left over from the first.
    result = ArtworkColors{};
    extractor.extractArtworkColors({9}, record());
    background.runAll();
    loop.runPending();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(result, std::nullopt);
}

TEST_F(DominantColorExtractorDelivery, OverlappingCallsEachGetTheirOwnResult) {
    std::vector<std::optional<ArtworkColors>> results;
    codec.image = filled({255, 0, 0});
    // Both requests are queued before either runs, and results arrive in the order of the calls.
    // The failing one must not disturb or replace the other.
    extractor.extractArtworkColors({1}, [&](auto colors) { results.push_back(colors); });
    extractor.extractArtworkColors({}, [&](auto colors) { results.push_back(colors); });
    background.runAll();
    loop.runPending();
    // Stops the test here if a delivery is missing, before the elements are indexed.
    ASSERT_EQ(results.size(), 2u);
    ASSERT_TRUE(results[0].has_value());
    EXPECT_EQ(results[0]->primary, rgb({255, 0, 0}));
    EXPECT_EQ(results[1], std::nullopt);
}

} // namespace
