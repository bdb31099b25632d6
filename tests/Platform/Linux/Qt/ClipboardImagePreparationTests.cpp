/*
 * Runs ClipboardImageStore::prepare() on images built in memory and checks the PNG, hash, pixel
 * size and thumbnail it returns. The cases go from bytes kept untouched, through a rewrite for
 * metadata, format or size, to a refusal, which shows as an empty optional. The fixture hands in
 * the real codec and one fixed budget, and results are decoded again where the pixels themselves
 * matter.
 */
#include "Features/Clipboard/Services/ClipboardImageStore.h"
#include "Platform/Linux/Qt/ImageFixtures.h"
#include "Platform/Sha256.h"

#include <QImageWriter>

namespace {

using Bytes = std::vector<std::uint8_t>;
using tavrin::testing::QtImageCodecTest;

// What the clipboard keeps of a copied image, with the real decoders.
class ClipboardImagePreparation : public QtImageCodecTest {
protected:
    // Counted in bytes of the encoded PNG, not in pixels: the size test below compares it with
    // png.size().
    static constexpr std::int64_t kBudget = 10'485'760;
    std::optional<ClipboardImageStore::Prepared> prepare(const Bytes& data) {
        return ClipboardImageStore::prepare(codec, data, kBudget);
    }
};

TEST_F(ClipboardImagePreparation, KeepsACleanPngByteForByte) {
    const Bytes png = encoded(halves(1000, 800), "PNG");
    ASSERT_FALSE(ClipboardImageStore::hasPersonalMetadata(png));
    const auto prepared = prepare(png);
    ASSERT_TRUE(prepared);
    EXPECT_EQ(prepared->png, png);
    EXPECT_EQ(prepared->hash, platform::Sha256::hexDigest(png));
    EXPECT_EQ(std::make_pair(prepared->pixelWidth, prepared->pixelHeight), std::make_pair(1000, 800));
    // The longest side comes down to 240 and the other follows the ratio: 800 * 240 / 1000 = 192.
    EXPECT_EQ(codec.pixelSize(prepared->thumbnail), (platform::PixelSize{240, 192}));
}

TEST_F(ClipboardImagePreparation, WritesAPngWithMetadataAnewWithoutItsTextChunks) {
    QImage tagged = halves(300, 200);
    tagged.setText(QStringLiteral("Author"), QStringLiteral("Someone"));
    tagged.setText(QStringLiteral("Comment"), QStringLiteral("taken at home"));
    const Bytes png = encoded(tagged, "PNG");
    ASSERT_TRUE(ClipboardImageStore::hasPersonalMetadata(png));
    const auto prepared = prepare(png);
    ASSERT_TRUE(prepared);
    EXPECT_NE(prepared->png, png);
    EXPECT_FALSE(hasChunk(prepared->png, "tEXt") || hasChunk(prepared->png, "zTXt") ||
                 hasChunk(prepared->png, "iTXt"));
    EXPECT_FALSE(ClipboardImageStore::hasPersonalMetadata(prepared->png));
    // After a rewrite the hash must cover the new bytes, not the ones that were copied.
    EXPECT_EQ(prepared->hash, platform::Sha256::hexDigest(prepared->png));
    EXPECT_EQ(std::make_pair(prepared->pixelWidth, prepared->pixelHeight), std::make_pair(300, 200));
}

TEST_F(ClipboardImagePreparation, StoresAJpegUprightAsPng) {
    const auto prepared = prepare(turnedJpeg(halves(400, 200)));
    ASSERT_TRUE(prepared);
    EXPECT_TRUE(ClipboardImageStore::isPNG(prepared->png));
    // The 400 x 200 picture is stored turned, so width and height swap; the thumbnail follows with
    // 200 * 240 / 400 = 120.
    EXPECT_EQ(std::make_pair(prepared->pixelWidth, prepared->pixelHeight), std::make_pair(200, 400));
    EXPECT_EQ(codec.pixelSize(prepared->png), (platform::PixelSize{200, 400}));
    EXPECT_EQ(codec.pixelSize(prepared->thumbnail), (platform::PixelSize{120, 240}));
    const auto stored = codec.decodeOriented(prepared->png, 400);
    ASSERT_TRUE(stored);
    EXPECT_GT(stored->pixel(100, 20)[0], 200) << "the red half is on top";
}

TEST_F(ClipboardImagePreparation, StoresACopiedTiffAsPng) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(QImageWriter(&buffer, "tiff").write(halves(300, 200))) << "the TIFF plugin is installed";
    const auto prepared = prepare(Bytes(bytes.begin(), bytes.end()));
    ASSERT_TRUE(prepared);
    EXPECT_TRUE(ClipboardImageStore::isPNG(prepared->png));
    EXPECT_EQ(std::make_pair(prepared->pixelWidth, prepared->pixelHeight), std::make_pair(300, 200));
    EXPECT_EQ(prepared->hash, platform::Sha256::hexDigest(prepared->png));
    const auto stored = codec.decodeOriented(prepared->png, 300);
    ASSERT_TRUE(stored);
    // Red on the left and blue on the right show that neither the sides nor the colour channels
    // were swapped.
    EXPECT_GT(stored->pixel(20, 100)[0], 200);
    EXPECT_GT(stored->pixel(280, 100)[2], 200);
}

TEST_F(ClipboardImagePreparation, BringsTheLongestSideWithinTheLimit) {
    const Bytes wide = encoded(halves(8193, 100), "PNG");
    const auto prepared = prepare(wide);
    ASSERT_TRUE(prepared);
    // One pixel over the limit: the height scales to 100 * 8192 / 8193 = 99.99 and rounds to 100.
    // At exactly 8192 the bytes stay as they came.
    EXPECT_EQ(std::make_pair(prepared->pixelWidth, prepared->pixelHeight), std::make_pair(8192, 100));
    const Bytes limit = encoded(halves(8192, 100), "PNG");
    const auto kept = prepare(limit);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->png, limit);
}

TEST_F(ClipboardImagePreparation, DownsizesA12MegabytePngOnlyWhenThatCanHelp) {
    const Bytes wide = encoded(noise(3000, 1000), "PNG");
    ASSERT_GT(wide.size(), 11'000'000u);
    const auto prepared = prepare(wide);
    ASSERT_TRUE(prepared);
    // 2560 x 853 is about 73% of the 3,000,000 pixels, enough to bring noise under the budget.
    EXPECT_EQ(prepared->pixelWidth, 2560);
    EXPECT_LE(static_cast<std::int64_t>(prepared->png.size()), kBudget);

    // The same 3,000,000 pixels, but the longest side is already below 2560, so scaling to that
    // width cannot shrink it and prepare() gives nothing.
    const Bytes square = encoded(noise(2000, 1500), "PNG");
    ASSERT_GT(square.size(), 11'000'000u);
    EXPECT_FALSE(prepare(square));
}

TEST_F(ClipboardImagePreparation, RefusesAPixelBomb) {
    const Bytes bomb = pixelBomb(20000);
    // Made after the bomb and before prepare(), so building the input stays outside the measured
    // span.
    const tavrin::testing::PeakMemoryGrowth memory;
    EXPECT_FALSE(prepare(bomb));
    expectNothingDecoded(memory);
}

} // namespace
