#pragma once

#include "Features/Zodiz/Music/Models/MusicAppType.h"
#include "Platform/ImageCodec.h"

#include <memory>
#include <optional>
#include <string>

// What is playing, or was last known to play. A plain value; the cover is
// shared and compared by identity, so a new cover makes a different track.
struct TrackInfo final {
    static constexpr const char* kSpotifyBundleIdentifier = "com.spotify.client";

    std::string title;
    std::string artist;
    std::string album;
    // Seconds; 0 when unknown.
    double duration = 0;
    MusicAppType appType;
    std::optional<std::string> bundleIdentifier;
    std::optional<std::string> applicationName;
    std::shared_ptr<const platform::RGBAImage> artwork;

    // Spotify by kind or by identifier: its shuffle and repeat modes can be read.
    bool isSpotify() const {
        return appType.kind == MusicAppType::Kind::spotify || bundleIdentifier == kSpotifyBundleIdentifier;
    }

    friend bool operator==(const TrackInfo&, const TrackInfo&) = default;
};
