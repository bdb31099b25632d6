#pragma once

#include "Platform/Clock.h"
#include "Platform/Published.h"

#include <optional>

// The one interpolated playback position. Between reported positions it
// carries the anchor forward by the wall clock, at the playback rate, never
// past the track's length (when one is known). Times are seconds; moments
// are Clock seconds since 2001. Main thread only.
class PlaybackClock final {
public:
    // Arguments are stored without any bound; the rate starts at 1 and the
    // clock paused. `clock` gives the moment of a reset.
    PlaybackClock(const platform::Clock& clock, double initialTime, double duration, double timestamp);
    PlaybackClock(const PlaybackClock&) = delete;
    PlaybackClock& operator=(const PlaybackClock&) = delete;

    // The position shown; announced on each assignment.
    platform::Published<double>& currentTime() { return currentTime_; }
    const platform::Published<double>& currentTime() const { return currentTime_; }
    platform::Published<bool>& isPlaying() { return isPlaying_; }
    const platform::Published<bool>& isPlaying() const { return isPlaying_; }
    // Sent before either published property is assigned.
    platform::Subject<platform::Signal>& objectWillChange() { return willChange_; }

    double duration() const { return duration_; }
    double playbackRate() const { return playbackRate_; }
    void setPlaybackRate(double rate) { playbackRate_ = rate; }
    double basePosition() const { return basePosition_; }
    double baseTimestamp() const { return baseTimestamp_; }

    // Advances a playing clock: from the anchor to `now`, or by `step`
    // seconds from the shown position (moving the anchor there). Assigns the
    // position only when it changed.
    void tick(std::optional<double> step, double now);
    // Paused at 0 with no length; the rate stays.
    void reset();
    // A new length (not finite or negative: 0, no bound); a position beyond
    // it is pulled back.
    void updateTrack(double duration);
    // Re-anchors on a reported position, playing state and rate (a rate that
    // is not finite and above 0 counts as 1).
    void calibrate(double position, bool isPlaying, double rate, double timestamp);
    // Changes the playing state, anchoring at the shown position; the same
    // state again changes nothing.
    void setPlaying(bool playing, double timestamp);
    // Moves the position at once; playing state and rate stay.
    void seek(double position, double timestamp);

private:
    double clamped(double position) const;
    void assignTime(double value);
    void assignPlaying(bool value);

    const platform::Clock& clock_;
    platform::Published<double> currentTime_;
    platform::Published<bool> isPlaying_{false};
    platform::Subject<platform::Signal> willChange_;
    double duration_;
    double playbackRate_ = 1;
    double basePosition_;
    double baseTimestamp_;
};
