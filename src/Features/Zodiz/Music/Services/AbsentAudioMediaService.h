#pragma once

#include "Features/Zodiz/Music/Services/AudioMediaServiceProtocol.h"

// Absent: stands in until the now-playing engine exists. Nothing plays, no
// snapshot is ever read and no mode is refreshed.
class AbsentAudioMediaService final : public AudioMediaServiceProtocol, private MediaRemoteSourceProtocol {
public:
    platform::Published<std::optional<TrackInfo>>& currentTrack() override { return track_; }
    platform::Published<bool>& isPlaying() override { return playing_; }
    platform::Published<std::optional<std::string>>& activeBundleIdentifier() override { return player_; }
    platform::Subject<platform::Signal>& objectWillChange() override { return willChange_; }
    void refreshSpotifyPlaybackModes() override {}
    MediaRemoteSourceProtocol& source() override { return *this; }
    std::shared_ptr<const platform::RGBAImage> resolveAppIcon(const TrackInfo&) const override { return {}; }

private:
    void requestSnapshot() override {}

    platform::Published<std::optional<TrackInfo>> track_;
    platform::Published<bool> playing_{false};
    platform::Published<std::optional<std::string>> player_;
    platform::Subject<platform::Signal> willChange_;
};
