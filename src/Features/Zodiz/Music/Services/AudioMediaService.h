#pragma once

#include "Core/Architecture/SharedInstance.h"
#include "Features/Zodiz/Music/Models/MusicAppType.h"
#include "Features/Zodiz/Music/Models/TrackInfo.h"
#include "Features/Zodiz/Music/Services/ArtworkMemory.h"
#include "Features/Zodiz/Music/Services/AudioMediaServiceProtocol.h"
#include "Features/Zodiz/Music/Services/BrowserLabelGate.h"
#include "Features/Zodiz/Music/Services/MediaRemoteSource.h"
#include "Features/Zodiz/Music/Services/MusicAppleScriptBridge.h"
#include "Features/Zodiz/Music/Services/MusicArtworkFetcher.h"
#include "Features/Zodiz/Music/Services/MusicVolumeDucker.h"
#include "Features/Zodiz/Music/Services/PlaybackClock.h"
#include "Features/Zodiz/Music/Services/PlayingPlayerOverride.h"
#include "Features/Zodiz/Music/Services/SourceAppActivator.h"
#include "Platform/Clock.h"
#include "Platform/ImageCodec.h"
#include "Platform/Published.h"
#include "Platform/RunLoop.h"
#include "Shared/UIComponents/DesignSystem/ArtworkColors.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class SettingsManagerProtocol;
class AppleScriptRunner;

namespace platform {
class Background;
class HttpClient;
class ImageCodec;
class UserDefaults;
class Workspace;
} // namespace platform

// The one now-playing service: what plays, whether it plays, where in the
// track it is, which app plays it and in which colours its cover is drawn,
// and the user's transport commands to that app.
//
// It listens to the session's now-playing information through its source,
// filters each snapshot through the browser label gate and merges the result
// into its published state (AudioMediaServiceMerge.cpp); when the session is
// empty or paused the scripted fallback player may show the streaming
// player instead. Commands are optimistic and taken back when no snapshot
// confirms them (AudioMediaServiceCommands.cpp); a ticker advances the clock
// while a timeline is on screen, and the streaming player's shuffle and
// repeat are read now and then (AudioMediaServiceTimeline.cpp).
//
// Main thread only. Every callback and delayed step holds the service
// through a life token and ends quietly once it is gone; the only call that
// waits is shutdown().
class AudioMediaService final : public AudioMediaServiceProtocol, public SharedInstance<AudioMediaService> {
public:
    using PlayerCommand = MusicAppleScriptBridge::PlayerCommand;

    struct Dependencies {
        platform::RunLoop& runLoop;
        const platform::Clock& clock;
        AppleScriptRunner& scriptRunner;
        platform::Workspace& workspace;
        platform::HttpClient& http;
        // Decodes downloaded covers; the background also computes the covers' colours.
        const platform::ImageCodec& codec;
        platform::Background& background;
        // None: the music module is switched on at once and for good.
        SettingsManagerProtocol* settingsManager = nullptr;
        // Whether a cover may be downloaded; none: onboarding completed and
        // the current terms accepted in `defaults`.
        std::function<bool()> canFetchArtwork;
        std::shared_ptr<platform::UserDefaults> defaults;
        // The source as the root made it: with an adapter, or without one
        // under tests and when the adapter is missing. Never null.
        std::unique_ptr<MediaRemoteSource> source;
    };

    explicit AudioMediaService(Dependencies dependencies);
    ~AudioMediaService() override;
    AudioMediaService(const AudioMediaService&) = delete;
    AudioMediaService& operator=(const AudioMediaService&) = delete;

    // MARK: Published state

    platform::Published<std::optional<TrackInfo>>& currentTrack() override { return currentTrack_; }
    platform::Published<bool>& isPlaying() override { return isPlaying_; }
    platform::Published<double>& currentTime() override { return currentTime_; }
    platform::Published<std::optional<ArtworkColors>>& artworkColors() override { return artworkColors_; }
    platform::Published<std::optional<std::string>>& activeBundleIdentifier() override {
        return activeBundleIdentifier_;
    }
    platform::Published<std::optional<std::string>>& activeAppName() override { return activeAppName_; }
    platform::Published<bool>& isShuffled() override { return isShuffled_; }
    platform::Published<bool>& isRepeating() override { return isRepeating_; }
    platform::Subject<platform::Signal>& objectWillChange() override { return objectWillChange_; }
    bool isTimelineActive() const override { return timelineTimer_.isScheduled(); }
    PlaybackClock& clock() override { return *clock_; }
    MediaRemoteSourceProtocol& source() override { return *source_; }
    std::shared_ptr<const platform::RGBAImage> resolveAppIcon(const TrackInfo& track) const override;

    // MARK: Operations of the protocol

    void togglePlayPause() override;
    void nextTrack() override;
    void previousTrack() override;
    void seek(double seconds) override;
    void refreshCurrentTrack() override;
    void openActiveMusicApp() override;
    void activateSourceApp() override;
    void toggleShuffle() override;
    void toggleRepeat() override;
    void performAudioDucking(double duckedRatio, double duration) override;
    void restoreDuckedVolume() override;
    void restoreDuckedVolumeImmediately() override;
    void refreshSpotifyPlaybackModes() override;
    void timelineDidAppear() override;
    void timelineDidDisappear() override;
    void openApplication(const std::string& bundleIdentifier) override;
    bool canOpenApplication(const std::string& bundleIdentifier) const override;

    // MARK: Operations of the service only

    void play();
    void pause();
    void setMusicModuleEnabled(bool enabled);
    void clearPlaybackState();
    // Stops the adapter's stream and returns once it is stopped.
    void shutdown();

    PlayingPlayerOverride& playerOverride() { return *playerOverride_; }
    BrowserLabelGate& labelGate() { return *labelGate_; }
    MediaRemoteSource& mediaRemoteSource() { return *source_; }
    std::int64_t mediaRemoteGeneration() const { return mediaRemoteGeneration_; }
    std::optional<int> preDuckingVolume() const;
    std::optional<std::string> preDuckingApp() const;

    // Whether the notch shows its music page; the root points it at the
    // notch view model. False until then.
    std::function<bool()> isMusicPageActiveProvider = [] { return false; };
    // How long a sent command waits for a snapshot before it is taken back.
    double commandConfirmationSeconds = 2.5;

private:
    // The user's last play or pause.
    struct PlaybackIntent {
        bool isPlaying;
        double timestamp;
    };
    // The state before the first command no snapshot has confirmed yet.
    struct UnconfirmedCommand {
        std::int64_t generation;
        bool isPlaying;
        double position;
        double sentAt;
    };

    double now() const { return wallClock_.now(); }
    // Seconds since 1970, the unit of a snapshot's timestamp.
    double nowSince1970() const;
    bool isSpotifyRunning() const;
    // Runs `work` with the service when it still exists.
    std::function<void()> guarded(std::function<void(AudioMediaService&)> work);

    // AudioMediaService.cpp
    void setupSystemObservers();
    void setCurrentTrack(std::optional<TrackInfo> track);
    void setPlaying(bool playing);
    void handleTrackChanged(const std::optional<TrackInfo>& oldValue,
                            const std::optional<TrackInfo>& newValue);
    void extractArtworkColors(const std::shared_ptr<const platform::RGBAImage>& image);
    void cancelArtworkColorTask();
    void applyFetchedArtwork(std::shared_ptr<const platform::RGBAImage> image, const TrackInfo& track);
    void show(const ScriptedNowPlaying& nowPlaying, MusicPlayerApp app);

    // AudioMediaServiceMerge.cpp
    void handle(const std::optional<NowPlayingSnapshot>& snapshot);
    void apply(const std::optional<NowPlayingSnapshot>& snapshot);
    void checkNativeFallbackPlayers();
    void lookForPlayingPlayer(const std::optional<std::string>& pausedBundleIdentifier);

    // AudioMediaServiceCommands.cpp
    void sendControl(const PlayerCommand& command, const std::function<void()>& mediaRemote);
    void expectConfirmation();
    void revertUnconfirmedCommand();

    // AudioMediaServiceTimeline.cpp
    void updateTimelineTicker();
    void startTimelineTicker();
    void stepTimeline();
    void periodicSpotifySync();
    void correctClock(const SpotifyPlaybackModes& reading, double askedAt);

    platform::RunLoop& runLoop_;
    const platform::Clock& wallClock_;
    platform::Workspace& workspace_;
    std::shared_ptr<platform::UserDefaults> defaults_;
    platform::Background& background_;
    std::shared_ptr<bool> life_ = std::make_shared<bool>(true);

    platform::Subject<platform::Signal> objectWillChange_;
    platform::Published<std::optional<TrackInfo>> currentTrack_;
    platform::Published<bool> isPlaying_{false};
    platform::Published<double> currentTime_{0.0};
    platform::Published<std::optional<ArtworkColors>> artworkColors_;
    platform::Published<std::optional<std::string>> activeBundleIdentifier_;
    platform::Published<std::optional<std::string>> activeAppName_;
    platform::Published<bool> isShuffled_{false};
    platform::Published<bool> isRepeating_{false};
    platform::SubscriptionSet willChangeForwards_;

    std::unique_ptr<PlaybackClock> clock_;
    std::unique_ptr<MediaRemoteSource> source_;
    std::unique_ptr<MusicAppleScriptBridge> bridge_;
    std::unique_ptr<MusicVolumeDucker> ducker_;
    std::unique_ptr<SourceAppActivator> activator_;
    std::unique_ptr<PlayingPlayerOverride> playerOverride_;
    std::unique_ptr<MusicArtworkFetcher> artworkFetcher_;
    std::unique_ptr<BrowserLabelGate> labelGate_;

    platform::SubscriptionSet cancellables_;
    platform::Timer timelineTimer_;
    int visibleTimelines_ = 0;
    // Identifies the colour extraction under way; a result of another one is dropped.
    std::uint64_t artworkColorTask_ = 0;
    std::optional<PlaybackIntent> playbackIntent_;
    double intentWindowSeconds_ = 1.2;
    // None: the distant past.
    std::optional<double> lastShuffleToggleTime_;
    std::optional<double> lastRepeatToggleTime_;
    double modeToggleWindowSeconds_ = 2;
    double currentPlaybackRate_ = 1;
    MusicAppType lastKnownAppType_{MusicAppType::Kind::spotify, {}, {}};
    ArtworkMemory artworkMemory_;
    bool isRefreshingSpotifyModes_ = false;
    std::uint64_t spotifySyncStepCounter_ = 0;
    platform::Subscription settingsSubscription_;
    std::int64_t mediaRemoteGeneration_ = 0;
    std::optional<UnconfirmedCommand> unconfirmedCommand_;
    platform::Timer commandConfirmationTask_;
};
