/*
 * Shows a date picker in a popup window below an anchor widget and hands the chosen date to a
 * callback. Saving and cancelling in the picker both call close(), and a click outside closes the
 * window through Qt; all of these arrive in hideEvent(), which runs onClose and schedules the
 * deletion.
 */
#include "Features/Focus/Views/FocusDatePopup.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinDatePickerPopover.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QTimer>
#include <QVBoxLayout>

// The popup is a child of the anchor and also goes away with it, so the returned pointer must not
// be kept past closing. It is sized first, then placed 4 pixels under the anchor's lower left
// corner and shown.
FocusDatePopup* FocusDatePopup::open(QWidget* anchor, TavrinCalendarModel::Date initialDate,
                                     std::function<void(TavrinCalendarModel::Date)> onSave,
                                     std::function<void()> onClose) {
    auto* popup = new FocusDatePopup(anchor, initialDate, std::move(onSave), std::move(onClose));
    popup->adjustSize();
    popup->move(anchor->mapToGlobal(QPoint(0, anchor->height() + 4)));
    popup->show();
    return popup;
}

FocusDatePopup::FocusDatePopup(QWidget* anchor, TavrinCalendarModel::Date initialDate,
                               std::function<void(TavrinCalendarModel::Date)> onSave,
                               std::function<void()> onClose)
    : QWidget(anchor, Qt::Popup), onSave_(std::move(onSave)), onClose_(std::move(onClose)) {
    setAttribute(Qt::WA_TranslucentBackground);
    ViewEnvironment::setTheme(this, ViewEnvironment::theme(anchor), TavrinAccentRole::brand);
    ViewEnvironment::setIsWindow(this, true);
    picker_ = new TavrinDatePickerPopover(
        initialDate,
        [this](TavrinCalendarModel::Date date) {
            // The date is delivered before close(), so the caller has it by the time onClose
            // follows from hideEvent().
            if (onSave_) {
                auto save = std::move(onSave_);
                save(date);
            }
            close();
        },
        [this] { close(); }, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picker_);
}

// deleteLater() and not delete: a save or cancel gets here from inside the picker's own callback,
// and both picker and popup are still on the call stack.
void FocusDatePopup::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (onClose_) {
        auto close = std::move(onClose_);
        close();
    }
    // Saved, cancelled or dismissed by a click outside: it is done with.
    deleteLater();
}
