#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinDatePickerPopover.h"

#include "../PinnedTimeZone.h"
#include "ControlTestSupport.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinDatePickerLayout.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCalendar.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Views/ViewTestTiming.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <vector>

namespace {

using namespace controltest;
using namespace testdates;
using tavrin::testing::saveViewImage;

double february(int day) {
    return kFebruary1 - kHour + (day - 1) * kDay;
}

// The popover inside a pop-up window, as its callers show it.
class TavrinDatePickerPopoverTests : public ViewTimingTest {
protected:
    TavrinDatePickerPopoverTests() {
        clock.setNow(february(10) + 15 * kHour);
        ViewEnvironment::setTheme(&popup, TavrinTheme::dark());
        auto* layout = new QVBoxLayout(&popup);
        layout->setContentsMargins(0, 0, 0, 0);
        picker = new TavrinDatePickerPopover(
            february(12) + 15 * kHour + 40 * 60, [this](double day) { saved.push_back(day); },
            [this] { ++cancelled; }, &popup);
        layout->addWidget(picker);
    }

    ~TavrinDatePickerPopoverTests() override { popup.hide(); }

    PinnedTimeZone zone{"Europe/Madrid"};
    QWidget popup{nullptr, Qt::Popup};
    TavrinDatePickerPopover* picker = nullptr;
    std::vector<double> saved;
    int cancelled = 0;
};

TEST_F(TavrinDatePickerPopoverTests, IsTheCalendarOverTwoButtonsOnItsGround) {
    picker->adjustSize();
    EXPECT_EQ(picker->width(), 254);
    EXPECT_EQ(picker->height(),
              static_cast<int>(TavrinDatePickerLayout::height(picker->calendar()->height())));
    EXPECT_EQ(picker->calendar()->geometry().topLeft(), QPoint(14, 14));
    EXPECT_EQ(picker->calendar()->weekdayLetters().front(), QStringLiteral("S")) << "the user's locale";
    // Cancel, then save, at the trailing edge.
    EXPECT_LT(picker->cancelButton()->geometry().right(), picker->saveButton()->geometry().left());
    EXPECT_EQ(picker->saveButton()->geometry().right(), 254 - 14 - 1);
    EXPECT_EQ(picker->saveButton()->height(), 28);

    for (const auto* theme : {&TavrinTheme::dark(), &TavrinTheme::light(), &TavrinTheme::liquid()}) {
        ViewEnvironment::setTheme(&popup, *theme);
        const QImage picture = renderOn(*picker, black);
        saveViewImage(picture, QStringLiteral("TavrinDatePickerPopover"), QStringLiteral("2026-02"),
                      QString::fromStdString(std::string(rawValue(theme->appearance))));
        EXPECT_TRUE(colourAt(picture, {4, 4}, onGround(TavrinDatePickerLayout::background(*theme), black)))
            << rawValue(theme->appearance);
    }
    // A month of more rows makes the content taller (March 2026 takes five
    // rows from Sunday on, February four), one of fewer shorter.
    popup.show();
    const int fourRows = picker->height();
    clickCentre(*picker->calendar()->nextMonthButton());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(picker->height(), fourRows + 32);
    clickCentre(*picker->calendar()->previousMonthButton());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(picker->height(), fourRows);
}

TEST_F(TavrinDatePickerPopoverTests, ReturnSavesTheDayAndEscapeCancels) {
    popup.show();
    typeKey(popup, Qt::Key_Return);
    ASSERT_EQ(saved.size(), 1U);
    // Saving without a click hands on the initial day at 00:00.
    EXPECT_DOUBLE_EQ(saved[0], february(12));

    // A click chooses; stepping to another month afterwards changes nothing.
    clickAt(*picker->calendar(), picker->calendar()->dayButton(3)->geometry().center());
    clickCentre(*picker->calendar()->nextMonthButton());
    EXPECT_DOUBLE_EQ(picker->date(), february(3));
    // Return saves even with a button holding the focus.
    picker->cancelButton()->setFocus(Qt::TabFocusReason);
    typeKey(*picker->cancelButton(), Qt::Key_Return);
    ASSERT_EQ(saved.size(), 2U);
    EXPECT_DOUBLE_EQ(saved[1], february(3));
    EXPECT_EQ(cancelled, 0);

    typeKey(popup, Qt::Key_Escape);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(saved.size(), 2U);

    // Once the presses and the month's fade are over, nothing ticks.
    loop.advance(1);
    EXPECT_EQ(loop.pendingTimerCount(), 0U);
}

TEST_F(TavrinDatePickerPopoverTests, ButtonsCallTheirCallbackOncePerPress) {
    clickCentre(*picker->saveButton());
    clickCentre(*picker->cancelButton());
    clickCentre(*picker->cancelButton());
    EXPECT_EQ(saved, (std::vector<double>{february(12)}));
    EXPECT_EQ(cancelled, 2);
}

// The saved midnight is the one of the days shown, even when the system zone
// moves while the popover is open.
TEST_F(TavrinDatePickerPopoverTests, SavesMidnightInTheZoneOfTheShownCalendar) {
    PinnedTimeZone moved("America/Los_Angeles");
    clickCentre(*picker->saveButton());
    EXPECT_EQ(saved, (std::vector<double>{february(12)}));
}

} // namespace
