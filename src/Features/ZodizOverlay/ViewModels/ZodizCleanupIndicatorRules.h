#pragma once

#include "Features/ZodizOverlay/ViewModels/CompactPomodoroRules.h"
#include "Platform/Locale.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"

#include <string>

// What the closed notch's cleanup ring and cleanup percent show for the
// cleaner's progress, apart from painting. Both read the same whole percent,
// so the ring's spoken label and the text beside it never disagree. Pure.
namespace ZodizCleanupIndicatorRules {

// The cleanup ring stands in the same slot as the pomodoro ring, at its size.
using CompactPomodoroRules::kRingLineWidth;
using CompactPomodoroRules::kRingMargin;
using CompactPomodoroRules::kRingSide;
using CompactPomodoroRules::ringSmallestStep;
// The arc glides linearly to a new progress over this long.
inline constexpr double kRingGlideSeconds = 0.3;
inline constexpr TavrinTextStyle kPercentStyle{11.5, TavrinFontWeight::semibold, TavrinFontDesign::standard,
                                               true};

// 0 at or below 0; otherwise the progress capped at 1, in hundredths,
// rounded down, so a cleanup shows 100 only once it is done.
int wholePercent(double progress);
// How much of the ring the arc covers: the progress limited to 0...1, with
// NaN as 0, so the ring never shows more than its label says.
double ringProgress(double progress);
// The whole percent in `locale`, e.g. "42 %".
std::string percentText(double progress, const platform::Locale& locale);
// The ring's accessibility label: the cleaning text with the whole percent.
std::string ringLabel(double progress);

} // namespace ZodizCleanupIndicatorRules
