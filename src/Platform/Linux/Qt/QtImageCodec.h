#pragma once

#include "Platform/ImageCodec.h"

#include <QImage>

namespace platform {

// `image` as straight 8-bit RGBA in sRGB.
RGBAImage rgbaImageFrom(QImage image);

// Decodes with QImageReader (every format the installed Qt image plugins
// read) and writes PNG and TIFF with QImageWriter.
class QtImageCodec final : public ImageCodec {
public:
    // Raises Qt's process-wide allocation limit (128 MB by default) so that
    // every image within kMaxDecodedPixels decodes, 16 bits per channel
    // included; the pixel limit is checked here before Qt allocates.
    QtImageCodec();

    std::optional<RGBAImage> decodeScaled(std::span<const std::uint8_t> bytes, int width,
                                          int height) const override;
    std::optional<PixelSize> pixelSize(std::span<const std::uint8_t> bytes) const override;
    std::optional<RGBAImage> decodeOriented(std::span<const std::uint8_t> bytes,
                                            int maxLongestSide) const override;
    std::optional<std::vector<std::uint8_t>> encodePNG(const RGBAImage& image) const override;
    // Needs the TIFF plugin of Qt's image formats package.
    std::optional<std::vector<std::uint8_t>> encodeTIFF(std::span<const std::uint8_t> bytes) const override;
};

} // namespace platform
