/*
 * Checks the month grid, titles, weekday row and day states that a calendar view shows, computed
 * from a date and a calendar. The calendar carries the locale and the time zone: the locale
 * decides words and the first weekday, the zone decides which day or month an instant belongs to.
 * Dates are seconds, so local midnights are written as UTC midnights shifted by the zone's offset.
 * The last test builds the calendar from the application's language and the pinned default zone.
 */
#include "Shared/UIComponents/DesignSystem/Components/TavrinCalendarModel.h"

#include "Core/Localization/LocalizationManager.h"
#include "PinnedTimeZone.h"
#include "Platform/Testing/FakeSystemLocale.h"
#include "Support/InMemorySettings.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

namespace M = TavrinCalendarModel;
using namespace testdates;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Fixes the zone explicitly, so these tests do not depend on the machine's zone. Madrid is one
// hour ahead of UTC in winter, hence the many expected values of the form "UTC midnight minus
// kHour".
M::Calendar madrid(const char* locale) {
    return M::Calendar(platform::Locale(locale), std::string("Europe/Madrid"));
}

// Blank cells before day 1 line it up with its weekday, and blanks at the end complete the last
// week. March 2026 starts on a Sunday, the last column of a Monday-first week: 6 blanks + 31 days
// + 5 blanks = 42 cells, or six rows.
TEST(TavrinCalendarModel, CellsStartOnTheFirstWeekdayAndPadOnlyTheLastRow) {
    struct Case {
        const char* name;
        const char* locale;
        const char* zone;
        M::Date inMonth;
        std::size_t count;
        std::size_t leading;
        std::size_t trailing;
        int days;
        M::Date firstDay; // 00:00 of day 1 in the zone
    };
    const Case cases[] = {
        // February 2026 begins on a Sunday: four full rows.
        {"february-sunday-first", "en_US", "Europe/Madrid", kFebruary1 + 10 * kDay + 15 * kHour, 28, 0, 0, 28,
         kFebruary1 - kHour},
        // March 2026 (31 days) begins on a Sunday, and summer time starts on the 29th.
        {"march-monday-first", "es_ES", "Europe/Madrid", kMarch1 + 20 * kDay, 42, 6, 5, 31, kMarch1 - kHour},
        {"february-monday-first", "es_ES", "Europe/Madrid", kFebruary1, 35, 6, 1, 28, kFebruary1 - kHour},
        // 03:00 UTC on 1 March is still February on the west coast.
        {"zone-decides-the-month", "en_US", "America/Los_Angeles", kMarch1 + 3 * kHour, 28, 0, 0, 28,
         kFebruary1 + 8 * kHour},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const M::Calendar calendar(platform::Locale(c.locale), std::string(c.zone));
        const auto cells = M::days(c.inMonth, calendar);
        ASSERT_EQ(cells.size(), c.count);
        EXPECT_EQ(cells.size() % 7, 0U);
        const auto firstDate =
            std::find_if(cells.begin(), cells.end(), [](const auto& d) { return d.has_value(); });
        // Distance from the front to the first dated cell, which is the number of leading blanks;
        // the reverse search below counts the trailing ones in the same way.
        EXPECT_EQ(static_cast<std::size_t>(firstDate - cells.begin()), c.leading);
        const auto lastDate =
            std::find_if(cells.rbegin(), cells.rend(), [](const auto& d) { return d.has_value(); });
        EXPECT_EQ(static_cast<std::size_t>(lastDate - cells.rbegin()), c.trailing);
        // Must stop the test if it fails, because the next line reads the value inside.
        ASSERT_TRUE(cells[c.leading].has_value());
        EXPECT_DOUBLE_EQ(*cells[c.leading], c.firstDay);
        // Every day in between, in order, each at 00:00 local time (also
        // after the change to summer time).
        for (int day = 1; day <= c.days; ++day) {
            const auto& cell = cells[c.leading + static_cast<std::size_t>(day - 1)];
            ASSERT_TRUE(cell.has_value()) << day;
            EXPECT_EQ(M::dayNumber(*cell, calendar), std::to_string(day));
            // Catches a grid built by adding 24 hours per day: 29 March has only 23 hours in
            // Madrid, so from the 30th on such cells would fall at 01:00.
            EXPECT_EQ(calendar.startOfDay(*cell), *cell) << day;
        }
    }
}

TEST(TavrinCalendarModel, MonthStartsAreMidnightOfTheFirstInTheCalendarsZone) {
    const M::Calendar calendar = madrid("es_ES");
    // The instant is in summer time on 30 March, but the result needs the winter offset that holds
    // on the 1st.
    EXPECT_DOUBLE_EQ(M::startOfMonth(kMarch1 + 29 * kDay + 12 * kHour, calendar), kMarch1 - kHour);
    // 1 April is in summer time: two hours ahead of UTC.
    const auto april = M::shiftedMonth(kMarch1 - kHour, 1, calendar);
    ASSERT_TRUE(april.has_value());
    // Day 91 of 2026 is 1 April, since 31 + 28 + 31 = 90.
    EXPECT_DOUBLE_EQ(*april, utcDay2026(91) - 2 * kHour);
}

TEST(TavrinCalendarModel, MonthStepsGoOneMonthAtATimeAcrossTheYear) {
    const M::Calendar calendar = madrid("en_US");
    M::Date month = M::startOfMonth(kFebruary1, calendar);
    std::vector<std::string> titles;
    for (int step = 0; step < 3; ++step) {
        // The result is fed into the next step, so an error in one step would carry into the later
        // ones. Reading it without a check relies on these dates being valid.
        month = *M::shiftedMonth(month, -1, calendar);
        titles.push_back(M::monthTitle(month, calendar));
        EXPECT_DOUBLE_EQ(M::startOfMonth(month, calendar), month);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"January 2026", "December 2025", "November 2025"}));
    // A step of more than one month crosses the year end too: November 2025 + 2 is January 2026.
    month = *M::shiftedMonth(month, 2, calendar);
    EXPECT_EQ(M::monthTitle(month, calendar), "January 2026");
    EXPECT_DOUBLE_EQ(month, kJanuary2026 - kHour);
}

TEST(TavrinCalendarModel, WeekdayRowsAndTitlesSpeakTheLocale) {
    struct Case {
        const char* locale;
        std::vector<std::string> letters;
        const char* title;
        const char* dayLabel;
    };
    const Case cases[] = {
        {"es_ES", {"L", "M", "X", "J", "V", "S", "D"}, "Febrero de 2026", "Domingo, 1 de febrero"},
        // English repeats a letter for Sunday and Saturday, and for Tuesday and Thursday.
        {"en_US", {"S", "M", "T", "W", "T", "F", "S"}, "February 2026", "Sunday, February 1"},
        // Spanish words, the region's week: it starts on Sunday.
        {"es_US", {"D", "L", "M", "M", "J", "V", "S"}, "Febrero de 2026", "Domingo, 1 de febrero"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        const M::Calendar calendar = madrid(c.locale);
        EXPECT_EQ(M::weekdaySymbols(calendar), c.letters);
        EXPECT_EQ(M::monthTitle(kFebruary1 + 5 * kDay, calendar), c.title);
        // This instant is local midnight of 1 February but still 31 January in UTC, so the label
        // is right only if the calendar's zone is used.
        EXPECT_EQ(M::dayLabel(kFebruary1 - kHour, calendar), c.dayLabel);
    }
    // Weekdays are numbered from Sunday = 1, so 2 means Monday.
    EXPECT_EQ(madrid("es_ES").firstWeekday(), 2);
    EXPECT_EQ(madrid("en_US").firstWeekday(), 1);
}

TEST(TavrinCalendarModel, DayStatesPutTheSelectionFirstAndDimOnlyEarlierDays) {
    const M::Calendar calendar = madrid("es_ES");
    // Local midnight of a day in February 2026. Adding whole days of 24 hours works because Madrid
    // does not change its clocks in that month.
    const auto day = [](int february) { return kFebruary1 - kHour + (february - 1) * kDay; };
    const M::Date now = day(10) + 15 * kHour;
    struct Case {
        const char* name;
        M::Date day;
        M::Date selection;
        M::DayState state;
    };
    // Selected comes before today, and today before past. Days are compared, not instants:
    // midnight of the 10th is earlier than now at 15:00, yet it counts as today. The last case
    // selects 12 March, which has the same day number as the cell but must not match it.
    const Case cases[] = {
        {"selected-any-time-of-day", day(12), day(12) + 8.5 * kHour, M::DayState::selected},
        {"today", day(10), day(12), M::DayState::today},
        {"today-and-selected", day(10), day(10) + 9 * kHour, M::DayState::selected},
        {"yesterday", day(9), day(12), M::DayState::past},
        {"past-and-selected", day(2), day(2), M::DayState::selected},
        {"tomorrow", day(11), day(12), M::DayState::other},
        {"selection-in-another-month", day(12), day(12) + 28 * kDay, M::DayState::other},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(M::dayState(c.day, c.selection, now, calendar), c.state) << c.name;
    }
}

// An invalid date gives an empty grid, an empty title, no shifted month or the plain state, so
// callers need no check of their own beforehand. The start of the month passes NaN through, which
// has to be tested with isnan because NaN equals nothing.
TEST(TavrinCalendarModel, WhatTheCalendarCannotHoldYieldsNothing) {
    const M::Calendar calendar = madrid("es_ES");
    EXPECT_TRUE(M::days(nan, calendar).empty());
    EXPECT_EQ(M::monthTitle(nan, calendar), "");
    EXPECT_FALSE(M::shiftedMonth(nan, 1, calendar).has_value());
    EXPECT_TRUE(std::isnan(M::startOfMonth(nan, calendar)));
    EXPECT_EQ(M::dayState(nan, kFebruary1, kFebruary1, calendar), M::DayState::other);
    // The weekday row does not depend on a date.
    EXPECT_EQ(M::weekdaySymbols(calendar).size(), 7U);
}

// The app calendar is the application's language with the user's region.
class TavrinAppCalendarTests : public ::testing::Test {
protected:
    tavrin::testing::InMemorySettings settings_;
    // A system set to US English, so the region in the expected locale comes from here and the
    // language from the manager.
    std::shared_ptr<platform::testing::FakeSystemLocale> system_ =
        std::make_shared<platform::testing::FakeSystemLocale>(std::vector<std::string>{"en-US"},
                                                              platform::Locale("en_US"));
};

TEST_F(TavrinAppCalendarTests, FollowsTheAppLanguageWithTheUsersRegion) {
    // Has to be set before any app calendar is made and stays in force until the test ends. The
    // title check below depends on it: kFebruary1 is 01:00 on 1 February in Madrid, but still
    // January in zones west of UTC.
    PinnedTimeZone zone("Europe/Madrid");
    EXPECT_EQ(M::appCalendar().locale(), LocalizationManager::appLocale());
    {
        // Lives only inside this block, so the check after it runs once the manager is gone.
        LocalizationManager manager(settings_, system_, nullptr, nullptr, true);
        manager.setLanguage("es", false);
        const M::Calendar calendar = M::appCalendar();
        // Spanish from the app and the region from the system: the words are Spanish, while the
        // week starts on Sunday as in the United States.
        EXPECT_EQ(calendar.locale().identifier(), "es_US");
        EXPECT_EQ(calendar.firstWeekday(), 1);
        EXPECT_EQ(calendar.timeZoneID(), "Europe/Madrid");
        EXPECT_EQ(M::monthTitle(kFebruary1, calendar), "Febrero de 2026");
    }
    // With no language published, the user's own locale.
    EXPECT_EQ(M::appCalendar().locale(), LocalizationManager::appLocale());
}

} // namespace
