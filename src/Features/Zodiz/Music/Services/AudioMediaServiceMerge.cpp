// How a snapshot of the session becomes the published state: what is shown
// stays wherever the report looks wrong (a lagging playing flag, a stale
// position, a missing duration, a paused source while a player plays).
#include "Features/Zodiz/Music/Services/AudioMediaService.h"

#include <cmath>

namespace {

constexpr double kModeToggleClockHoldSeconds = 3;
constexpr double kOneDaySeconds = 86400;
constexpr double kDriftToleranceSeconds = 2.5;
constexpr double kBehindToleranceSeconds = 6;

} // namespace

void AudioMediaService::handle(const std::optional<NowPlayingSnapshot>& snapshot) {
    // Counted before the label gate decides, so even a snapshot the gate does not pass on confirms
    // a sent command. A null snapshot confirms nothing.
    if (snapshot) {
        ++mediaRemoteGeneration_;
    }
    labelGate_->submit(
        snapshot, currentTrack_.get(),
        [life = std::weak_ptr<bool>(life_), this](const std::optional<NowPlayingSnapshot>& passed) {
            if (life.lock()) {
                apply(passed);
            }
        });
}

void AudioMediaService::apply(const std::optional<NowPlayingSnapshot>& snapshot) {
    if (!snapshot) {
        // A null snapshot is no proof that playback ended: a shown track stays, and a fallback
        // player is looked for only when nothing is shown.
        if (!currentTrack_.get()) {
            checkNativeFallbackPlayers();
        }
        return;
    }
    const NowPlayingSnapshot& s = *snapshot;
    if (s.isEmptySession()) {
        // Cleared first, because the fallback check holds only while there is no current track.
        clearPlaybackState();
        checkNativeFallbackPlayers();
        return;
    }

    // A scripted player keeps the notch until the session plays, or until
    // its own app reports.
    if (const auto overriding = playerOverride_->app()) {
        // The playing flag outranks the rate: false with a rate of 1 counts as paused. With
        // neither present the session counts as paused.
        const bool countsAsPlaying =
            s.isPlaying ? *s.isPlaying : (s.playbackRate.has_value() && *s.playbackRate > 0);
        if (!countsAsPlaying &&
            s.bundleIdentifier != std::string(MusicPlayerApps::bundleIdentifier(*overriding))) {
            return;
        }
        playerOverride_->end();
    }

    activeBundleIdentifier_.set(s.bundleIdentifier);
    activeAppName_.set(s.applicationName);

    const auto& shown = currentTrack_.get();
    const bool sameTrack = shown && shown->title == s.title && shown->artist == s.artist;
    double d = 0;
    // A missing duration keeps the known one for the same track: 240 shown and 0 reported stays
    // 240. A new track starts with 0, meaning unknown.
    if (s.durationSeconds > 0) {
        d = s.durationSeconds;
    } else if (sameTrack) {
        d = shown->duration;
    }

    double r = s.playbackRate ? *s.playbackRate : (s.isPlaying.value_or(false) ? 1.0 : 0.0);
    // Kept above zero, since positions are projected by multiplying with it; a paused rate of 0 is
    // stored as 1.
    currentPlaybackRate_ = r > 0 ? r : 1;

    // Read before setPlaying() overwrites it; the label-only test below needs the old value.
    const bool wasPlaying = isPlaying_.get();
    bool playing = s.isPlaying ? *s.isPlaying : r > 0;
    const double t = now();
    if (playbackIntent_) {
        // A contradicting snapshot loses inside the window. The first one that agrees, or comes
        // later, ends the intent, and the next is taken at its word.
        if (t - playbackIntent_->timestamp < intentWindowSeconds_ && playing != playbackIntent_->isPlaying) {
            playing = playbackIntent_->isPlaying;
        } else {
            playbackIntent_.reset();
        }
    }
    setPlaying(playing);

    const auto appType = MusicAppType::resolve(s.bundleIdentifier, s.applicationName);
    lastKnownAppType_ = appType;

    const auto within = [t](const std::optional<double>& at, double seconds) {
        return at && t - *at < seconds;
    };
    const bool recentModeToggle = within(lastShuffleToggleTime_, kModeToggleClockHoldSeconds) ||
                                  within(lastRepeatToggleTime_, kModeToggleClockHoldSeconds);

    const double e = s.elapsedSeconds;
    double p = e;
    if (s.timestampSeconds) {
        const double delta = nowSince1970() - *s.timestampSeconds;
        // Projects the reported position to the present: 30 s elapsed, stamped 4 s ago at rate
        // 1.5, gives 36. Timestamps in the future or a day old are ignored, and a paused position
        // does not age.
        if (delta >= 0 && delta < kOneDaySeconds && playing) {
            p = e + delta * currentPlaybackRate_;
        }
    }
    if (!std::isfinite(p) || p < 0) {
        p = 0;
    }
    // Without a known duration there is no upper limit.
    if (d > 0 && p >= d) {
        p = d;
    }

    clock_->tick(std::nullopt, t);
    const double c = clock_->currentTime().get();
    clock_->updateTrack(d);

    double target = p;
    // The order of the cases matters: a new track takes the reported position before any rule that
    // trusts the clock is tried.
    if (!sameTrack) {
        target = p;
    } else if (recentModeToggle) {
        target = c;
    } else if (e <= 1 && c > 2) {
        // A report near zero for a track well under way is treated as stale, so 0 against a clock
        // at 90 keeps 90.
        target = c;
    } else if (!playing) {
        target = p;
    } else if (p < c && c - p < kBehindToleranceSeconds) {
        // While playing, a small lag does not pull the clock back: with the clock at 50, a report
        // of 46 keeps 50, but 43 is 7 s behind and wins.
        target = c;
    }

    const bool keepsLabelOnly = sameTrack && s.keepsShownLabel && playing == wasPlaying;
    if (!keepsLabelOnly) {
        if (playing) {
            // Where the clock was chosen as target the difference is 0 and it simply runs on. A
            // report ahead counts from beyond 2.5 s: against 50, 52 is ignored and 53
            // recalibrates.
            if (!(sameTrack && (recentModeToggle || std::abs(target - c) <= kDriftToleranceSeconds))) {
                currentTime_.set(target);
                clock_->calibrate(target, true, currentPlaybackRate_, t);
            }
        } else if (!(recentModeToggle || (sameTrack && target <= 0))) {
            const double q = target > 0 ? target : c;
            currentTime_.set(q);
            clock_->calibrate(q, false, 1, t);
        }
    }

    std::shared_ptr<const platform::RGBAImage> artwork = s.artwork;
    // The snapshot's own cover comes first, then the one shown for the same track, then a
    // remembered one.
    if (!artwork) {
        if (sameTrack && currentTrack_.get()->artwork) {
            artwork = currentTrack_.get()->artwork;
        } else {
            artwork = artworkMemory_.artwork(s.bundleIdentifier, s.title, s.artist);
        }
    }

    TrackInfo track;
    track.title = s.title;
    track.artist = s.artist;
    track.album = s.album;
    track.duration = d;
    track.appType = appType;
    track.bundleIdentifier = s.bundleIdentifier;
    track.applicationName = s.applicationName;
    track.artwork = std::move(artwork);
    setCurrentTrack(track);
    artworkFetcher_->fetchIfNeeded(track);

    if (track.isSpotify() && isMusicPageActiveProvider()) {
        refreshSpotifyPlaybackModes();
    }
    // Uses the state after the intent was weighed, so a lagging paused report just after the user
    // pressed play starts no search.
    if (!playing) {
        lookForPlayingPlayer(s.bundleIdentifier);
    }
}

void AudioMediaService::checkNativeFallbackPlayers() {
    playerOverride_->checkFallback(
        [life = std::weak_ptr<bool>(life_), this, generation = mediaRemoteGeneration_] {
            // Holds only if no snapshot has arrived since the check began and still nothing is
            // shown. The token is tested first because the rest reads members.
            return life.lock() && mediaRemoteGeneration_ == generation && !currentTrack_.get().has_value();
        });
}

void AudioMediaService::lookForPlayingPlayer(const std::optional<std::string>& pausedBundleIdentifier) {
    playerOverride_->lookForPlaying(
        pausedBundleIdentifier, [life = std::weak_ptr<bool>(life_), this, paused = pausedBundleIdentifier] {
            // The generation is left out here, so further paused snapshots from the same app do
            // not end the search; playback or a change of app does.
            return life.lock() && !isPlaying_.get() && activeBundleIdentifier_.get() == paused;
        });
}
