/*
 * Copies a shared RGBA picture into a QImage that owns its pixels, once its size and byte count
 * agree.
 */
#include "Shared/UIComponents/Views/RGBAImageQt.h"

#include <cstring>

std::optional<QImage> toQImage(const std::shared_ptr<const platform::RGBAImage>& image) {
    // Widened before multiplying, so large sizes do not overflow int; 2×2 needs 16 bytes.
    if (image == nullptr || image->width <= 0 || image->height <= 0 ||
        image->pixels.size() <
            static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4) {
        return std::nullopt;
    }
    QImage result(image->width, image->height, QImage::Format_RGBA8888);
    for (int y = 0; y < image->height; ++y) {
        std::memcpy(result.scanLine(y), image->pixel(0, y), static_cast<std::size_t>(image->width) * 4);
    }
    return result;
}
