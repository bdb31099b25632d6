#pragma once

#include "Features/Zodiz/Music/Models/TrackInfo.h"
#include "Features/Zodiz/Music/Services/MediaRemoteSourceProtocol.h"
#include "Platform/Published.h"

#include <memory>
#include <optional>
#include <string>

// The now-playing state as the notch reads it. Main thread only.
class AudioMediaServiceProtocol {
public:
    virtual ~AudioMediaServiceProtocol() = default;

    // The track now playing or last known; none when there is none or the music module is off.
    virtual platform::Published<std::optional<TrackInfo>>& currentTrack() = 0;
    virtual platform::Published<bool>& isPlaying() = 0;
    // The player the current state comes from; none when there is none.
    virtual platform::Published<std::optional<std::string>>& activeBundleIdentifier() = 0;
    // Sent before any published change of the service.
    virtual platform::Subject<platform::Signal>& objectWillChange() = 0;

    // Reads Spotify's shuffle and repeat modes off the main thread; nothing
    // when Spotify does not run.
    virtual void refreshSpotifyPlaybackModes() = 0;
    virtual MediaRemoteSourceProtocol& source() = 0;
    // The icon of the track's player, looked up by its identifier; none when unknown.
    virtual std::shared_ptr<const platform::RGBAImage> resolveAppIcon(const TrackInfo& track) const = 0;
};
