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

// Decoding of encoded images (PNG, JPEG, ...). Called on any thread; a
// failure (bytes that are no image, a zero size) gives none.
class ImageCodec {
public:
    virtual ~ImageCodec() = default;
    // The whole image drawn into a width × height bitmap with medium-quality
    // (bilinear) scaling, converted to sRGB.
    virtual std::optional<RGBAImage> decodeScaled(std::span<const std::uint8_t> bytes, int width,
                                                  int height) const = 0;
};

} // namespace platform
