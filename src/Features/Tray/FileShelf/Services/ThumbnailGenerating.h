#pragma once

#include "Features/Tray/FileShelf/Services/ThumbnailMemoryCache.h"
#include "Platform/Geometry.h"

#include <filesystem>
#include <string_view>

// One way of making a thumbnail. canRender is asked on the main thread;
// renderThumbnail runs on a worker thread and may take its time (bounded).
// A failure answers none.
class ThumbnailGenerating {
public:
    virtual ~ThumbnailGenerating() = default;
    virtual bool canRender(std::string_view fileExtension) const = 0;
    virtual ThumbnailImagePtr renderThumbnail(const std::filesystem::path& fileURL,
                                              platform::Size targetDimensions) const = 0;
};
