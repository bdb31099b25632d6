#pragma once

#include "Platform/ImageCodec.h"
#include "Platform/Linux/Qt/FreedesktopThumbnailCache.h"
#include "Platform/Thumbnails.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace platform {

// Previews the way the Linux desktop makes them. Images are decoded here
// (QImageReader through the image codec, scaled while reading, upright,
// within its pixel limit); every other file, and any image that fails, is
// looked up in the shared thumbnail folder, else queued with the
// org.freedesktop.thumbnails.Thumbnailer1 service when the session has one
// and waited for (at most `thumbnailerWait`). Documents and videos are
// never decoded in this process. Icons come from the icon theme by the
// file's MIME type.
class DesktopThumbnails final : public Thumbnails {
public:
    struct Options {
        std::filesystem::path cacheRoot; // $XDG_CACHE_HOME/thumbnails
        std::chrono::milliseconds thumbnailerWait{5000};
        bool useThumbnailer = true;
    };

    DesktopThumbnails(std::shared_ptr<const ImageCodec> codec, Options options);

    std::optional<RGBAImage> imageThumbnail(const std::filesystem::path& file,
                                            int maxPixelSide) const override;
    std::optional<RGBAImage> systemThumbnail(const std::filesystem::path& file,
                                             PixelSize size) const override;
    double screenScale() const override;
    std::optional<RGBAImage> iconForFile(const std::filesystem::path& file, int pixelSide) const override;

private:
    struct Supported {
        bool asked = false;
        bool present = false;
        std::set<std::string> mimeTypes;
        std::set<std::string> flavors;
    };

    std::optional<QImage> fromThumbnailer(const std::filesystem::path& file, const std::string& mimeType,
                                          std::int64_t mtime, int neededSide) const;
    Supported supported() const;

    std::shared_ptr<const ImageCodec> codec_;
    Options options_;
    FreedesktopThumbnailCache cache_;
    mutable std::mutex mutex_;
    mutable Supported supported_;
};

} // namespace platform
