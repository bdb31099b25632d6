#pragma once

#include <optional>
#include <string>

// The streaming player's shuffle and repeat switches, with where it is.
struct SpotifyPlaybackModes final {
    bool isShuffled = false;
    bool isRepeating = false;
    // Seconds; none when the player gave none.
    std::optional<double> position;
    // None when empty.
    std::optional<std::string> trackName;

    friend bool operator==(const SpotifyPlaybackModes&, const SpotifyPlaybackModes&) = default;
};
