/*
 * Pairs a map from key to image with a list of keys in order of use. Each map entry stores its
 * key's place in the list, so a hit moves to the front without a search. The two must hold the
 * same keys, and the mutex guards both.
 */
#include "Features/Tray/FileShelf/Services/ThumbnailMemoryCache.h"

#include <algorithm>
#include <cmath>

namespace {

// Clamping keeps the cast within the range of long long, outside which it would be undefined.
long long wholeNumber(double value) {
    if (!std::isfinite(value)) {
        return 0;
    }
    return static_cast<long long>(std::clamp(std::trunc(value), -1e15, 1e15));
}

} // namespace

ThumbnailMemoryCache::ThumbnailMemoryCache(std::size_t maxCapacity) : maxCapacity_(maxCapacity) {}

std::string ThumbnailMemoryCache::makeCacheKey(const std::filesystem::path& fileURL,
                                               platform::Size targetDimensions) {
    auto path = fileURL.lexically_normal().string();
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    // Widths of 64.2 and 64.9 both give 64 and so share an entry.
    return path + "@" + std::to_string(wholeNumber(targetDimensions.width)) + "x" +
           std::to_string(wholeNumber(targetDimensions.height));
}

ThumbnailImagePtr ThumbnailMemoryCache::retrieve(const std::string& key) const {
    std::lock_guard lock(mutex_);
    const auto found = entries_.find(key);
    if (found == entries_.end()) {
        return nullptr;
    }
    // A lookup reorders the list, hence the mutable members. splice moves the node itself, so the
    // stored position stays valid.
    order_.splice(order_.begin(), order_, found->second.position);
    return found->second.image;
}

void ThumbnailMemoryCache::insert(ThumbnailImagePtr image, const std::string& key) {
    if (!image || maxCapacity_ == 0) {
        return;
    }
    std::lock_guard lock(mutex_);
    if (const auto found = entries_.find(key); found != entries_.end()) {
        found->second.image = std::move(image);
        order_.splice(order_.begin(), order_, found->second.position);
        return;
    }
    if (entries_.size() >= maxCapacity_) {
        // The map entry goes first, because its key is read from the list node that is removed
        // next.
        entries_.erase(order_.back());
        order_.pop_back();
    }
    // The key must be in the list before the entry can store its position.
    order_.push_front(key);
    entries_.emplace(key, Entry{std::move(image), order_.begin()});
}

std::size_t ThumbnailMemoryCache::count() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}
