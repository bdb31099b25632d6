#pragma once

#include "Core/Modules/TavrinModuleID.h"

#include <string>

// The frame every intro film lives in: a desktop mock-up of a fixed size, a
// clock that ticks once a second from 6, and which films show the desktop's
// resting notch.
namespace HubIntroStage {
inline constexpr double kWidth = 736;
inline constexpr double kHeight = 340;
// The tick of the first picture of every step (and the still picture under
// reduce motion).
inline constexpr int kFirstTick = 6;
// The tick after `elapsed` seconds on the monotonic clock since the step was
// first shown: 6, then one more each whole second; never below 6.
int tick(double elapsed);
// Whether the desktop draws its resting notch behind the film: off where the
// film draws a notch of its own.
bool showsZodiz(TavrinModuleID module, int step);
// The module's raw value, a hyphen and the step ("zodiz-0", "clipboard-1"):
// a new identity starts a new clock.
std::string identity(TavrinModuleID module, int step);
} // namespace HubIntroStage
