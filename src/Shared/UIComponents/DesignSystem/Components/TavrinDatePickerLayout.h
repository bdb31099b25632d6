#pragma once

#include "Shared/UIComponents/DesignSystem/Components/TavrinCalendarLayout.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinCalendarModel.h"
#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

// What the date picker's content decides apart from its widgets: its
// metrics, its ground and the day it hands on when the user saves.
namespace TavrinDatePickerLayout {

inline constexpr double kMargin = 14;
// Between the calendar and the button row, and between the two buttons.
inline constexpr double kSpacing = 12;
inline constexpr double kButtonSpacing = 8;
inline constexpr double kButtonHeight = 28;
inline constexpr double kWidth = TavrinCalendarLayout::kWidth + 2 * kMargin;

// The content's height around a calendar `calendarHeight` high.
double height(double calendarHeight);

// The ground: the theme's window card; the liquid look, which has no
// opaque card of its own, takes the dark one.
TavrinRGB background(const TavrinTheme& theme);

// What a save hands on: 00:00 of the working date's day in the user's
// calendar and time zone (the date itself when that cannot be computed).
TavrinCalendarModel::Date savedValue(TavrinCalendarModel::Date date,
                                     const TavrinCalendarModel::Calendar& calendar);

} // namespace TavrinDatePickerLayout
