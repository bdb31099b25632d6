#pragma once

#include <string>

// The arithmetic of the music page's timeline: what it shows and where a
// pointer points. Pure; times are seconds.
namespace TimelineScrubberRules {

// Hours are shown for tracks of an hour or more.
bool showsHours(double duration);
// Shown time over duration; 0 without a duration (no further bound).
double progress(double shownTime, double duration);
// The position under a pointer at `x` on a bar `width` wide: the clamped
// fraction of the width times the duration; 0 without a width or a finite,
// positive duration.
double position(double x, double width, double duration);
// "m:ss", or "h:mm:ss" with hours (whole hours dropped without them); the
// fraction is cut off, negative counts as 0, a value that is not finite
// reads as zero, and a value past the range of whole seconds is held at the
// last one that fits, so that no input leaves the integers.
std::string formatTime(double seconds, bool showHours);

} // namespace TimelineScrubberRules
