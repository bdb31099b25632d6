#pragma once

#include "Features/Zodiz/Music/Models/TrackInfo.h"
#include "Features/Zodiz/Music/Services/MediaRemoteSourceProtocol.h"
#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/ArtworkColors.h"

#include <memory>
#include <optional>
#include <string>

class PlaybackClock;

// The now-playing state and commands as the notch, the hub and the theme
// read them. Main thread only; every operation returns at once.
class AudioMediaServiceProtocol {
public:
    virtual ~AudioMediaServiceProtocol() = default;

    // The track now playing or last known; none when there is none or the music module is off.
    virtual platform::Published<std::optional<TrackInfo>>& currentTrack() = 0;
    virtual platform::Published<bool>& isPlaying() = 0;
    // Seconds at the last anchoring; the moving position is clock().
    virtual platform::Published<double>& currentTime() = 0;
    // The two colours of the current cover; none without one.
    virtual platform::Published<std::optional<ArtworkColors>>& artworkColors() = 0;
    // The player the current state comes from; none when there is none.
    virtual platform::Published<std::optional<std::string>>& activeBundleIdentifier() = 0;
    virtual platform::Published<std::optional<std::string>>& activeAppName() = 0;
    // The streaming player's shuffle and repeat, as last read or toggled.
    virtual platform::Published<bool>& isShuffled() = 0;
    virtual platform::Published<bool>& isRepeating() = 0;
    // Whether the timeline ticker runs.
    virtual bool isTimelineActive() const = 0;
    // The one interpolated position every timeline draws; the same object
    // for the service's whole life.
    virtual PlaybackClock& clock() = 0;
    // Sent before any published change of the service.
    virtual platform::Subject<platform::Signal>& objectWillChange() = 0;

    virtual void togglePlayPause() = 0;
    virtual void nextTrack() = 0;
    virtual void previousTrack() = 0;
    // Seconds from the start of the track.
    virtual void seek(double seconds) = 0;
    // Asks the source for one reading.
    virtual void refreshCurrentTrack() = 0;
    virtual void openActiveMusicApp() = 0;
    virtual void activateSourceApp() = 0;
    virtual void toggleShuffle() = 0;
    virtual void toggleRepeat() = 0;
    // One more, or one less, timeline on screen (never below none); the
    // ticker runs while a track plays and at least one is visible. Views
    // call these through a TimelineVisibilityGuard, so they come in pairs.
    virtual void timelineDidAppear() = 0;
    virtual void timelineDidDisappear() = 0;
    // Opens the installed app with this identifier, raised when it runs
    // already; nothing when no such app is installed.
    virtual void openApplication(const std::string& bundleIdentifier) = 0;
    // Whether an app with this identifier is installed here (a desktop
    // entry names it), so that openApplication can act on it.
    virtual bool canOpenApplication(const std::string& bundleIdentifier) const = 0;
    // Lowers the playing player's volume to `duckedRatio` of it for `duration` seconds.
    virtual void performAudioDucking(double duckedRatio, double duration) = 0;
    virtual void restoreDuckedVolume() = 0;
    // Restores a ducked volume before returning (at quit).
    virtual void restoreDuckedVolumeImmediately() = 0;

    // Reads Spotify's shuffle and repeat modes off the main thread; nothing
    // when Spotify does not run.
    virtual void refreshSpotifyPlaybackModes() = 0;
    virtual MediaRemoteSourceProtocol& source() = 0;
    // The icon of the track's player, looked up by its identifier; none when unknown.
    virtual std::shared_ptr<const platform::RGBAImage> resolveAppIcon(const TrackInfo& track) const = 0;
};
