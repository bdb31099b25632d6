#pragma once

#include "Features/Zodiz/Music/Services/NowPlayingFields.h"
#include "Platform/ImageCodec.h"

#include <memory>
#include <optional>
#include <string>

// One reading of the media session as the now-playing service merges it:
// texts trimmed, times in seconds.
struct NowPlayingSnapshot final {
    std::string title;  // empty when unknown
    std::string artist; // empty when unknown
    std::string album;  // empty when unknown
    std::optional<std::string> bundleIdentifier;
    std::optional<std::string> applicationName;
    double durationSeconds = 0; // 0 when unknown
    double elapsedSeconds = 0;  // at timestampSeconds; 0 when unknown
    // Seconds since 1970-01-01 UTC (not 2001) at which elapsedSeconds held.
    std::optional<double> timestampSeconds;
    std::optional<double> playbackRate;
    std::optional<bool> isPlaying;
    std::shared_ptr<const platform::RGBAImage> artwork;
    // Set only on snapshots made to keep the label already shown.
    bool keepsShownLabel = false;

    NowPlayingSnapshot() = default;
    // From adapter fields: the source app is the parent app when one is
    // named; a playing session with neither title nor artist is labelled
    // with the app's name (else its identifier, else "web media").
    NowPlayingSnapshot(const NowPlayingFields& fields, std::shared_ptr<const platform::RGBAImage> artwork,
                       std::optional<std::string> applicationName);

    // Neither title nor artist: no session to show.
    bool isEmptySession() const { return title.empty() && artist.empty(); }
};
