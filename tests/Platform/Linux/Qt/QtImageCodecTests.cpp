#include "Platform/Linux/Qt/QtImageCodec.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <chrono>
#include <gtest/gtest.h>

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
    // 20,000 × 20,000 pixels in some 50 KB: a valid PNG whose rows are all zero.
    const int side = 20000;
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
    put32(header, side);
    put32(header, side);
    header.insert(header.end(), {1, 0, 0, 0, 0});
    chunk("IHDR", header);
    chunk("IDAT", Bytes(zlib.begin(), zlib.end()));
    chunk("IEND", {});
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

} // namespace
