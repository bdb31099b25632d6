/*
 * Builds the service's helpers, wires their callbacks to it and keeps the published state.
 * Snapshots from the source enter through handle(), readings of a scripted player through show(),
 * and downloaded covers through applyFetchedArtwork(). Tracks from these paths are published by
 * setCurrentTrack(), which also remembers the cover and starts its colour analysis on the
 * background. The constructor sets up helpers and callbacks first and switches the music module on
 * last. clearPlaybackState() is the common reset, used when the module goes off, when the shown
 * app quits and when a scripted player is lost.
 */
#include "Features/Zodiz/Music/Services/AudioMediaService.h"

#include "Core/SystemServices/SettingsManagerProtocol.h"
#include "Features/Zodiz/Music/Services/BrowserTabTitleCheck.h"
#include "Features/Zodiz/Music/Services/TrackAppIcon.h"
#include "Features/Zodiz/Music/ZodizMusicCardRules.h"
#include "Platform/Background.h"
#include "Platform/UserDefaults.h"
#include "Platform/Workspace.h"
#include "Shared/Models/LegalAcceptance.h"
#include "Shared/UIComponents/DesignSystem/DominantColorExtractor.h"

#include <cmath>
#include <utility>

namespace {

// The rule used when the dependencies bring no canFetchArtwork of their own. Without a defaults
// store the answer is no.
bool defaultsAllowArtwork(const std::shared_ptr<platform::UserDefaults>& defaults) {
    if (!defaults) {
        return false;
    }
    return defaults->boolForKey("hasCompletedOnboarding") &&
           LegalAcceptance::hasAcceptedCurrentTerms(*defaults);
}

// The cover reduced to the extractor's sample size by picking the nearest
// pixel: the colours of a few hundred pixels are all the analysis needs.
platform::RGBAImage colorSample(const platform::RGBAImage& image) {
    constexpr int side = DominantColorExtractor::kSampleSize;
    platform::RGBAImage sample;
    // The byte count is computed in size_t, so a large cover does not overflow int. A cover
    // without area, or with fewer bytes than its size claims, gives a sample without pixels
    // instead of a read past the buffer.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() <
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        return sample;
    }
    sample.width = side;
    sample.height = side;
    sample.pixels.resize(static_cast<std::size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Integer division rounds down, so the largest index stays below the width and height.
            // With a side of 20 and a width of 300, x = 19 reads column 285. A cover smaller than
            // the side repeats pixels.
            const auto* from = image.pixel(x * image.width / side, y * image.height / side);
            std::copy(from, from + 4,
                      sample.pixels.begin() + (static_cast<std::ptrdiff_t>(y) * side + x) * 4);
        }
    }
    return sample;
}

} // namespace

AudioMediaService::AudioMediaService(Dependencies d)
    : runLoop_(d.runLoop), wallClock_(d.clock), workspace_(d.workspace), defaults_(std::move(d.defaults)),
      background_(d.background) {
    // Every published change reaches the object's own change signal first.
    const auto forward = [this](const platform::Signal&) { objectWillChange_.send({}); };
    willChangeForwards_.add(currentTrack_.subscribeWillChange(forward));
    willChangeForwards_.add(isPlaying_.subscribeWillChange(forward));
    willChangeForwards_.add(currentTime_.subscribeWillChange(forward));
    willChangeForwards_.add(artworkColors_.subscribeWillChange(forward));
    willChangeForwards_.add(activeBundleIdentifier_.subscribeWillChange(forward));
    willChangeForwards_.add(activeAppName_.subscribeWillChange(forward));
    willChangeForwards_.add(isShuffled_.subscribeWillChange(forward));
    willChangeForwards_.add(isRepeating_.subscribeWillChange(forward));

    clock_ = std::make_unique<PlaybackClock>(wallClock_, 0.0, 0.0, now());
    labelGate_ = std::make_unique<BrowserLabelGate>(runLoop_, wallClock_);

    // A player that is not running is started from its desktop entry.
    bridge_ =
        std::make_unique<MusicAppleScriptBridge>(d.scriptRunner, [this](const std::string& bundleIdentifier) {
            if (const auto url = workspace_.urlForApplication(bundleIdentifier)) {
                workspace_.openApplication(*url);
            }
        });
    // The helpers from here on are handed *bridge_, so the bridge has to exist first. They are
    // also declared after it in the class and are therefore destroyed before it.
    ducker_ = std::make_unique<MusicVolumeDucker>(*bridge_, runLoop_);
    activator_ = std::make_unique<SourceAppActivator>(*bridge_, workspace_);
    playerOverride_ =
        std::make_unique<PlayingPlayerOverride>(*bridge_, runLoop_, [this]() -> std::vector<MusicPlayerApp> {
            std::vector<MusicPlayerApp> players;
            // The running players are looked up anew on each call and listed in the order of
            // kAllCases.
            for (const auto app : MusicPlayerApps::kAllCases) {
                if (workspace_.isRunning(MusicPlayerApps::bundleIdentifier(app))) {
                    players.push_back(app);
                }
            }
            return players;
        });

    auto canFetch = d.canFetchArtwork;
    if (!canFetch) {
        // Captures its own shared pointer to the defaults and evaluates the rule on each call, so
        // terms accepted later count without rebuilding the service.
        canFetch = [defaults = defaults_] { return defaultsAllowArtwork(defaults); };
    }
    artworkFetcher_ = std::make_unique<MusicArtworkFetcher>(*bridge_, d.http, d.codec, background_, runLoop_,
                                                            std::move(canFetch));

    source_ = std::move(d.source);
    // scriptRunner is a reference member, so its address is that of the runner itself, not of the
    // parameter d, which ends with the constructor. The runner has to outlive the gate's use of
    // this reader.
    labelGate_->tabReader = [runner = &d.scriptRunner](const std::optional<std::string>& bundleIdentifier,
                                                       BrowserTabTitleCheck::TabsCompletion completion) {
        BrowserTabTitleCheck::readTabs(bundleIdentifier, *runner, std::move(completion));
    };

    source_->setOnUpdate(
        [life = std::weak_ptr<bool>(life_), this](const std::optional<NowPlayingSnapshot>& s) {
            if (life.lock()) {
                handle(s);
            }
        });
    playerOverride_->onNowPlaying = [life = std::weak_ptr<bool>(life_),
                                     this](const ScriptedNowPlaying& reading, MusicPlayerApp app) {
        if (life.lock()) {
            show(reading, app);
        }
    };
    // Clearing comes before the request: with no track left, a null snapshot in reply makes
    // apply() look for a fallback player instead of keeping the lost one on screen.
    playerOverride_->onLost = guarded([](AudioMediaService& self) {
        self.clearPlaybackState();
        self.refreshCurrentTrack();
    });
    artworkFetcher_->onArtwork = [life = std::weak_ptr<bool>(life_),
                                  this](std::shared_ptr<const platform::RGBAImage> image,
                                        const TrackInfo& track) {
        if (life.lock()) {
            applyFetchedArtwork(std::move(image), track);
        }
    };

    setupSystemObservers();

    // Last step, because switching the module on asks the source for a snapshot, and handling one
    // needs the helpers and callbacks set above.
    if (d.settingsManager != nullptr) {
        settingsSubscription_ = d.settingsManager->settingsPublisher().subscribe(
            [this, last = std::optional<bool>()](const TavrinSettings& settings) mutable {
                // An empty optional equals neither true nor false, so the first settings value
                // gets through. After that only a change of this flag does: true, true, false
                // makes two calls, and edits to other settings make none.
                if (last == settings.enableMusicModule) {
                    return;
                }
                last = settings.enableMusicModule;
                setMusicModuleEnabled(settings.enableMusicModule);
            });
    } else {
        setMusicModuleEnabled(true);
    }
}

AudioMediaService::~AudioMediaService() {
    // Callbacks still queued on the loop find the token gone.
    life_.reset();
    // The settings and workspace handlers capture this without the life token, so their
    // subscriptions are cancelled here while the object still exists.
    settingsSubscription_.cancel();
    cancellables_.cancelAll();
    source_->setOnUpdate(nullptr);
    playerOverride_->onNowPlaying = nullptr;
    playerOverride_->onLost = nullptr;
    artworkFetcher_->onArtwork = nullptr;
}

std::function<void()> AudioMediaService::guarded(std::function<void(AudioMediaService&)> work) {
    // The token is captured weakly. A strong copy would keep it alive after the destructor's
    // reset, the check would still pass, and work would run on a destroyed service.
    return [life = std::weak_ptr<bool>(life_), this, work = std::move(work)] {
        if (life.lock()) {
            work(*this);
        }
    };
}

// now() counts from 2001. apply() needs this form to work out a snapshot's age; intents and
// toggles are timed with plain now().
double AudioMediaService::nowSince1970() const {
    return now() + platform::kSecondsFrom1970To2001;
}

bool AudioMediaService::isSpotifyRunning() const {
    return workspace_.isRunning(TrackInfo::kSpotifyBundleIdentifier);
}

std::shared_ptr<const platform::RGBAImage> AudioMediaService::resolveAppIcon(const TrackInfo& track) const {
    // The leading :: selects the free function. Without it the name would find this member, which
    // takes no workspace.
    return ::resolveAppIcon(track, workspace_);
}

// MARK: - Module switch

void AudioMediaService::setMusicModuleEnabled(bool enabled) {
    // Switching off clears the state even when there is no adapter; switching on without one does
    // nothing.
    if (!enabled) {
        if (source_->hasAdapter() && source_->isListening()) {
            source_->stopListening();
        }
        timelineTimer_.cancel();
        clearPlaybackState();
        // clearPlaybackState() leaves the remembered covers alone, so the module switch drops them
        // itself.
        artworkMemory_.entries.clear();
        return;
    }
    if (!source_->hasAdapter()) {
        return;
    }
    // A repeated call with true starts no second stream but still asks for a fresh snapshot.
    if (!source_->isListening()) {
        source_->startListening();
    }
    source_->requestSnapshot();
}

void AudioMediaService::refreshCurrentTrack() {
    if (source_->hasAdapter()) {
        source_->requestSnapshot();
    }
}

// Leaves the published state, the timers and the remembered covers as they are, unlike switching
// the module off.
void AudioMediaService::shutdown() {
    source_->stopListeningNow();
}

// MARK: - System observers

void AudioMediaService::setupSystemObservers() {
    cancellables_.add(workspace_.didTerminateApplication().subscribe(
        [this](const platform::RunningApplication& app) {
            // Compared with the app shown when the handler runs, so another player quitting
            // changes nothing.
            if (activeBundleIdentifier_.get() && app.bundleIdentifier == activeBundleIdentifier_.get()) {
                clearPlaybackState();
            }
        },
        &runLoop_));
    cancellables_.add(workspace_.didActivateApplication().subscribe(
        [this](const platform::RunningApplication& app) {
            const auto& track = currentTrack_.get();
            // While the shown track is Spotify's, the activation of any app counts, so switching
            // away from Spotify rereads shuffle and repeat too. Spotify itself coming forward
            // counts whatever track is shown.
            const bool spotify =
                app.bundleIdentifier == TrackInfo::kSpotifyBundleIdentifier || (track && track->isSpotify());
            if (spotify && isMusicPageActiveProvider()) {
                refreshSpotifyPlaybackModes();
            }
        },
        &runLoop_));
}

// MARK: - Track and artwork colours

void AudioMediaService::setCurrentTrack(std::optional<TrackInfo> track) {
    // A copy, because set() replaces the value and handleTrackChanged() needs both. Calling
    // currentTrack_.set() directly would leave the colours and the cover memory behind the shown
    // track.
    auto old = currentTrack_.get();
    currentTrack_.set(std::move(track));
    handleTrackChanged(old, currentTrack_.get());
}

void AudioMediaService::setPlaying(bool playing) {
    isPlaying_.set(playing);
    updateTimelineTicker();
}

void AudioMediaService::cancelArtworkColorTask() {
    // The next result carries an older number and is dropped.
    ++artworkColorTask_;
}

// The colour changes are animated by the views that draw them (ease in and
// out, 0.5 s when the colours go, 0.6 s when new ones arrive); the service
// only assigns.
void AudioMediaService::handleTrackChanged(const std::optional<TrackInfo>& oldValue,
                                           const std::optional<TrackInfo>& newValue) {
    if (!newValue) {
        cancelArtworkColorTask();
        artworkColors_.set(std::nullopt);
        return;
    }
    if (newValue->artwork) {
        artworkMemory_.remember(newValue->artwork, *newValue);
        // The covers are compared by pointer, not by pixels. The same image under the same title
        // keeps its colours, while a new copy of an identical cover is analysed again.
        if (oldValue && oldValue->artwork == newValue->artwork && oldValue->title == newValue->title) {
            return;
        }
        extractArtworkColors(newValue->artwork);
        return;
    }
    // A track without a cover must not inherit colours: a running analysis is made void and the
    // colours of the previous cover are removed.
    cancelArtworkColorTask();
    if (artworkColors_.get()) {
        artworkColors_.set(std::nullopt);
    }
}

// The colours already shown stay until the new result arrives. Each analysis remembers its number:
// if cover A starts as 5 and cover B raises the counter to 6, the late result for A finds 5 != 6
// and is dropped.
void AudioMediaService::extractArtworkColors(const std::shared_ptr<const platform::RGBAImage>& image) {
    cancelArtworkColorTask();
    const auto task = artworkColorTask_;
    // The analysis owns the image, so its pixels survive a track change meanwhile. The completion
    // holds it weakly and does not keep an abandoned cover in memory.
    background_.deliver<std::optional<ArtworkColors>>(
        runLoop_, [image] { return DominantColorExtractor::analyze(colorSample(*image)); },
        [life = std::weak_ptr<bool>(life_), this, task,
         weakImage = std::weak_ptr<const platform::RGBAImage>(image)](std::optional<ArtworkColors> colors) {
            if (!life.lock() || task != artworkColorTask_) {
                return;
            }
            const auto& track = currentTrack_.get();
            const auto shown = weakImage.lock();
            // The colours count only while this very image object belongs to the shown track. A
            // result without colours is assigned as well and takes down the old ones.
            if (!track || !shown || track->artwork != shown) {
                return;
            }
            artworkColors_.set(colors);
        });
}

void AudioMediaService::applyFetchedArtwork(std::shared_ptr<const platform::RGBAImage> image,
                                            const TrackInfo& track) {
    const auto& current = currentTrack_.get();
    // A download can end after the track has changed; such a cover is dropped. The app and the
    // album are not compared.
    if (!current || current->title != track.title || current->artist != track.artist) {
        return;
    }
    // Starts from the track shown now, not from the one the download was asked for, so a duration
    // or album updated meanwhile is kept.
    auto updated = *current;
    updated.artwork = std::move(image);
    setCurrentTrack(std::move(updated));
}

// MARK: - Reset

void AudioMediaService::clearPlaybackState() {
    // Pending work is ended before the values are wiped. mediaRemoteGeneration_, lastKnownAppType_
    // and artworkMemory_ survive: a generation starting over could match a check left from an
    // earlier snapshot, the app type still helps activateSourceApp(), and a returning track finds
    // its cover.
    playerOverride_->end();
    labelGate_->cancel();
    commandConfirmationTask_.cancel();
    unconfirmedCommand_.reset();
    cancelArtworkColorTask();
    artworkFetcher_->reset();
    setCurrentTrack(std::nullopt);
    setPlaying(false);
    currentTime_.set(0);
    clock_->reset();
    playbackIntent_.reset();
    activeBundleIdentifier_.set(std::nullopt);
    activeAppName_.set(std::nullopt);
    isShuffled_.set(false);
    isRepeating_.set(false);
    lastShuffleToggleTime_.reset();
    lastRepeatToggleTime_.reset();
    artworkColors_.set(std::nullopt);
}

// MARK: - Scripted display

void AudioMediaService::show(const ScriptedNowPlaying& reading, MusicPlayerApp app) {
    const std::string bundleIdentifier(MusicPlayerApps::bundleIdentifier(app));
    const std::string name = app == MusicPlayerApp::spotify ? "Spotify" : "Apple Music";
    const auto kind =
        app == MusicPlayerApp::spotify ? MusicAppType::Kind::spotify : MusicAppType::Kind::appleMusic;

    const auto& current = currentTrack_.get();
    // Title and app decide here; apply() compares title and artist instead.
    const bool sameTrack =
        current && current->title == reading.title && current->bundleIdentifier == bundleIdentifier;

    activeBundleIdentifier_.set(bundleIdentifier);
    activeAppName_.set(name);
    lastKnownAppType_ = MusicAppType{kind, {}, {}};

    const double t = now();
    bool playing = reading.isPlaying;
    // For a short while the user's last play or pause outranks the reading, which may predate it.
    // With a window of 1.2 s, a pause at 10.0 still holds against a playing reading at 10.8, but
    // not at 11.3.
    if (playbackIntent_ && t - playbackIntent_->timestamp < intentWindowSeconds_) {
        playing = playbackIntent_->isPlaying;
    }
    setPlaying(playing);
    currentPlaybackRate_ = 1;

    // Brings the clock up to t first, so that c is comparable with the position just read.
    clock_->tick(std::nullopt, t);
    const double c = clock_->currentTime().get();
    clock_->updateTrack(reading.duration);
    // Small differences on the same track leave the clock running, which avoids visible jumps.
    // With the clock at 60, a reading of 61.8 changes nothing and one of 63 recalibrates. Another
    // track takes the reading's position at once.
    if (!(sameTrack && std::abs(reading.position - c) <= 2.5)) {
        currentTime_.set(reading.position);
        clock_->calibrate(reading.position, playing, 1, t);
    }
    clock_->setPlaying(playing, t);

    std::shared_ptr<const platform::RGBAImage> artwork;
    if (sameTrack && currentTrack_.get()->artwork) {
        artwork = currentTrack_.get()->artwork;
    } else {
        artwork = artworkMemory_.artwork(bundleIdentifier, reading.title, reading.artist);
    }

    TrackInfo track;
    track.title = reading.title;
    track.artist = reading.artist;
    track.album = reading.album;
    track.duration = reading.duration;
    track.appType = MusicAppType{kind, {}, {}};
    track.bundleIdentifier = bundleIdentifier;
    track.applicationName = name;
    track.artwork = std::move(artwork);
    // An unchanged reading stops here, with no new publication and no cover request.
    if (currentTrack_.get() == track) {
        return;
    }
    // Published before the fetch, because applyFetchedArtwork() accepts a cover only for the track
    // on show.
    setCurrentTrack(track);
    artworkFetcher_->fetchIfNeeded(track);
}

// MARK: - The player and its volume

void AudioMediaService::openApplication(const std::string& bundleIdentifier) {
    ZodizMusicCardRules::openApp(workspace_, bundleIdentifier);
}

bool AudioMediaService::canOpenApplication(const std::string& bundleIdentifier) const {
    return workspace_.urlForApplication(bundleIdentifier).has_value();
}

void AudioMediaService::activateSourceApp() {
    const auto& track = currentTrack_.get();
    // The identifier and the name fall back to the track's separately. With nothing shown both go
    // out empty, and lastKnownAppType_ is the hint that remains.
    auto bundleIdentifier = activeBundleIdentifier_.get();
    if (!bundleIdentifier && track) {
        bundleIdentifier = track->bundleIdentifier;
    }
    auto appName = activeAppName_.get();
    if (!appName && track) {
        appName = track->applicationName;
    }
    activator_->activate(bundleIdentifier, appName, track && track->isSpotify(), lastKnownAppType_);
}

void AudioMediaService::openActiveMusicApp() {
    activateSourceApp();
}

void AudioMediaService::performAudioDucking(double duckedRatio, double duration) {
    // Paused music is not ducked, and neither is an app for which duckingTarget() finds no player.
    if (!isPlaying_.get()) {
        return;
    }
    const auto target =
        MusicPlayerApps::duckingTarget(activeBundleIdentifier_.get(), [this](MusicPlayerApp app) {
            return workspace_.isRunning(MusicPlayerApps::bundleIdentifier(app));
        });
    if (!target) {
        return;
    }
    ducker_->duck(std::string(MusicPlayerApps::scriptName(*target)), duckedRatio, duration);
}

// Does not ask whether music plays, so a player paused while ducked still reaches the ducker's
// restore.
void AudioMediaService::restoreDuckedVolume() {
    ducker_->restore();
}

void AudioMediaService::restoreDuckedVolumeImmediately() {
    ducker_->restoreImmediately();
}

std::optional<int> AudioMediaService::preDuckingVolume() const {
    return ducker_->preDuckingVolume();
}

std::optional<std::string> AudioMediaService::preDuckingApp() const {
    return ducker_->preDuckingApp();
}
