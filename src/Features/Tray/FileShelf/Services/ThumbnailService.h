#pragma once

#include "Core/Architecture/SharedInstance.h"
#include "Features/Tray/FileShelf/Services/ThumbnailGenerating.h"
#include "Features/Tray/FileShelf/Services/ThumbnailMemoryCache.h"
#include "Features/Tray/FileShelf/Services/ThumbnailRequestCoalescer.h"
#include "Platform/Background.h"
#include "Platform/Geometry.h"
#include "Platform/RunLoop.h"
#include "Platform/Thumbnails.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

// Previews of shelf files for cards and rows: a memory cache read at once,
// and a rendering off the main thread through an ordered list of renderers
// (the first image wins), ending in the file's icon. Main thread only, apart
// from cachedThumbnail, which any thread may call.
class ThumbnailService final : public SharedInstance<ThumbnailService> {
public:
    using Completion = std::function<void(ThumbnailImagePtr)>;
    static constexpr std::size_t kSharedCacheCapacity = 120;

    // The renderers of the desktop: images decoded here, everything else
    // (and images that fail) from the desktop's thumbnailers.
    ThumbnailService(std::shared_ptr<ThumbnailMemoryCache> memoryCache,
                     std::shared_ptr<ThumbnailRequestCoalescer> coalescer,
                     std::shared_ptr<const platform::Thumbnails> thumbnails, platform::RunLoop& main,
                     platform::Background& background);
    // Any renderer list, for tests.
    ThumbnailService(std::shared_ptr<ThumbnailMemoryCache> memoryCache,
                     std::shared_ptr<ThumbnailRequestCoalescer> coalescer,
                     std::vector<std::shared_ptr<const ThumbnailGenerating>> renderingPipelines,
                     std::shared_ptr<const platform::Thumbnails> thumbnails, platform::RunLoop& main,
                     platform::Background& background);
    ~ThumbnailService();
    ThumbnailService(const ThumbnailService&) = delete;
    ThumbnailService& operator=(const ThumbnailService&) = delete;

    // The cached image for this file and size; never renders.
    ThumbnailImagePtr cachedThumbnail(const std::filesystem::path& fileURL, platform::Size size) const;

    // The cached image, or one rendered now and then cached, handed to
    // `completion` on the main loop (also when cached: never synchronously).
    // Always an image while the service lives: the icon when nothing renders.
    // The caller guards `completion` against its own end; a late answer
    // still fills the cache.
    void thumbnail(const std::filesystem::path& fileURL, platform::Size size, Completion completion);

    const ThumbnailMemoryCache& memoryCache() const { return *memoryCache_; }

private:
    struct Alive;

    void synthesizeThumbnail(const std::filesystem::path& fileURL, platform::Size targetSize,
                             Completion completion);
    void renderFrom(std::size_t index, const std::filesystem::path& fileURL, platform::Size targetSize,
                    double screenScale, Completion completion);
    ThumbnailImagePtr icon(const std::filesystem::path& fileURL, platform::Size targetSize,
                           double screenScale) const;

    std::shared_ptr<ThumbnailMemoryCache> memoryCache_;
    std::shared_ptr<ThumbnailRequestCoalescer> coalescer_;
    std::vector<std::shared_ptr<const ThumbnailGenerating>> renderingPipelines_;
    std::shared_ptr<const platform::Thumbnails> thumbnails_;
    platform::RunLoop& main_;
    platform::Background& background_;
    std::shared_ptr<Alive> alive_;
};
