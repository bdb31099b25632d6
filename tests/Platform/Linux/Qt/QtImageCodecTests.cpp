#include "Features/Clipboard/Services/ClipboardImageStore.h"
#include "Platform/Linux/Qt/QtImageCodec.h"
#include "Platform/Sha256.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <chrono>
#include <gtest/gtest.h>
#include <random>

namespace {

using Bytes = std::vector<std::uint8_t>;

class QtImageCodecTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (QCoreApplication::instance() == nullptr) {
            static int argc = 1;
            static char name[] = "tavrin_platform_qt_tests";
            static char* argv[] = {name, nullptr};
            new QGuiApplication(argc, argv);
        }
    }

    static Bytes encoded(const QImage& image, const char* format) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return {bytes.begin(), bytes.end()};
    }
    // Left half red, right half blue: which way up it came out is visible.
    static QImage halves(int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        QPainter p(&image);
        p.fillRect(0, 0, width / 2, height, QColor(255, 0, 0));
        p.fillRect(width / 2, 0, width - width / 2, height, QColor(0, 0, 255));
        return image;
    }
    // A JPEG whose EXIF block asks for a quarter turn clockwise (orientation 6).
    static Bytes turnedJpeg(const QImage& image) {
        Bytes jpeg = encoded(image, "JPEG");
        const Bytes app1 = {0xFF, 0xE1, 0x00, 0x22, 'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42, 0, 0, 0, 8,
                            0,    1,    0x01, 0x12, 0,   3,   0,   0,   0, 1, 0,   6,   0, 0,  0, 0, 0, 0};
        jpeg.insert(jpeg.begin() + 2, app1.begin(), app1.end());
        return jpeg;
    }
    static bool hasChunk(const Bytes& png, std::string_view type) {
        for (std::size_t at = 8; at + 8 <= png.size();) {
            const std::size_t length = (std::size_t{png[at]} << 24) | (std::size_t{png[at + 1]} << 16) |
                                       (std::size_t{png[at + 2]} << 8) | png[at + 3];
            if (std::string_view(reinterpret_cast<const char*>(png.data() + at + 4), 4) == type) {
                return true;
            }
            at += 12 + length;
        }
        return false;
    }

    static void put32(Bytes& out, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<std::uint8_t>(v >> (24 - 8 * i)));
        }
    }
    static std::uint32_t crc32(const Bytes& bytes) {
        std::uint32_t crc = 0xffffffffu;
        for (const auto byte : bytes) {
            crc ^= byte;
            for (int bit = 0; bit < 8; ++bit) {
                crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
            }
        }
        return ~crc;
    }

    // 20,000 × 20,000 pixels in some 50 KB: a valid PNG whose rows are all zero.
    static Bytes pixelBomb(int side) {
        const QByteArray rows(static_cast<qsizetype>(side) * (1 + side / 8), '\0');
        const QByteArray zlib = qCompress(rows, 9).mid(4);
        Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        auto chunk = [&](std::string_view type, const Bytes& body) {
            Bytes typed(type.begin(), type.end());
            typed.insert(typed.end(), body.begin(), body.end());
            put32(png, static_cast<std::uint32_t>(body.size()));
            png.insert(png.end(), typed.begin(), typed.end());
            put32(png, crc32(typed));
        };
        Bytes header;
        put32(header, static_cast<std::uint32_t>(side));
        put32(header, static_cast<std::uint32_t>(side));
        header.insert(header.end(), {1, 0, 0, 0, 0});
        chunk("IHDR", header);
        chunk("IDAT", Bytes(zlib.begin(), zlib.end()));
        chunk("IEND", {});
        return png;
    }
    // Random pixels, alpha too: a PNG of them barely compresses (4 bytes a pixel).
    static QImage noise(int width, int height) {
        QImage image(width, height, QImage::Format_ARGB32);
        std::mt19937 random(7);
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                row[x] = static_cast<QRgb>(random());
            }
        }
        return image;
    }

    platform::QtImageCodec codec;
};

TEST_F(QtImageCodecTest, ReadsTheStoredSizeWithoutTurning) {
    EXPECT_EQ(codec.pixelSize(encoded(halves(40, 20), "PNG")), (platform::PixelSize{40, 20}));
    EXPECT_EQ(codec.pixelSize(turnedJpeg(halves(40, 20))), (platform::PixelSize{40, 20}));
    EXPECT_FALSE(codec.pixelSize(Bytes{'n', 'o'}));
}

TEST_F(QtImageCodecTest, DecodesUprightAndScalesDownButNeverUp) {
    const auto upright = codec.decodeOriented(turnedJpeg(halves(40, 20)), 100);
    ASSERT_TRUE(upright);
    EXPECT_EQ(std::make_pair(upright->width, upright->height), std::make_pair(20, 40));
    // Turned clockwise, the left (red) half is now on top.
    EXPECT_GT(upright->pixel(10, 5)[0], 200);
    EXPECT_GT(upright->pixel(10, 35)[2], 200);

    const auto smaller = codec.decodeOriented(encoded(halves(400, 100), "PNG"), 240);
    ASSERT_TRUE(smaller);
    EXPECT_EQ(std::make_pair(smaller->width, smaller->height), std::make_pair(240, 60));
    EXPECT_EQ(smaller->pixels.size(), 240u * 60u * 4u);
}

TEST_F(QtImageCodecTest, RefusesAPixelBombBeforeDecoding) {
    const int side = 20000;
    const Bytes png = pixelBomb(side);
    ASSERT_LT(png.size(), 200'000u);
    ASSERT_EQ(codec.pixelSize(png), (platform::PixelSize{side, side}));

    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(codec.decodeOriented(png, 240));
    EXPECT_FALSE(codec.decodeScaled(png, 32, 32));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_GE(QImageReader::allocationLimit(), 1024)
        << "what the pixel limit lets through is not cut by Qt's";
}

TEST_F(QtImageCodecTest, WritesAFreshPngWithoutTheTextOfWhatWasRead) {
    QImage tagged = halves(8, 8);
    tagged.setText(QStringLiteral("Author"), QStringLiteral("Someone"));
    const Bytes source = encoded(tagged, "PNG");
    ASSERT_TRUE(hasChunk(source, "tEXt"));
    const auto decoded = codec.decodeOriented(source, 100);
    ASSERT_TRUE(decoded);
    const auto png = codec.encodePNG(*decoded);
    ASSERT_TRUE(png);
    EXPECT_FALSE(hasChunk(*png, "tEXt"));
    EXPECT_FALSE(hasChunk(*png, "zTXt"));
    EXPECT_FALSE(hasChunk(*png, "iTXt"));
    EXPECT_EQ((*png)[25], 2) << "an opaque image is written without alpha";
    const auto again = codec.decodeOriented(*png, 100);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->pixels, decoded->pixels);

    platform::RGBAImage clear{2, 1, {10, 20, 30, 0, 40, 50, 60, 128}};
    const auto withAlpha = codec.encodePNG(clear);
    ASSERT_TRUE(withAlpha);
    EXPECT_EQ((*withAlpha)[25], 6);
    EXPECT_FALSE(codec.encodePNG(platform::RGBAImage{2, 2, {1, 2, 3}}));
}

// What the clipboard keeps of a copied image, with the real decoders.
class ClipboardImagePreparation : public QtImageCodecTest {
protected:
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
    EXPECT_EQ(prepared->hash, platform::Sha256::hexDigest(prepared->png));
    EXPECT_EQ(std::make_pair(prepared->pixelWidth, prepared->pixelHeight), std::make_pair(300, 200));
}

TEST_F(ClipboardImagePreparation, StoresAJpegUprightAsPng) {
    const auto prepared = prepare(turnedJpeg(halves(400, 200)));
    ASSERT_TRUE(prepared);
    EXPECT_TRUE(ClipboardImageStore::isPNG(prepared->png));
    EXPECT_EQ(std::make_pair(prepared->pixelWidth, prepared->pixelHeight), std::make_pair(200, 400));
    EXPECT_EQ(codec.pixelSize(prepared->png), (platform::PixelSize{200, 400}));
    EXPECT_EQ(codec.pixelSize(prepared->thumbnail), (platform::PixelSize{120, 240}));
    const auto stored = codec.decodeOriented(prepared->png, 400);
    ASSERT_TRUE(stored);
    EXPECT_GT(stored->pixel(100, 20)[0], 200) << "the red half is on top";
}

TEST_F(ClipboardImagePreparation, BringsTheLongestSideWithinTheLimit) {
    const Bytes wide = encoded(halves(8193, 100), "PNG");
    const auto prepared = prepare(wide);
    ASSERT_TRUE(prepared);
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
    EXPECT_EQ(prepared->pixelWidth, 2560);
    EXPECT_LE(static_cast<std::int64_t>(prepared->png.size()), kBudget);

    const Bytes square = encoded(noise(2000, 1500), "PNG");
    ASSERT_GT(square.size(), 11'000'000u);
    EXPECT_FALSE(prepare(square));
}

TEST_F(ClipboardImagePreparation, RefusesAPixelBomb) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(prepare(pixelBomb(20000)));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

} // namespace
