#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

// Straight (not premultiplied) 8-bit RGBA pixels in sRGB, rows top to bottom.
struct RGBAImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width × height × 4

    const std::uint8_t* pixel(int x, int y) const {
        return pixels.data() +
               (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                   4;
    }
};

struct PixelSize {
    int width = 0;
    int height = 0;

    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// Decoding of encoded images (PNG, JPEG, ...). Called on any thread; a
// failure (bytes that are no image, a zero size) gives none.
class ImageCodec {
public:
    // The most pixels (width × height) an image may have to be decoded at
    // all: a few kilobytes can declare an image of gigabytes, and formats
    // that cannot scale while decoding hold the whole image once.
    static constexpr std::int64_t kMaxDecodedPixels = 40'000'000;

    virtual ~ImageCodec() = default;
    // The whole image drawn into a width × height bitmap with medium-quality
    // (bilinear) scaling, converted to sRGB.
    virtual std::optional<RGBAImage> decodeScaled(std::span<const std::uint8_t> bytes, int width,
                                                  int height) const = 0;
    // The image turned upright, scaled keeping its aspect ratio until it
    // covers width × height, with what overflows cut off evenly on both
    // sides: exactly the pixels an aspect-filled square of that size shows.
    // Scaled while decoding where the format can; never enlarged beyond what
    // the box needs. None above kMaxDecodedPixels, before anything is decoded.
    virtual std::optional<RGBAImage> decodeFilled(std::span<const std::uint8_t> bytes, int width,
                                                  int height) const = 0;

    // The size of the first image as stored (before any orientation the
    // file asks for), read from its header without decoding the pixels.
    virtual std::optional<PixelSize> pixelSize(std::span<const std::uint8_t> /*bytes*/) const {
        return std::nullopt;
    }
    // The first image (a still of an animation) turned upright as its
    // metadata asks, scaled down while decoding so that its longest side is
    // at most `maxLongestSide` (never enlarged), converted to sRGB. None above
    // kMaxDecodedPixels, before anything is decoded.
    virtual std::optional<RGBAImage> decodeOriented(std::span<const std::uint8_t> /*bytes*/,
                                                    int /*maxLongestSide*/) const {
        return std::nullopt;
    }
    // A PNG of the pixels alone: no text, time or profile chunk of any
    // earlier file. Opaque images are written without an alpha channel.
    virtual std::optional<std::vector<std::uint8_t>> encodePNG(const RGBAImage& /*image*/) const {
        return std::nullopt;
    }
    // The first image of `bytes`, as stored, written again as a TIFF for the
    // programs that ask the clipboard for one. None when no TIFF writer is at
    // hand or the image is above kMaxDecodedPixels.
    virtual std::optional<std::vector<std::uint8_t>>
    encodeTIFF(std::span<const std::uint8_t> /*bytes*/) const {
        return std::nullopt;
    }
};

} // namespace platform
