#include "Platform/Linux/Qt/QtImageCodec.h"

#include <QColorSpace>
#include <QImage>
#include <cstring>

namespace platform {

std::optional<RGBAImage> QtImageCodec::decodeScaled(std::span<const std::uint8_t> bytes, int width,
                                                    int height) const {
    if (bytes.empty() || width <= 0 || height <= 0) {
        return std::nullopt;
    }
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()))) {
        return std::nullopt;
    }
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
        return std::nullopt;
    }
    if (image.colorSpace().isValid() && image.colorSpace() != QColorSpace(QColorSpace::SRgb)) {
        image.convertToColorSpace(QColorSpace(QColorSpace::SRgb));
    }
    // Scale premultiplied so transparent pixels do not bleed their colour.
    QImage scaled = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied)
                        .scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_RGBA8888);
    RGBAImage out;
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        std::memcpy(out.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4,
                    scaled.constScanLine(y), static_cast<std::size_t>(width) * 4);
    }
    return out;
}

} // namespace platform
