#pragma once

#include "Platform/Linux/Qt/QtImageCodec.h"
#include "Support/PeakMemory.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string_view>
#include <vector>

namespace tavrin::testing {

// Images made on the spot for the decoder tests: halves of two colours (to
// see which way up they came out), a turned JPEG, noise that barely
// compresses, and a pixel bomb.
class QtImageCodecTest : public ::testing::Test {
protected:
    using Bytes = std::vector<std::uint8_t>;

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
    // A bomb refused from its stored size alone: decoding it, even at its
    // one bit a pixel, writes 50 MB.
    static void expectNothingDecoded(const PeakMemoryGrowth& memory) {
        const auto grew = memory.bytes();
        ASSERT_TRUE(grew) << "the kernel keeps no high-water mark of memory here";
        EXPECT_LT(*grew, 16 << 20) << "memory rose by " << *grew / 1024 << " KB";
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

} // namespace tavrin::testing
