#pragma once

#include "Platform/MediaSession.h"

#include <optional>
#include <string>

// Where the now-playing adapter is: our own executable that reads the
// desktop's media players and prints now-playing records, installed beside
// the application's executable.
struct MediaRemoteAdapterLocation final {
    static constexpr const char* kExecutableName = "tavrin-mpris-adapter";

    std::string executablePath; // absolute

    // The adapter in the folder of the running executable; none when that
    // folder is unknown or holds no executable adapter.
    static std::optional<MediaRemoteAdapterLocation> besideApplication(const platform::MediaSession& session);

    friend bool operator==(const MediaRemoteAdapterLocation&, const MediaRemoteAdapterLocation&) = default;
};
