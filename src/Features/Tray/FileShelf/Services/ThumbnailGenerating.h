#pragma once

#include "Features/Tray/FileShelf/Services/ThumbnailMemoryCache.h"
#include "Platform/Geometry.h"
#include "Platform/Thumbnails.h"

#include <filesystem>
#include <memory>
#include <string_view>

// One way of making a thumbnail. canRender is asked on the main thread;
// renderThumbnail runs on a worker thread and may take its time (bounded),
// given the screen scale read on the main thread. A failure answers none.
class ThumbnailGenerating {
public:
    virtual ~ThumbnailGenerating() = default;
    virtual bool canRender(std::string_view fileExtension) const = 0;
    virtual ThumbnailImagePtr renderThumbnail(const std::filesystem::path& fileURL,
                                              platform::Size targetDimensions, double screenScale) const = 0;
};

// Image files, decoded here at twice the target size whatever the screen.
class ImageIORenderer final : public ThumbnailGenerating {
public:
    explicit ImageIORenderer(std::shared_ptr<const platform::Thumbnails> thumbnails);
    bool canRender(std::string_view fileExtension) const override;
    ThumbnailImagePtr renderThumbnail(const std::filesystem::path& fileURL, platform::Size targetDimensions,
                                      double screenScale) const override;

private:
    std::shared_ptr<const platform::Thumbnails> thumbnails_;
};

// Every file, documents and videos included, through the desktop's own
// thumbnailers at the screen's scale.
class SystemQuickLookRenderer final : public ThumbnailGenerating {
public:
    explicit SystemQuickLookRenderer(std::shared_ptr<const platform::Thumbnails> thumbnails);
    bool canRender(std::string_view) const override { return true; }
    ThumbnailImagePtr renderThumbnail(const std::filesystem::path& fileURL, platform::Size targetDimensions,
                                      double screenScale) const override;

private:
    std::shared_ptr<const platform::Thumbnails> thumbnails_;
};
