/*
 * Derives the shown position from an anchor, the pair of basePosition_ and baseTimestamp_, instead
 * of adding up small steps. tick reads the anchor while playing; calibrate, seek, setPlaying and
 * reset move it whenever the position or state is set from outside. Every change of a published
 * value goes through assignTime or assignPlaying, which announce it first.
 */
#include "Features/Zodiz/Music/Services/PlaybackClock.h"

#include <algorithm>
#include <cmath>

PlaybackClock::PlaybackClock(const platform::Clock& clock, double initialTime, double duration,
                             double timestamp)
    : clock_(clock), currentTime_(initialTime), duration_(duration), basePosition_(initialTime),
      baseTimestamp_(timestamp) {}

// Bounds a position to 0 and, when a length is known, to that length. Infinity and NaN give 0, not
// the end of the track.
double PlaybackClock::clamped(double position) const {
    if (!std::isfinite(position)) {
        return 0;
    }
    double value = duration_ > 0 ? std::min(position, duration_) : position;
    return value < 0 ? 0 : value;
}

// The signal goes out before the value is set, so a listener still reads the old one.
void PlaybackClock::assignTime(double value) {
    willChange_.send(platform::Signal{});
    currentTime_.set(value);
}

void PlaybackClock::assignPlaying(bool value) {
    willChange_.send(platform::Signal{});
    isPlaying_.set(value);
}

void PlaybackClock::tick(std::optional<double> step, double now) {
    if (!isPlaying_.get()) {
        return;
    }
    double position = 0;
    if (!step) {
        double elapsed = now - baseTimestamp_;
        // A moment before the anchor holds the position at the anchor instead of running
        // backwards.
        if (!(elapsed > 0)) {
            elapsed = 0; // also NaN
        }
        // From an anchor at 30 s, 4 s later at rate 1.5, this gives 36.
        position = basePosition_ + elapsed * playbackRate_;
    } else {
        position = currentTime_.get() + *step * playbackRate_;
        basePosition_ = position;
        baseTimestamp_ = now;
    }
    if (duration_ > 0) {
        position = std::min(position, duration_);
    }
    if (position != currentTime_.get()) {
        assignTime(position);
    }
}

void PlaybackClock::reset() {
    basePosition_ = 0;
    baseTimestamp_ = clock_.now();
    assignTime(0);
    assignPlaying(false);
    duration_ = 0;
}

void PlaybackClock::updateTrack(double duration) {
    duration_ = (std::isfinite(duration) && duration >= 0) ? duration : 0;
    if (duration_ > 0 && currentTime_.get() > duration_) {
        // The anchor may lie well before the shown position, so it is lowered only if it too is
        // beyond the new length.
        basePosition_ = std::min(basePosition_, duration_);
        assignTime(duration_);
    }
}

void PlaybackClock::calibrate(double position, bool playing, double rate, double timestamp) {
    playbackRate_ = (std::isfinite(rate) && rate > 0) ? rate : 1;
    assignPlaying(playing);
    // Bounded by the length held now, so on a track change updateTrack has to come first or the
    // old length cuts the position.
    basePosition_ = clamped(position);
    baseTimestamp_ = timestamp;
    assignTime(basePosition_);
}

void PlaybackClock::setPlaying(bool playing, double timestamp) {
    if (playing == isPlaying_.get()) {
        return;
    }
    assignPlaying(playing);
    // Anchoring anew keeps the pause out of the count: paused at 40 s and resumed a minute later,
    // the clock goes on from 40.
    basePosition_ = currentTime_.get();
    baseTimestamp_ = timestamp;
}

void PlaybackClock::seek(double position, double timestamp) {
    basePosition_ = clamped(position);
    baseTimestamp_ = timestamp;
    assignTime(basePosition_);
}
