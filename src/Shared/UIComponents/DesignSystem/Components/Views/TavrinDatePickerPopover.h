#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinCalendarModel.h"

#include <QWidget>
#include <functional>

class TavrinCalendar;
class TavrinPrimaryButton;
class TavrinSecondaryButton;

// The content of a small pop-up for choosing one day: the month calendar
// over a cancel and a save button. It works on a copy of the date; the
// caller learns of the choice only through `onSave`, which gets 00:00 of the
// chosen day (of the initial date's day when no day was clicked). Return
// saves and Escape cancels, wherever the focus is inside the window that
// holds it. It never closes itself: callers show it in a Qt::Popup and hide
// that from the two callbacks. 254 points wide, as high as the month
// needs. Main thread only.
class TavrinDatePickerPopover final : public QWidget {
    Q_OBJECT

public:
    using Date = TavrinCalendarModel::Date;

    TavrinDatePickerPopover(Date initialDate, std::function<void(Date)> onSave,
                            std::function<void()> onCancel, QWidget* parent = nullptr);
    ~TavrinDatePickerPopover() override;

    // The working copy, time of day included until a day is clicked.
    Date date() const { return date_; }
    TavrinCalendar* calendar() const { return calendar_; }
    TavrinSecondaryButton* cancelButton() const { return cancel_; }
    TavrinPrimaryButton* saveButton() const { return save_; }

    void save();
    void cancel();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Date date_;
    std::function<void(Date)> onSave_;
    std::function<void()> onCancel_;
    TavrinCalendar* calendar_ = nullptr;
    TavrinSecondaryButton* cancel_ = nullptr;
    TavrinPrimaryButton* save_ = nullptr;
    platform::Subscription environment_;
};
