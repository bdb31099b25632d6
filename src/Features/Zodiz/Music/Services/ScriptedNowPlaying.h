#pragma once

#include <string>

// One reading of a player's current track, as the player gave it.
struct ScriptedNowPlaying final {
    std::string title;
    std::string artist;
    std::string album;
    // Seconds; 0 when the player gave none.
    double duration = 0;
    // Seconds; 0 when the player gave none.
    double position = 0;
    // True only while playing (false when paused).
    bool isPlaying = false;

    friend bool operator==(const ScriptedNowPlaying&, const ScriptedNowPlaying&) = default;
};
