/*
 * Works out the date picker's height and ground colour, and reduces the date to be saved to the
 * start of its day.
 */
#include "Shared/UIComponents/DesignSystem/Components/TavrinDatePickerLayout.h"

#include "Shared/UIComponents/DesignSystem/TavrinTokens.h"

namespace TavrinDatePickerLayout {

double height(double calendarHeight) {
    // A calendar 200 high gives 14 + 200 + 12 + 28 + 14 = 268.
    return kMargin + calendarHeight + kSpacing + kButtonHeight + kMargin;
}

TavrinRGB background(const TavrinTheme& theme) {
    if (theme.appearance == TavrinAppearance::liquid) {
        return TavrinTokens::neutrals(TavrinAppearance::dark).windowCard;
    }
    return theme.windowCard();
}

TavrinCalendarModel::Date savedValue(TavrinCalendarModel::Date date,
                                     const TavrinCalendarModel::Calendar& calendar) {
    return calendar.startOfDay(date).value_or(date);
}

} // namespace TavrinDatePickerLayout
