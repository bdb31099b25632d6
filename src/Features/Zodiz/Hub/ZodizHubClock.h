#pragma once

#include <string>

// The hub's minutes-and-seconds text of a playback position. Pure.
namespace ZodizHubClock {

// "m:ss" of the whole seconds (the fraction cut off); minutes keep counting
// past the hour (3725.9 reads "62:05"). Negative, not-a-number and infinite
// values read "0:00"; a value past the range of whole seconds is held at the
// last one that fits, so no input leaves the integers.
std::string text(double seconds);

} // namespace ZodizHubClock
