#pragma once

#include "Platform/ImageCodec.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace platform::testing {

// An image codec without pixels worth the name. It reads the size of a PNG
// from its header, or of the text "FAKEIMAGE <width> <height> <shade>
// [rotated]" (an image whose metadata asks for a quarter turn); decoding
// gives a blank image of the right size filled with the shade; encoding
// writes a minimal PNG (signature, header, one data chunk holding the first
// pixel and `encodedBytesPerPixel` bytes for each pixel more, end), so that
// distinct shades give distinct files. Any thread.
class FakeImageCodec final : public ImageCodec {
public:
    double encodedBytesPerPixel = 0;
    // Whether a TIFF writer is at hand: a TIFF of ours is "II*\0" and the
    // bytes it was made from.
    bool writesTIFF = false;

    // A PNG of ours (see encodePNG) of that size and shade.
    std::vector<std::uint8_t> fakePNG(int width, int height, int shade) const {
        return *encodePNG(blank(width, height, shade));
    }

    static std::vector<std::uint8_t> fakeImage(int width, int height, int shade, bool rotated = false) {
        const std::string text = "FAKEIMAGE " + std::to_string(width) + " " + std::to_string(height) + " " +
                                 std::to_string(shade) + (rotated ? " rotated" : "");
        return {text.begin(), text.end()};
    }

    std::optional<RGBAImage> decodeScaled(std::span<const std::uint8_t> bytes, int width,
                                          int height) const override {
        const auto header = read(bytes);
        if (!header || width <= 0 || height <= 0) {
            return std::nullopt;
        }
        ++decodes;
        return blank(width, height, header->shade);
    }
    // The box filled with the shade; none above the pixel limit.
    std::optional<RGBAImage> decodeFilled(std::span<const std::uint8_t> bytes, int width,
                                          int height) const override {
        const auto header = read(bytes);
        if (!header || width <= 0 || height <= 0 ||
            std::int64_t{header->size.width} * header->size.height > kMaxDecodedPixels) {
            return std::nullopt;
        }
        ++decodes;
        return blank(width, height, header->shade);
    }
    std::optional<PixelSize> pixelSize(std::span<const std::uint8_t> bytes) const override {
        const auto header = read(bytes);
        if (!header) {
            return std::nullopt;
        }
        return header->size;
    }
    std::optional<RGBAImage> decodeOriented(std::span<const std::uint8_t> bytes,
                                            int maxLongestSide) const override {
        const auto header = read(bytes);
        if (!header || maxLongestSide <= 0 ||
            std::int64_t{header->size.width} * header->size.height > kMaxDecodedPixels) {
            return std::nullopt;
        }
        ++decodes;
        int width = header->rotated ? header->size.height : header->size.width;
        int height = header->rotated ? header->size.width : header->size.height;
        const int longest = std::max(width, height);
        if (longest > maxLongestSide) {
            const double factor = static_cast<double>(maxLongestSide) / longest;
            width = std::max(1, static_cast<int>(std::lround(width * factor)));
            height = std::max(1, static_cast<int>(std::lround(height * factor)));
        }
        return blank(width, height, header->shade);
    }
    std::optional<std::vector<std::uint8_t>> encodePNG(const RGBAImage& image) const override {
        if (image.width <= 0 || image.height <= 0) {
            return std::nullopt;
        }
        std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        std::vector<std::uint8_t> ihdr(13, 0);
        put32(ihdr, 0, static_cast<std::uint32_t>(image.width));
        put32(ihdr, 4, static_cast<std::uint32_t>(image.height));
        ihdr[8] = 8;
        ihdr[9] = 6;
        chunk(out, "IHDR", ihdr);
        const auto extra = static_cast<std::size_t>(encodedBytesPerPixel * image.width * image.height);
        std::vector<std::uint8_t> data(4 + extra, 0);
        if (image.pixels.size() >= 4) {
            std::copy_n(image.pixels.begin(), 4, data.begin());
        }
        chunk(out, "IDAT", data);
        chunk(out, "IEND", {});
        return out;
    }

    std::optional<std::vector<std::uint8_t>> encodeTIFF(std::span<const std::uint8_t> bytes) const override {
        if (!writesTIFF || !read(bytes)) {
            return std::nullopt;
        }
        std::vector<std::uint8_t> out = {'I', 'I', 42, 0};
        out.insert(out.end(), bytes.begin(), bytes.end());
        return out;
    }

    mutable std::atomic<int> decodes{0};

private:
    struct Header {
        PixelSize size;
        int shade = 0;
        bool rotated = false;
    };

    static std::optional<Header> read(std::span<const std::uint8_t> bytes) {
        static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        if (bytes.size() >= 24 && std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin())) {
            Header header;
            header.size = {static_cast<int>(get32(bytes, 16)), static_cast<int>(get32(bytes, 20))};
            // The shade of a PNG of ours: the first byte of its data chunk.
            header.shade = bytes.size() > 41 ? bytes[41] : 0;
            return header.size.width > 0 && header.size.height > 0 ? std::optional(header) : std::nullopt;
        }
        std::istringstream in(std::string(bytes.begin(), bytes.end()));
        std::string tag, flag;
        Header header;
        if (!(in >> tag >> header.size.width >> header.size.height >> header.shade) || tag != "FAKEIMAGE" ||
            header.size.width <= 0 || header.size.height <= 0) {
            return std::nullopt;
        }
        header.rotated = (in >> flag) && flag == "rotated";
        return header;
    }
    static RGBAImage blank(int width, int height, int shade) {
        RGBAImage image;
        image.width = width;
        image.height = height;
        image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4,
                            static_cast<std::uint8_t>(shade));
        return image;
    }
    static std::uint32_t get32(std::span<const std::uint8_t> b, std::size_t at) {
        return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
               (std::uint32_t{b[at + 2]} << 8) | std::uint32_t{b[at + 3]};
    }
    static void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
        }
    }
    // Lengths and types as PNG has them; the checksum is left zero.
    static void chunk(std::vector<std::uint8_t>& out, const char* type,
                      const std::vector<std::uint8_t>& body) {
        std::vector<std::uint8_t> length(4);
        put32(length, 0, static_cast<std::uint32_t>(body.size()));
        out.insert(out.end(), length.begin(), length.end());
        out.insert(out.end(), type, type + 4);
        out.insert(out.end(), body.begin(), body.end());
        out.insert(out.end(), 4, 0);
    }
};

} // namespace platform::testing
