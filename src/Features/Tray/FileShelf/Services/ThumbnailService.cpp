/*
 * Answers thumbnail requests from the memory cache, or else by trying a list of renderers and
 * falling back to the file's icon. On a miss, thumbnail() hands the key to the coalescer, whose
 * operation posts to the main loop; synthesizeThumbnail() then picks the screen scale and enters
 * renderFrom(). That method runs one renderer in the background, returns to the main loop with its
 * result and either answers or goes on to the next. Work may outlive the service, so the posted
 * steps of a rendering test a weak reference to alive_ before they use `this`.
 */
#include "Features/Tray/FileShelf/Services/ThumbnailService.h"

#include <algorithm>
#include <cmath>

// Has no content because only its lifetime matters: alive_ holds the owning reference and
// callbacks hold weak ones, which expire when the service is destroyed.
struct ThumbnailService::Alive {};

namespace {

std::vector<std::shared_ptr<const ThumbnailGenerating>>
desktopPipeline(const std::shared_ptr<const platform::Thumbnails>& thumbnails) {
    // Documents and videos have no renderer of their own here: the desktop's
    // thumbnailers make them out of process, so a file that crashes a decoder
    // cannot take the program down at every start while the shelf keeps it.
    return {std::make_shared<ImageIORenderer>(thumbnails),
            std::make_shared<SystemQuickLookRenderer>(thumbnails)};
}

} // namespace

// `thumbnails` is copied rather than moved: desktopPipeline() reads it in the same argument list,
// where the order of evaluation is not fixed.
ThumbnailService::ThumbnailService(std::shared_ptr<ThumbnailMemoryCache> memoryCache,
                                   std::shared_ptr<ThumbnailRequestCoalescer> coalescer,
                                   std::shared_ptr<const platform::Thumbnails> thumbnails,
                                   platform::RunLoop& main, platform::Background& background)
    : ThumbnailService(std::move(memoryCache), std::move(coalescer), desktopPipeline(thumbnails), thumbnails,
                       main, background) {}

ThumbnailService::ThumbnailService(std::shared_ptr<ThumbnailMemoryCache> memoryCache,
                                   std::shared_ptr<ThumbnailRequestCoalescer> coalescer,
                                   std::vector<std::shared_ptr<const ThumbnailGenerating>> renderingPipelines,
                                   std::shared_ptr<const platform::Thumbnails> thumbnails,
                                   platform::RunLoop& main, platform::Background& background)
    : memoryCache_(std::move(memoryCache)), coalescer_(std::move(coalescer)),
      renderingPipelines_(std::move(renderingPipelines)), thumbnails_(std::move(thumbnails)), main_(main),
      background_(background), alive_(std::make_shared<Alive>()) {}

ThumbnailService::~ThumbnailService() = default;

ThumbnailImagePtr ThumbnailService::cachedThumbnail(const std::filesystem::path& fileURL,
                                                    platform::Size size) const {
    return memoryCache_->retrieve(ThumbnailMemoryCache::makeCacheKey(fileURL, size));
}

void ThumbnailService::thumbnail(const std::filesystem::path& fileURL, platform::Size size,
                                 Completion completion) {
    const auto key = ThumbnailMemoryCache::makeCacheKey(fileURL, size);
    if (auto cached = memoryCache_->retrieve(key)) {
        // The image itself is captured, so this answer needs neither the service nor the cache
        // entry to last until the loop gets to it.
        main_.post([completion = std::move(completion), cached = std::move(cached)] { completion(cached); });
        return;
    }
    coalescer_->coordinate(
        key,
        [this, alive = std::weak_ptr<Alive>(alive_), fileURL,
         size](ThumbnailRequestCoalescer::Completion done) mutable {
            // Started from the loop, so that no answer ever comes inside the call.
            main_.post([this, alive = std::move(alive), fileURL, size, done = std::move(done)]() mutable {
                if (alive.expired()) {
                    // The waiters for this key must still be answered when the service has gone;
                    // without this call their completions would never run and the key would stay
                    // in flight.
                    done(nullptr);
                    return;
                }
                synthesizeThumbnail(fileURL, size, std::move(done));
            });
        },
        [cache = memoryCache_, key, completion = std::move(completion)](ThumbnailImagePtr image) {
            // Works on the captured cache, not on `this`, so a late image is stored even after the
            // service has gone. A null result is not stored, so the next request for the key
            // renders again.
            if (image) {
                cache->insert(image, key);
            }
            completion(std::move(image));
        });
}

void ThumbnailService::synthesizeThumbnail(const std::filesystem::path& fileURL, platform::Size targetSize,
                                           Completion completion) {
    // The scale is read once per rendering and passed along, so that the renderers and the icon
    // fallback all work at the same one. Without a thumbnails object it is 2.
    renderFrom(0, fileURL, targetSize, thumbnails_ ? thumbnails_->screenScale() : 2, std::move(completion));
}

void ThumbnailService::renderFrom(std::size_t index, const std::filesystem::path& fileURL,
                                  platform::Size targetSize, double screenScale, Completion completion) {
    // path::extension() keeps the dot, so ".png" becomes "png" before canRender() sees it. A file
    // without an extension is still offered to the renderers, with an empty string.
    auto extension = fileURL.extension().string();
    if (!extension.empty()) {
        extension.erase(0, 1);
    }
    // Refusals are settled here without a trip to the background. Afterwards `index` names the
    // renderer to run, or equals the list's size when none is left.
    while (index < renderingPipelines_.size() && !renderingPipelines_[index]->canRender(extension)) {
        ++index;
    }
    if (index == renderingPipelines_.size()) {
        completion(icon(fileURL, targetSize, screenScale));
        return;
    }
    // The renderer is captured as a shared_ptr, so the background part never reads
    // renderingPipelines_. `main` binds to the run loop itself and not to the member, so it stays
    // usable after the service is destroyed; the loop must outlive this work.
    background_.run([this, alive = std::weak_ptr<Alive>(alive_), renderer = renderingPipelines_[index], index,
                     fileURL, targetSize, screenScale, completion = std::move(completion),
                     &main = main_]() mutable {
        auto image = renderer->renderThumbnail(fileURL, targetSize, screenScale);
        // The alive test waits for the main loop on purpose: the service is used on that thread,
        // so it cannot disappear between the test and the call to renderFrom(). In the background
        // it could.
        main.post([this, alive = std::move(alive), image = std::move(image), index, fileURL, targetSize,
                   screenScale, completion = std::move(completion)]() mutable {
            if (alive.expired()) {
                completion(nullptr);
            } else if (image) {
                completion(std::move(image));
            } else {
                // Going on from index + 1 means no renderer is tried twice, and the chain must end
                // at the icon.
                renderFrom(index + 1, fileURL, targetSize, screenScale, std::move(completion));
            }
        });
    });
}

ThumbnailImagePtr ThumbnailService::icon(const std::filesystem::path& fileURL, platform::Size targetSize,
                                         double screenScale) const {
    if (!thumbnails_) {
        return nullptr;
    }
    // The shorter side in pixels: 192 x 128 points at scale 2 gives 128 * 2 = 256.
    const double side = std::ceil(std::min(targetSize.width, targetSize.height) * screenScale);
    // The clamp comes before the cast, since a value too large for an int would make the
    // conversion undefined. A NaN would pass through the clamp, so the finite test comes first and
    // gives 64 instead.
    const int pixelSide = std::isfinite(side) ? static_cast<int>(std::clamp(side, 16.0, 1024.0)) : 64;
    auto pixels = thumbnails_->iconForFile(fileURL, pixelSide);
    if (!pixels || pixels->width <= 0 || pixels->height <= 0) {
        return nullptr;
    }
    return std::make_shared<const platform::ThumbnailImage>(
        platform::ThumbnailImage{.pixels = std::move(*pixels), .scale = screenScale});
}
