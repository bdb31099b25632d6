#pragma once

#include "Platform/ImageCodec.h"

#include <QImage>

namespace platform {

// `image` as straight 8-bit RGBA in sRGB.
RGBAImage rgbaImageFrom(QImage image);

// Decodes with QImageReader (every format the installed Qt image plugins
// read) and writes PNG and TIFF with QImageWriter. The pixel limit is
// checked from the header before Qt allocates; Qt's own process-wide
// allocation limit stays as Qt sets it, a second fence.
class QtImageCodec final : public ImageCodec {
public:
    std::optional<RGBAImage> decodeScaled(std::span<const std::uint8_t> bytes, int width,
                                          int height) const override;
    std::optional<RGBAImage> decodeFilled(std::span<const std::uint8_t> bytes, int width,
                                          int height) const override;
    std::optional<PixelSize> pixelSize(std::span<const std::uint8_t> bytes) const override;
    std::optional<RGBAImage> decodeOriented(std::span<const std::uint8_t> bytes,
                                            int maxLongestSide) const override;
    std::optional<std::vector<std::uint8_t>> encodePNG(const RGBAImage& image) const override;
    // Needs the TIFF plugin of Qt's image formats package.
    std::optional<std::vector<std::uint8_t>> encodeTIFF(std::span<const std::uint8_t> bytes) const override;
};

} // namespace platform
