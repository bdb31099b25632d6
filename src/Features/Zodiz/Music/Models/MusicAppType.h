#pragma once

#include <cstdint>
#include <string>

// Which kind of app a track comes from. Browsers and other apps carry their
// name (and an app its identifier); the two scriptable players and an unknown
// source carry nothing.
struct MusicAppType final {
    enum class Kind : std::uint8_t { browser, systemApp, appleMusic, spotify, unknown };

    Kind kind = Kind::unknown;
    std::string name;
    std::string bundleIdentifier;

    friend bool operator==(const MusicAppType&, const MusicAppType&) = default;
};
