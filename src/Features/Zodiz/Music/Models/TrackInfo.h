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
    std::string album; // empty when unknown
    // Seconds; 0 when unknown.
    double duration = 0;
    MusicAppType appType;
    std::optional<std::string> bundleIdentifier;
    std::optional<std::string> applicationName;
    // The only field replaced after a track is made (a cover fetched later).
    std::shared_ptr<const platform::RGBAImage> artwork;
    // Never filled by the now-playing engine.
    std::optional<std::string> lyrics;

    // Spotify by kind or by identifier: its shuffle and repeat modes can be read.
    bool isSpotify() const {
        return appType.kind == MusicAppType::Kind::spotify || bundleIdentifier == kSpotifyBundleIdentifier;
    }
    // Any source but the two players that are also reached by script.
    bool isUniversalSource() const;
    // The application's name as reported (untrimmed) unless it is blank;
    // else the kind's display name.
    std::string displaySourceTitle() const;
    // One song's identity for its cover: title, U+001F and artist; none for
    // a track without a title, so all of those share one identity.
    std::optional<std::string> changeKey() const;

    // Field by field in declaration order; texts canonically, the duration
    // exactly, the cover by identity.
    friend bool operator==(const TrackInfo& a, const TrackInfo& b);
};
