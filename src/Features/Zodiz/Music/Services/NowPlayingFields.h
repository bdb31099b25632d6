#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The typed keys of one adapter record; every field is absent when unknown.
// Times are in microseconds (the timestamp since 1970-01-01 UTC).
struct NowPlayingFields final {
    std::optional<std::string> title;
    std::optional<std::string> artist;
    std::optional<std::string> album;
    std::optional<std::string> bundleIdentifier;
    std::optional<std::string> parentApplicationBundleIdentifier;
    std::optional<bool> isPlaying;
    std::optional<double> durationMicros;
    std::optional<double> elapsedTimeMicros;
    std::optional<double> timestampEpochMicros;
    std::optional<double> playbackRate;
    std::optional<std::vector<std::uint8_t>> artworkData;

    NowPlayingFields() = default;
    // Reads the payload keys of `values` (an object; anything else gives no
    // fields). A value of the wrong type reads as absent; "playing" also
    // takes a number (non-zero is true) and the numbers take booleans (true
    // is 1). A microsecond count that does not fit a signed 64-bit integer
    // reads as absent, so no later conversion to whole microseconds
    // overflows. The artwork comes already decoded.
    NowPlayingFields(const nlohmann::json& values, std::optional<std::vector<std::uint8_t>> artworkData);

    // An owning app is named and there is a title or a known playing state.
    bool hasMedia() const;

    friend bool operator==(const NowPlayingFields&, const NowPlayingFields&) = default;
};
