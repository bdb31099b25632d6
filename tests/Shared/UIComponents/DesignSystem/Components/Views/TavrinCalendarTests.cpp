/*
 * Checks the month calendar's grid, the look of its day cells, choosing a day by click and
 * stepping between months. The calendar reaches the selection through a getter and a setter bound
 * to the fixture, so a test sets that field before building a calendar and reads it back after a
 * click. Dates are seconds, local to Madrid, with the clock fixed at 10 February 2026. This keeps
 * today, past and later days the same on every run.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCalendar.h"

#include "../PinnedTimeZone.h"
#include "ControlTestSupport.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Views/ViewTestTiming.h"

#include <QAbstractButton>
#include <string>

namespace {

using namespace controltest;
using namespace testdates;
using tavrin::testing::saveViewImage;
namespace M = TavrinCalendarModel;

// 00:00 of a day of February 2026 in Madrid, where the tests live.
double february(int day) {
    // Madrid is one hour ahead of UTC in winter, so local midnight falls an hour before UTC
    // midnight. Day 10 is therefore the constant less one hour plus nine days. Days of fixed
    // length are fine here because the clocks do not change in February.
    return kFebruary1 - kHour + (day - 1) * kDay;
}

// The pixel of `rect` that differs most from the ground: where a glyph or
// line is drawn at full strength.
QColor inkIn(const QImage& image, const QRect& rect, const QColor& ground) {
    QColor best = ground;
    // Starting below zero means that the first pixel is taken even if it equals the ground. An
    // empty rectangle skips both loops and returns the ground itself.
    int distance = -1;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = tavrin::testing::colorAt(image, {x, y});
            if (colourDistance(c, ground) > distance) {
                distance = colourDistance(c, ground);
                best = c;
            }
        }
    }
    return best;
}

class TavrinCalendarTests : public ViewTimingTest {
protected:
    TavrinCalendarTests() {
        // Today is 10 February 2026, mid-afternoon in Madrid.
        clock.setNow(february(10) + 15 * kHour);
        ViewEnvironment::setTheme(&host, TavrinTheme::dark());
    }

    // The host owns the calendar, so tests need not delete it. The locale decides the first
    // weekday and the language, while the time zone stays Madrid.
    TavrinCalendar* make(const char* locale) {
        return new TavrinCalendar({[this] { return selection; }, [this](double day) { selection = day; }},
                                  M::Calendar(platform::Locale(locale), std::string("Europe/Madrid")), &host);
    }

    static QPoint centreOf(const TavrinCalendar& calendar, int day) {
        // The geometry is in the parent's coordinates, so a click aimed with it is sent to the
        // calendar and not straight to the day button.
        return calendar.dayButton(day)->geometry().center();
    }

    // Declared before the host, so the zone stays pinned until the host and its calendars have
    // been destroyed.
    PinnedTimeZone zone{"Europe/Madrid"};
    QWidget host;
    // An afternoon time, 15:40 on the 12th, so that a click which should store midnight visibly
    // changes the time as well as the day.
    double selection = february(12) + 15 * kHour + 40 * 60;
};

TEST_F(TavrinCalendarTests, GridFollowsTheMonthAndTheFirstWeekday) {
    struct Case {
        const char* name;
        const char* locale;
        double selection;
        std::size_t cells;
        const char* firstLetter;
    };
    // 1 February 2026 is a Sunday. Sunday-first, its 28 days fill four rows exactly; Monday-first,
    // six blanks come before them, 34 cells rounded up to 35. March also starts on a Sunday and
    // has 31 days, so 6 + 31 = 37 cells become 42.
    const Case cases[] = {
        {"2026-02-sunday", "en_US", february(12), 28, "S"},
        {"2026-02-monday", "es_ES", february(12), 35, "L"},
        {"2026-03-monday", "es_ES", kMarch1 + 11 * kDay, 42, "L"},
    };
    // Filled by the 28-cell case, which must therefore stay first in the table; the later cases
    // measure against it.
    int fourRowHeight = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the calendar is built, because it opens on the month of the selection.
        selection = c.selection;
        TavrinCalendar* calendar = make(c.locale);
        EXPECT_EQ(calendar->width(), 226);
        EXPECT_EQ(calendar->cells().size(), c.cells);
        EXPECT_EQ(calendar->weekdayLetters().front(), QString::fromLatin1(c.firstLetter));
        // The grid's last row ends the calendar: no padding to six rows.
        EXPECT_EQ(calendar->height(), static_cast<int>(std::ceil(calendar->cellRect(c.cells - 1).bottom())));
        if (c.cells == 28) {
            fourRowHeight = calendar->height();
        } else {
            // Each row beyond the fourth adds 32 pixels: 35 cells give one extra row, 42 cells
            // give two, or 64 pixels.
            EXPECT_EQ(calendar->height(), fourRowHeight + static_cast<int>(c.cells / 7 - 4) * 32);
        }
        saveViewImage(renderOn(*calendar, TavrinTheme::dark().windowCard().composited(black)),
                      QStringLiteral("TavrinCalendar"), QString::fromLatin1(c.name));
        // Removed before the next case so that calendars do not pile up on the shared host.
        delete calendar;
    }
}

TEST_F(TavrinCalendarTests, CellsShowSelectedTodayAndPastDays) {
    TavrinCalendar* calendar = make("es_ES");
    const TavrinTheme& theme = TavrinTheme::dark();
    // The card colour is flattened onto black first, so the expected colours can be worked out
    // against one opaque ground.
    const TavrinRGB ground = theme.windowCard().composited(black);
    const QImage picture = renderOn(*calendar, ground);
    saveViewImage(picture, QStringLiteral("TavrinCalendar"), QStringLiteral("2026-02-states"),
                  QStringLiteral("dark"));
    const auto cell = [&](int day) { return calendar->dayButton(day)->geometry(); };

    // The selected day: a filled accent disc (left of its digits).
    const QRect selected = cell(12);
    EXPECT_TRUE(
        colourAt(picture, {selected.left() + 6, selected.center().y()}, onGround(theme.accent(), ground)));
    // Today: an accent ring just inside the circle, nothing filled.
    const QRect today = cell(10);
    EXPECT_TRUE(colourAt(picture, {today.center().x(), today.top()}, onGround(theme.accent(), ground), 40));
    EXPECT_TRUE(colourAt(picture, {today.left() + 6, today.center().y()}, toQColor(ground)));
    // The search area is inset by 7 pixels on each side to leave out the accent ring, which could
    // otherwise be picked instead of the digits.
    EXPECT_LT(colourDistance(inkIn(picture, today.adjusted(7, 7, -7, -7), toQColor(ground)),
                             onGround(theme.accentText(), ground)),
              40);
    // Past days are dimmed, later ones in the primary text colour.
    EXPECT_LT(
        colourDistance(inkIn(picture, cell(3), toQColor(ground)), onGround(theme.textTertiary(), ground)),
        40);
    EXPECT_LT(
        colourDistance(inkIn(picture, cell(20), toQColor(ground)), onGround(theme.textPrimary(), ground)),
        40);
}

TEST_F(TavrinCalendarTests, AClickSelectsMidnightOfTheDayEvenInThePast) {
    TavrinCalendar* calendar = make("es_ES");
    // Kept to show that choosing a day of the visible month does not turn the page.
    const double month = calendar->month();
    clickAt(*calendar, centreOf(*calendar, 3));
    // The 3rd lies before today, the 10th, and is still accepted. The earlier 15:40 is dropped,
    // not carried over to the new day.
    EXPECT_DOUBLE_EQ(selection, february(3));
    EXPECT_DOUBLE_EQ(calendar->month(), month);
    const TavrinTheme& theme = TavrinTheme::dark();
    const QRect third = calendar->dayButton(3)->geometry();
    const QImage picture = renderOn(*calendar, black);
    EXPECT_TRUE(colourAt(picture, {third.left() + 6, third.center().y()}, onGround(theme.accent(), black)));

    // The corner of the square lies outside the round cell: no choice.
    clickAt(*calendar, calendar->dayButton(20)->geometry().topLeft() + QPoint(1, 1));
    EXPECT_DOUBLE_EQ(selection, february(3));

    // The selected state must have moved from the 12th to the 3rd for assistive tools too, and the
    // name spells out weekday and month in the calendar's locale.
    QAccessibleInterface* element = accessible(calendar->dayButton(3));
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->role(), QAccessible::Button);
    EXPECT_EQ(element->text(QAccessible::Name), QStringLiteral("Martes, 3 de febrero"));
    EXPECT_TRUE(element->state().selected);
    EXPECT_FALSE(accessible(calendar->dayButton(12))->state().selected);
}

TEST_F(TavrinCalendarTests, MonthButtonsStepAcrossAYearAndTheGridResizes) {
    TavrinCalendar* calendar = make("en_US");
    EXPECT_EQ(calendar->title(), QStringLiteral("February 2026"));
    // Four rows in a Sunday-first February, the base for the height check after stepping.
    const int fourRows = calendar->height();
    // Three steps back cross the turn of the year, so both the month and the year in the title
    // have to change.
    for (const char* expected : {"January 2026", "December 2025", "November 2025"}) {
        clickCentre(*calendar->previousMonthButton());
        EXPECT_EQ(calendar->title(), QString::fromLatin1(expected));
    }
    // November 2025 (Sunday-first) needs six rows, February four.
    EXPECT_EQ(calendar->height(), fourRows + 2 * 32);
    clickCentre(*calendar->nextMonthButton());
    clickCentre(*calendar->nextMonthButton());
    EXPECT_EQ(calendar->title(), QStringLiteral("January 2026"));
    // The month is held as its local midnight, hence the hour taken off the UTC constant.
    EXPECT_DOUBLE_EQ(calendar->month(), kJanuary2026 - kHour);
    // Stepping never touches the selection.
    EXPECT_DOUBLE_EQ(selection, february(12) + 15 * kHour + 40 * 60);
    // These buttons need spoken labels, and the two must differ or the directions could not be
    // told apart.
    EXPECT_FALSE(calendar->previousMonthButton()->label().isEmpty());
    EXPECT_NE(calendar->previousMonthButton()->label(), calendar->nextMonthButton()->label());

    // The days fade in, then nothing keeps a timer.
    EXPECT_EQ(calendar->accessibleName(), QStringLiteral("January 2026"));
    // No time has passed since the last step, so the fade is still running here. One second has to
    // end it and leave the loop without pending timers.
    EXPECT_TRUE(calendar->isAnimating());
    loop.advance(1);
    EXPECT_FALSE(calendar->isAnimating());
    EXPECT_EQ(loop.pendingTimerCount(), 0U);
}

} // namespace
