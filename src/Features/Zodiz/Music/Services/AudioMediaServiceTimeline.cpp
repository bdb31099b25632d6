// The two periodic duties: the ticker that moves the clock while a timeline
// is on screen, and the reads of the streaming player's shuffle, repeat and
// own position, which the session's information does not carry.
#include "Features/Zodiz/Music/Services/AudioMediaService.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTickerSeconds = 0.5;
// Every fourth step of the ticker, so every 2 s.
constexpr std::uint64_t kSpotifySyncEverySteps = 4;
// The drift check compares strictly, so a difference of exactly 0.5 s is left alone and only a
// larger one moves the clock.
constexpr double kClockDriftToleranceSeconds = 0.5;

} // namespace

void AudioMediaService::timelineDidAppear() {
    ++visibleTimelines_;
    // The ticker stands still while no timeline is visible, so the clock is brought up to the
    // present here instead of showing an old position until the first step.
    clock_->tick(std::nullopt, now());
    updateTimelineTicker();
}

void AudioMediaService::timelineDidDisappear() {
    // An unmatched call stops at 0. At -1 the next timeline to appear would only bring the count
    // back to 0, and the ticker would not start.
    visibleTimelines_ = std::max(visibleTimelines_ - 1, 0);
    updateTimelineTicker();
}

// Reads both conditions afresh, so it has to be called after either of them has changed. Calling
// it again with nothing changed does no harm.
void AudioMediaService::updateTimelineTicker() {
    if (isPlaying_.get() && visibleTimelines_ > 0) {
        startTimelineTicker();
    } else {
        timelineTimer_.cancel();
    }
}

void AudioMediaService::startTimelineTicker() {
    // A running timer is kept, so a second timeline does not restart the half-second period.
    if (timelineTimer_.isScheduled()) {
        return;
    }
    timelineTimer_ = platform::Timer::every(runLoop_, kTickerSeconds, guarded([](AudioMediaService& self) {
                                                self.stepTimeline();
                                                self.periodicSpotifySync();
                                            }));
}

void AudioMediaService::stepTimeline() {
    const auto& track = currentTrack_.get();
    // A track without a known duration is not advanced by the ticker.
    if (isPlaying_.get() && track && track->duration > 0) {
        clock_->tick(std::nullopt, now());
    }
}

void AudioMediaService::periodicSpotifySync() {
    // The count runs on when the ticker stops and starts again: stopped at step 6, it reaches the
    // next read at step 8, two steps after the restart.
    ++spotifySyncStepCounter_;
    if (spotifySyncStepCounter_ % kSpotifySyncEverySteps != 0) {
        return;
    }
    const auto& track = currentTrack_.get();
    const bool spotify =
        (track && track->isSpotify()) || activeBundleIdentifier_.get() == TrackInfo::kSpotifyBundleIdentifier;
    if (!spotify) {
        return;
    }
    if (visibleTimelines_ < 1 && !isMusicPageActiveProvider()) {
        return;
    }
    if (!isSpotifyRunning()) {
        return;
    }
    refreshSpotifyPlaybackModes();
}

void AudioMediaService::refreshSpotifyPlaybackModes() {
    if (!isSpotifyRunning() || isRefreshingSpotifyModes_) {
        return;
    }
    // One reading at a time: a call made while an answer is outstanding returns without asking
    // again.
    isRefreshingSpotifyModes_ = true;
    const double askedAt = now();
    bridge_->spotifyPlaybackModes([life = std::weak_ptr<bool>(life_), this,
                                   askedAt](const std::optional<SpotifyPlaybackModes>& reading) {
        // The answer can come after the service is gone, so the token is checked before any member
        // is touched.
        if (!life.lock()) {
            return;
        }
        // Cleared before the check for a failed reading; otherwise one failure would block all
        // later reads.
        isRefreshingSpotifyModes_ = false;
        if (!reading) {
            return;
        }
        correctClock(*reading, askedAt);
        const double t = now();
        // A reading may have been taken before the user's toggle reached the player, so for a
        // while after a toggle the local value wins. Shuffle and repeat have separate windows.
        const auto outsideToggleWindow = [this, t](const std::optional<double>& toggledAt) {
            return !toggledAt || t - *toggledAt > modeToggleWindowSeconds_;
        };
        if (outsideToggleWindow(lastShuffleToggleTime_) && isShuffled_.get() != reading->isShuffled) {
            isShuffled_.set(reading->isShuffled);
        }
        if (outsideToggleWindow(lastRepeatToggleTime_) && isRepeating_.get() != reading->isRepeating) {
            isRepeating_.set(reading->isRepeating);
        }
    });
}

void AudioMediaService::correctClock(const SpotifyPlaybackModes& reading, double askedAt) {
    const auto& track = currentTrack_.get();
    // The position is used only when it surely belongs to the track shown: the titles must be
    // equal, and no command may be waiting for confirmation.
    if (!reading.position || !track || !track->isSpotify() || reading.trackName != track->title ||
        unconfirmedCommand_) {
        return;
    }
    const double t = now();
    if (playbackIntent_ && t - playbackIntent_->timestamp < intentWindowSeconds_) {
        return;
    }
    double expected = *reading.position;
    if (isPlaying_.get()) {
        // The player answered somewhere between the question and now.
        expected += (t - askedAt) * 0.5 * currentPlaybackRate_;
    }
    // Moves the clock to the same instant first, so that the comparison measures real drift and
    // not the time since the last step.
    clock_->tick(std::nullopt, t);
    if (std::abs(clock_->currentTime().get() - expected) > kClockDriftToleranceSeconds) {
        currentTime_.set(expected);
        clock_->calibrate(expected, isPlaying_.get(), isPlaying_.get() ? currentPlaybackRate_ : 0, t);
    }
}

void AudioMediaService::toggleShuffle() {
    if (!isSpotifyRunning()) {
        return;
    }
    // The stamp opens the window in which refreshSpotifyPlaybackModes leaves this value alone; the
    // new value is published without waiting for the player.
    lastShuffleToggleTime_ = now();
    const bool on = !isShuffled_.get();
    isShuffled_.set(on);
    bridge_->setSpotifyShuffle(on);
}

void AudioMediaService::toggleRepeat() {
    if (!isSpotifyRunning()) {
        return;
    }
    lastRepeatToggleTime_ = now();
    const bool on = !isRepeating_.get();
    isRepeating_.set(on);
    bridge_->setSpotifyRepeat(on);
}
