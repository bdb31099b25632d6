/*
 * Keeps a short list of covers in order of storing, found again by identifier, title and artist.
 * Looking a cover up does not move it, so the order follows the last remember call, not the last
 * use.
 */
#include "Features/Zodiz/Music/Services/ArtworkMemory.h"

#include <algorithm>

std::string ArtworkMemory::key(const std::optional<std::string>& bundleIdentifier, const std::string& title,
                               const std::string& artist) {
    return bundleIdentifier.value_or(std::string()) + "|" + title + "|" + artist;
}

std::shared_ptr<const platform::RGBAImage>
ArtworkMemory::artwork(const std::optional<std::string>& bundleIdentifier, const std::string& title,
                       const std::string& artist) const {
    const auto wanted = key(bundleIdentifier, title, artist);
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (entry->key == wanted) {
            return entry->image;
        }
    }
    return nullptr;
}

void ArtworkMemory::remember(std::shared_ptr<const platform::RGBAImage> image, const TrackInfo& track) {
    auto k = key(track.bundleIdentifier, track.title, track.artist);
    // Removing the old entry first lets a repeated track move to the newest place without growing
    // the list.
    std::erase_if(entries, [&](const Entry& entry) { return entry.key == k; });
    entries.push_back({std::move(k), std::move(image)});
    // Each call adds one entry, so dropping one is enough: with a capacity of 8, a ninth track
    // pushes out the oldest.
    if (entries.size() > capacity) {
        entries.erase(entries.begin());
    }
}
