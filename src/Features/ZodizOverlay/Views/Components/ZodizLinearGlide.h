#pragma once

#include "Platform/Published.h"

#include <functional>

class FrameClock;

// One number moving at a constant pace from where it stands to a new target
// over a fixed time, as the closed notch's progress rings move their arcs.
// Its value is worked out from the clock whenever it is read; the owner's
// frame clock ticks only while it moves, so a resting ring keeps no timer.
// A move shorter than the smallest step anyone could see is made at once,
// and a longer one takes no more frames than it has visible steps: a ring
// that advances a hair each second repaints once a second. Main thread only.
class ZodizLinearGlide final {
public:
    // `clock` is the owning widget's frame clock and must outlive this;
    // `onFrame` runs with the value on every tick of a move, the last one
    // with the target.
    ZodizLinearGlide(FrameClock& clock, double seconds, std::function<void(double)> onFrame);
    // `smallestStep`: the least change of the value that shows (for a ring's
    // arc, one pixel of its circumference); 0 glides every move at the
    // screen's rate.
    ZodizLinearGlide(FrameClock& clock, double seconds, double smallestStep,
                     std::function<void(double)> onFrame);

    ZodizLinearGlide(const ZodizLinearGlide&) = delete;
    ZodizLinearGlide& operator=(const ZodizLinearGlide&) = delete;

    // From the value at this moment to `to`; the same target again changes nothing.
    void glideTo(double to);
    // At `to` at once, ending any move.
    void jumpTo(double to);

    double value() const;
    double target() const { return to_; }
    bool isGliding() const { return frames_.isActive(); }

private:
    double valueAt(double now) const;

    FrameClock& clock_;
    double seconds_;
    double smallestStep_ = 0;
    std::function<void(double)> onFrame_;
    double from_ = 0;
    double to_ = 0;
    double start_ = 0;
    platform::Subscription frames_;
};
