#pragma once

#include "Features/Zodiz/Music/Models/TrackInfo.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The covers of the last few tracks shown, so that a track that comes back
// shows its cover at once even when its source sends none. A plain value;
// the now-playing service keeps one and touches it on the main thread only.
struct ArtworkMemory final {
    struct Entry final {
        std::string key;
        std::shared_ptr<const platform::RGBAImage> image;
    };

    // Oldest first, newest last.
    std::vector<Entry> entries;
    std::size_t capacity = 8;

    // "<identifier>|<title>|<artist>", the identifier empty when absent.
    static std::string key(const std::optional<std::string>& bundleIdentifier, const std::string& title,
                           const std::string& artist);

    // The image remembered for these three values, newest first; none when absent.
    std::shared_ptr<const platform::RGBAImage> artwork(const std::optional<std::string>& bundleIdentifier,
                                                       const std::string& title,
                                                       const std::string& artist) const;
    // Stores the image as the newest entry for the track, replacing an older
    // one under the same key and dropping the oldest beyond the capacity.
    void remember(std::shared_ptr<const platform::RGBAImage> image, const TrackInfo& track);
};
