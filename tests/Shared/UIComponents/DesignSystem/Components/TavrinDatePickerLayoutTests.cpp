/*
 * Checks what the date picker hands back, which ground it paints and how tall it is. A picked
 * instant is reduced to the start of its day in the current system zone, so the cases pin a zone
 * and then ask for the app calendar. The ground follows the theme's window card except for liquid,
 * which borrows the dark one.
 */
#include "Shared/UIComponents/DesignSystem/Components/TavrinDatePickerLayout.h"

#include "PinnedTimeZone.h"
#include "Shared/UIComponents/DesignSystem/TavrinTokens.h"

#include <gtest/gtest.h>

namespace {

namespace L = TavrinDatePickerLayout;
using namespace testdates;

TEST(TavrinDatePickerLayout, SavingHandsOnMidnightOfTheDayInTheSystemZone) {
    struct Case {
        const char* zone;
        double date;
        double saved;
    };
    // Both constants are midnight UTC. Madrid's midnight falls an hour before that of UTC, hence
    // the - kHour, and Los Angeles' falls eight hours after it, hence the + 8 * kHour.
    const Case cases[] = {
        // 15:40 on 12 February in Madrid (UTC+1).
        {"Europe/Madrid", kFebruary1 + 11 * kDay + 14 * kHour + 40 * 60, kFebruary1 + 11 * kDay - kHour},
        // The same instant is 06:40 in Los Angeles, still 12 February there.
        {"America/Los_Angeles", kFebruary1 + 11 * kDay + 14 * kHour + 40 * 60,
         kFebruary1 + 11 * kDay + 8 * kHour},
        // 01:00 UTC on 1 March is 1 March in Madrid and 28 February in Los Angeles.
        {"Europe/Madrid", kMarch1 + kHour, kMarch1 - kHour},
        {"America/Los_Angeles", kMarch1 + kHour, kMarch1 - kDay + 8 * kHour},
        // A start of day stays as it is.
        {"Europe/Madrid", kMarch1 - kHour, kMarch1 - kHour},
    };
    for (const auto& c : cases) {
        // The zone has to be pinned before appCalendar() is called below, and the named object
        // keeps it in force until the iteration ends.
        PinnedTimeZone zone(c.zone);
        EXPECT_DOUBLE_EQ(L::savedValue(c.date, TavrinCalendarModel::appCalendar()), c.saved)
            << c.zone << " " << c.date;
    }
}

TEST(TavrinDatePickerLayout, GroundIsTheWindowCardAndTheDarkOneForLiquid) {
    EXPECT_EQ(L::background(TavrinTheme::dark()), TavrinTheme::dark().windowCard());
    EXPECT_EQ(L::background(TavrinTheme::light()), TavrinTheme::light().windowCard());
    EXPECT_EQ(L::background(TavrinTheme::liquid()),
              TavrinTokens::neutrals(TavrinAppearance::dark).windowCard);
    // Keeps the check above meaningful: if liquid's own card equalled the dark one, using the
    // wrong card would go unnoticed.
    EXPECT_NE(TavrinTheme::liquid().windowCard(), TavrinTokens::neutrals(TavrinAppearance::dark).windowCard);
}

TEST(TavrinDatePickerLayout, ContentIsTheCalendarInsideItsMargins) {
    EXPECT_DOUBLE_EQ(L::kWidth, 254);
    EXPECT_DOUBLE_EQ(L::height(200), 14 + 200 + 12 + 28 + 14);
}

} // namespace
