#pragma once

#include <cstddef>

// The time maths behind the views' frame clock, kept apart from Qt so it is
// checked without a display.
namespace FrameTiming {

// The rate a frame clock ticks at when the screen reports none.
inline constexpr double kDefaultFrameRate = 60.0;

// Seconds between two frames at `rate` ticks per second; a rate that is not a
// positive finite number (a screen that reports 0 Hz) falls back to 60 Hz.
double frameInterval(double rate);

// A clock ticks only while somebody watches and there is something to see.
constexpr bool shouldTick(std::size_t activeSubscribers, bool ownerVisible) {
    return activeSubscribers > 0 && ownerVisible;
}

} // namespace FrameTiming
