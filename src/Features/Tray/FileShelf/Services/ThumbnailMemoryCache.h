#pragma once

#include "Platform/Geometry.h"
#include "Platform/Thumbnails.h"

#include <cstddef>
#include <filesystem>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

using ThumbnailImagePtr = std::shared_ptr<const platform::ThumbnailImage>;

// Finished thumbnails by key, at most `maxCapacity` of them; the least
// recently used one goes first. Safe to use from any thread.
class ThumbnailMemoryCache final {
public:
    explicit ThumbnailMemoryCache(std::size_t maxCapacity);

    // "<standardized path>@<width>x<height>", the sizes truncated toward zero.
    static std::string makeCacheKey(const std::filesystem::path& fileURL, platform::Size targetDimensions);

    ThumbnailImagePtr retrieve(const std::string& key) const;
    void insert(ThumbnailImagePtr image, const std::string& key);
    std::size_t count() const;

private:
    using Order = std::list<std::string>;
    struct Entry {
        ThumbnailImagePtr image;
        Order::iterator position;
    };

    std::size_t maxCapacity_;
    mutable std::mutex mutex_;
    mutable Order order_; // most recently used first
    std::unordered_map<std::string, Entry> entries_;
};
