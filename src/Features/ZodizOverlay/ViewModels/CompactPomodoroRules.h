#pragma once

#include "Features/Focus/Pomodoro/Models/PomodoroState.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinRingModel.h"
#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"

#include <string>

// What the closed notch's pomodoro ring and remaining time show for the
// timer's state, apart from painting. Pure.
namespace CompactPomodoroRules {

inline constexpr double kRingSide = 14;
inline constexpr double kRingMargin = 2;
inline constexpr double kRingLineWidth = 2.5;
// The arc glides linearly to a new progress over this long.
inline constexpr double kRingGlideSeconds = 0.5;
// The least progress that moves the arc's end by one pixel of the ring's
// circumference, at `devicePixelRatio` pixels a point: a smaller change (a
// block's one second) is drawn at once rather than glided.
double ringSmallestStep(double devicePixelRatio);
inline constexpr TavrinTextStyle kTimeStyle = TavrinTextStyle::metricOf(11, TavrinFontWeight::semibold);

// Work draws the work ring, either break the rest ring; a pause, and an
// idle timer handed in anyway, the paused ring.
TavrinRingPhase ringPhase(PomodoroState state);
// The time is shown for every state but idle.
bool showsTime(PomodoroState state);
// Accent for work, the rest colour for breaks, secondary text otherwise.
TavrinRGB timeColor(const TavrinTheme& theme, PomodoroState state);
// "<state title>, <time>".
std::string timeAccessibilityLabel(PomodoroState state, const std::string& formattedTime);

} // namespace CompactPomodoroRules
