/*
 * Satisfies the audio service interface with members that this class never changes after
 * construction. The accessors return references, so real published values, a clock and a subject
 * have to exist for callers to read or observe, even though no command touches them. The object
 * also acts as its own snapshot source, whose request does nothing.
 */
#pragma once

#include "Features/Zodiz/Music/Services/AudioMediaServiceProtocol.h"
#include "Features/Zodiz/Music/Services/PlaybackClock.h"
#include "Platform/Clock.h"

// Absent: for a notch built without the now-playing engine. Nothing plays,
// no snapshot is ever read and every command does nothing.
class AbsentAudioMediaService final : public AudioMediaServiceProtocol, private MediaRemoteSourceProtocol {
public:
    platform::Published<std::optional<TrackInfo>>& currentTrack() override { return track_; }
    platform::Published<bool>& isPlaying() override { return playing_; }
    platform::Published<double>& currentTime() override { return time_; }
    platform::Published<std::optional<ArtworkColors>>& artworkColors() override { return colors_; }
    // The identifier and the app name share one member, as both are optional strings that stay as
    // constructed; a write through either reference would show in both.
    platform::Published<std::optional<std::string>>& activeBundleIdentifier() override { return player_; }
    platform::Published<std::optional<std::string>>& activeAppName() override { return player_; }
    // Shuffle and repeat share one flag in the same way, so it must not be written through either
    // accessor.
    platform::Published<bool>& isShuffled() override { return off_; }
    platform::Published<bool>& isRepeating() override { return off_; }
    bool isTimelineActive() const override { return false; }
    PlaybackClock& clock() override { return clock_; }
    platform::Subject<platform::Signal>& objectWillChange() override { return willChange_; }
    void togglePlayPause() override {}
    void nextTrack() override {}
    void previousTrack() override {}
    void seek(double) override {}
    void refreshCurrentTrack() override {}
    void openActiveMusicApp() override {}
    void activateSourceApp() override {}
    void toggleShuffle() override {}
    void toggleRepeat() override {}
    void performAudioDucking(double, double) override {}
    void restoreDuckedVolume() override {}
    void restoreDuckedVolumeImmediately() override {}
    void refreshSpotifyPlaybackModes() override {}
    // The source base is inherited privately, so only code inside the class can make this
    // conversion; callers get the source through here.
    MediaRemoteSourceProtocol& source() override { return *this; }
    // A null pointer, meaning there is no icon.
    std::shared_ptr<const platform::RGBAImage> resolveAppIcon(const TrackInfo&) const override { return {}; }

private:
    // Nothing ever plays, so the clock never reads the time.
    class StoppedClock final : public platform::Clock {
    public:
        double now() const override { return 0; }
        double monotonic() const override { return 0; }
    };

    // Does not answer the request in any form, so a caller must not wait for a snapshot.
    void requestSnapshot() override {}

    platform::Published<std::optional<TrackInfo>> track_;
    platform::Published<bool> playing_{false};
    platform::Published<double> time_{0.0};
    platform::Published<std::optional<ArtworkColors>> colors_;
    platform::Published<std::optional<std::string>> player_;
    platform::Published<bool> off_{false};
    // Declared before clock_ because members are constructed in declaration order and clock_
    // receives this one in its initializer; swapping the two would pass an object not yet
    // constructed.
    StoppedClock stopped_;
    PlaybackClock clock_{stopped_, 0, 0, 0};
    platform::Subject<platform::Signal> willChange_;
};
