/*
 * Turns a target size in points into pixel sizes, asks the platform for a picture and wraps it
 * with the scale used. The two renderers differ in which files they accept, how they pick the
 * scale and which platform call they make. They share the helpers for rounding and for turning an
 * unusable picture into null.
 */
#include "Features/Tray/FileShelf/Services/ThumbnailGenerating.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

std::string lowercased(std::string_view text) {
    std::string out(text);
    // Only A to Z are changed, so the result does not depend on the locale.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return out;
}

// Rounds up and keeps the result within 1 to 16384: 48.2 points at scale 2 give 96.4, so 97. NaN,
// infinity and anything not above zero give 1. The upper bound is applied before the cast, since
// converting a double too large for int is undefined.
int pixels(double points, double scale) {
    const double value = std::ceil(points * scale);
    return std::isfinite(value) && value >= 1 ? static_cast<int>(std::min(value, 16384.0)) : 1;
}

ThumbnailImagePtr image(std::optional<platform::RGBAImage> pixels, double scale) {
    // A picture without area counts as a failure, so callers need to test only for null.
    if (!pixels || pixels->width <= 0 || pixels->height <= 0) {
        return nullptr;
    }
    return std::make_shared<const platform::ThumbnailImage>(
        platform::ThumbnailImage{.pixels = std::move(*pixels), .scale = scale});
}

} // namespace

ImageIORenderer::ImageIORenderer(std::shared_ptr<const platform::Thumbnails> thumbnails)
    : thumbnails_(std::move(thumbnails)) {}

// Expects the extension without its dot: "PNG" matches, ".png" does not.
bool ImageIORenderer::canRender(std::string_view fileExtension) const {
    static constexpr std::array<std::string_view, 11> supportedFormats = {
        "png", "jpg", "jpeg", "heic", "heif", "webp", "gif", "tiff", "tif", "bmp", "icns"};
    const auto extension = lowercased(fileExtension);
    return std::find(supportedFormats.begin(), supportedFormats.end(), extension) != supportedFormats.end();
}

ThumbnailImagePtr ImageIORenderer::renderThumbnail(const std::filesystem::path& fileURL,
                                                   platform::Size targetDimensions, double) const {
    constexpr double scale = 2;
    // One bound for the longer side: a 100 by 60 target asks for 200.
    const int maxPixelSide = pixels(std::max(targetDimensions.width, targetDimensions.height), scale);
    return image(thumbnails_->imageThumbnail(fileURL, maxPixelSide), scale);
}

SystemQuickLookRenderer::SystemQuickLookRenderer(std::shared_ptr<const platform::Thumbnails> thumbnails)
    : thumbnails_(std::move(thumbnails)) {}

ThumbnailImagePtr SystemQuickLookRenderer::renderThumbnail(const std::filesystem::path& fileURL,
                                                           platform::Size targetDimensions,
                                                           double screenScale) const {
    // Zero, negative, NaN or infinite scales fall back to 2. At 1.5, a 64 by 48 target becomes 96
    // by 72 pixels.
    const double scale = screenScale > 0 && std::isfinite(screenScale) ? screenScale : 2;
    const platform::PixelSize size{pixels(targetDimensions.width, scale),
                                   pixels(targetDimensions.height, scale)};
    return image(thumbnails_->systemThumbnail(fileURL, size), scale);
}
