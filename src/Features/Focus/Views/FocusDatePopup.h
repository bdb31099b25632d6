#pragma once

#include "Shared/UIComponents/DesignSystem/Components/TavrinCalendarModel.h"

#include <QWidget>

#include <functional>

class TavrinDatePickerPopover;

// The due-date popover of the focus page: a popup window (Qt::Popup, so a
// click outside closes it) holding the date picker, opening below its
// anchor, with the page's theme and the brand accent. It calls `onClose`
// once, whichever way it closes: saved, cancelled or dismissed. Main thread
// only; deletes itself once closed.
class FocusDatePopup final : public QWidget {
    Q_OBJECT

public:
    static FocusDatePopup* open(QWidget* anchor, TavrinCalendarModel::Date initialDate,
                                std::function<void(TavrinCalendarModel::Date)> onSave,
                                std::function<void()> onClose);

    TavrinDatePickerPopover* picker() const { return picker_; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    FocusDatePopup(QWidget* anchor, TavrinCalendarModel::Date initialDate,
                   std::function<void(TavrinCalendarModel::Date)> onSave, std::function<void()> onClose);

    std::function<void(TavrinCalendarModel::Date)> onSave_;
    std::function<void()> onClose_;
    TavrinDatePickerPopover* picker_ = nullptr;
};
