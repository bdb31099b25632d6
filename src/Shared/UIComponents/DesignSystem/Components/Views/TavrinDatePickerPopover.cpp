/*
 * Shows a calendar above a row with a cancel and a save button, and keeps the chosen day in date_
 * until the user decides. The calendar reads and writes date_ through two callbacks, so there is
 * no second copy to keep in step. Buttons and keyboard shortcuts lead to the same save() and
 * cancel(). Neither closes the popover; that is left to the caller's callbacks.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinDatePickerPopover.h"

#include "Core/Localization/Loc.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinDatePickerLayout.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCalendar.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QBoxLayout>
#include <QPainter>
#include <QShortcut>

namespace Layout = TavrinDatePickerLayout;

TavrinDatePickerPopover::TavrinDatePickerPopover(Date initialDate, std::function<void(Date)> onSave,
                                                 std::function<void()> onCancel, QWidget* parent)
    : QWidget(parent), date_(initialDate), onSave_(std::move(onSave)), onCancel_(std::move(onCancel)) {
    // Picking a day only updates date_; onSave_ hears of it when save() runs. The callbacks
    // capture this, which is sound because the calendar is a child and goes with the popover.
    calendar_ = new TavrinCalendar({[this] { return date_; }, [this](Date day) { date_ = day; }},
                                   TavrinCalendarModel::appCalendar(), this);
    cancel_ = new TavrinSecondaryButton(
        QString::fromStdString(loc("calendar.cancel")), std::nullopt, false, false, Layout::kButtonHeight,
        [this] { cancel(); }, this);
    save_ = new TavrinPrimaryButton(
        QString::fromStdString(loc("focus.due.set")), std::nullopt, false, false, Layout::kButtonHeight,
        [this] { save(); }, this);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(static_cast<int>(Layout::kButtonSpacing));
    // The stretch takes the spare width, which keeps both buttons together at the trailing end of
    // the row.
    buttons->addStretch(1);
    buttons->addWidget(cancel_);
    buttons->addWidget(save_);

    auto* stack = new QVBoxLayout(this);
    const int margin = static_cast<int>(Layout::kMargin);
    stack->setContentsMargins(margin, margin, margin, margin);
    stack->setSpacing(static_cast<int>(Layout::kSpacing));
    stack->addWidget(calendar_, 0, Qt::AlignHCenter);
    stack->addLayout(buttons);
    // The content follows the calendar: a month of fewer rows makes it,
    // and a window holding only it, shorter.
    stack->setSizeConstraint(QLayout::SetFixedSize);

    // Shortcuts rather than key handlers: they reach the popover whichever
    // child holds the focus, and come before a focused button's own Return.
    const auto bind = [this](int key, void (TavrinDatePickerPopover::*action)()) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        // Active while the popover's window is, not just while the popover itself has the focus.
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    bind(Qt::Key_Return, &TavrinDatePickerPopover::save);
    // Qt reports the keypad's Enter as a key of its own, so it needs a second binding.
    bind(Qt::Key_Enter, &TavrinDatePickerPopover::save);
    bind(Qt::Key_Escape, &TavrinDatePickerPopover::cancel);

    setAttribute(Qt::WA_TranslucentBackground);
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { update(); });
}

TavrinDatePickerPopover::~TavrinDatePickerPopover() = default;

void TavrinDatePickerPopover::save() {
    // An empty callback makes the button and its shortcuts do nothing.
    if (onSave_) {
        // The callback may hide or delete this popover: run a copy.
        auto onSave = onSave_;
        // Passes the calendar the view itself uses, so the saved value is worked out in the same
        // calendar the day was picked in. Nothing may touch a member after this call.
        onSave(Layout::savedValue(date_, calendar_->calendar()));
    }
}

void TavrinDatePickerPopover::cancel() {
    if (onCancel_) {
        // A copy for the same reason as in save(): the callback may delete the popover and
        // onCancel_ with it.
        auto onCancel = onCancel_;
        onCancel();
    }
}

void TavrinDatePickerPopover::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The widget is translucent, so it has to fill its whole rectangle itself. The theme is read
    // at each paint, which is why the subscription only needs update().
    painter.fillRect(rect(), toQColor(Layout::background(ViewEnvironment::theme(this))));
}
