#pragma once

#include "Platform/ImageCodec.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace platform {

// A preview image and the display scale it was made for: it is shown at
// pixels / scale points.
struct ThumbnailImage final {
    RGBAImage pixels;
    double scale = 1;

    double pointWidth() const { return scale > 0 ? pixels.width / scale : 0; }
    double pointHeight() const { return scale > 0 ? pixels.height / scale : 0; }
};

// The desktop's ways of previewing a file. Only regular files (after links)
// are ever opened, without blocking on a FIFO or device; anything else
// answers none. The previews of documents and videos come from the desktop's
// own thumbnailers, never from a decoder in this process.
class Thumbnails {
public:
    virtual ~Thumbnails() = default;

    // Called on a worker thread. The first image of an image file, turned
    // upright as its metadata asks and decoded scaled so that its longer side
    // is at most `maxPixelSide` (never enlarged); none when the file is no
    // regular file or no image that decodes within the allocation limit.
    virtual std::optional<RGBAImage> imageThumbnail(const std::filesystem::path& file,
                                                    int maxPixelSide) const = 0;

    // Called on a worker thread; may wait (bounded) for the desktop's
    // thumbnailer. The desktop's preview of any file, scaled to fit `size`
    // pixels; none when the desktop has none for it.
    virtual std::optional<RGBAImage> systemThumbnail(const std::filesystem::path& file,
                                                     PixelSize size) const = 0;

    // Main thread. The primary screen's pixel ratio; 2 without a screen.
    virtual double screenScale() const = 0;

    // Main thread. The icon the desktop shows for the file's type, at most
    // `pixelSide` pixels square; none only when no icon can be drawn at all
    // (no display).
    virtual std::optional<RGBAImage> iconForFile(const std::filesystem::path& file, int pixelSide) const = 0;
};

} // namespace platform
