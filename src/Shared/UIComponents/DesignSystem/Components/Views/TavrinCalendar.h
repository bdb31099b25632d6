#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinCalendarLayout.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinCalendarModel.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAnimator.h"
#include "Shared/UIComponents/Views/FrameClock.h"

#include <QWidget>
#include <functional>
#include <vector>

class QAbstractButton;
class TavrinIconButton;

// A compact month calendar for choosing one day: the month's name and year
// with buttons one month back and forward, the weekday letters, and a grid
// of round day cells from the calendar's first weekday on. A click on a day
// writes 00:00 of that day into the caller's selection; past days are
// dimmed but stay choosable, today carries a ring, the selected day a
// filled accent disc. The month on display starts at the selection's month
// and afterwards moves only with the two buttons, any number of months
// either way. 226 points wide; as high as the month's rows, so a month of
// four rows makes the calendar (and whatever holds it) shorter. Texts,
// weekdays and dates all come from the calendar it is given. Main thread
// only.
class TavrinCalendar final : public QWidget {
    Q_OBJECT

public:
    using Date = TavrinCalendarModel::Date;

    // The chosen day, owned by the caller: read to mark its cell, written
    // when a day is clicked.
    struct Selection final {
        std::function<Date()> get;
        std::function<void(Date)> set;
    };

    class DayCell;

    TavrinCalendar(Selection selection, TavrinCalendarModel::Calendar calendar, QWidget* parent = nullptr);
    ~TavrinCalendar() override;

    const TavrinCalendarModel::Calendar& calendar() const { return calendar_; }
    // The first instant of the month on display.
    Date month() const { return month_; }
    // One month back (-1) or forward (+1); a month the calendar cannot
    // compute leaves the display as it is.
    void shiftMonth(int delta);
    // Redraws the marks after the caller changed the selection itself.
    void selectionChanged();

    QString title() const;
    QStringList weekdayLetters() const;
    // The grid as shown: one entry per cell, empty ones included.
    const std::vector<std::optional<Date>>& cells() const { return cells_; }
    QRectF cellRect(std::size_t index) const;
    // The button of a day of the displayed month (1-based), if it has one.
    QAbstractButton* dayButton(int dayOfMonth) const;
    TavrinIconButton* previousMonthButton() const { return previous_; }
    TavrinIconButton* nextMonthButton() const { return next_; }
    // The day cells fading in after a month step.
    bool isAnimating() const { return fade_.isAnimating(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    friend class DayCell;

    void rebuildCells();
    void relayout();
    TavrinCalendarLayout::Geometry layoutGeometry() const;
    void choose(Date day);
    TavrinCalendarModel::DayState stateOf(Date day) const;
    double cellOpacity() const { return fade_.value(); }

    Selection selection_;
    TavrinCalendarModel::Calendar calendar_;
    Date month_;
    std::vector<std::optional<Date>> cells_;
    std::vector<DayCell*> dayCells_;
    QString title_;
    QStringList weekdays_;
    TavrinIconButton* previous_ = nullptr;
    TavrinIconButton* next_ = nullptr;
    FrameClock frameClock_;
    ControlAnimator fade_;
    platform::Subscription environment_;
};
