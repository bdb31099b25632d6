#pragma once

#include "Platform/Published.h"

#include <QWidget>
#include <array>

class PlainTextBlock;
class SettingsManagerProtocol;
class TavrinIconButton;
class TavrinToggle;
class TavrinWindowCard;

// The timer's block of settings: one card of five steppers (the lengths,
// blocks per cycle and the daily goal) and one of three switches for what
// starts by itself, with a footnote while work does not. It only writes the
// settings record, one field per step or flip, over the store's current
// record; the timer follows the record on its own. The controls are updated
// in place on every published record, so a control held by the keyboard
// keeps it. Main thread only; the store must outlive it.
class PomodoroSettingsSection final : public QWidget {
    Q_OBJECT

public:
    explicit PomodoroSettingsSection(SettingsManagerProtocol& settingsManager, QWidget* parent = nullptr);
    ~PomodoroSettingsSection() override;

    static constexpr int kStepperCount = 5;
    static constexpr int kToggleCount = 3;

    TavrinWindowCard* timesCard() const { return timesCard_; }
    TavrinWindowCard* autoStartCard() const { return autoStartCard_; }
    // The value shown by stepper `index` (table order).
    PlainTextBlock* stepperValue(int index) const { return steppers_.at(index).value; }
    PlainTextBlock* stepperTitle(int index) const { return steppers_.at(index).title; }
    // The minus (direction −1) or plus (+1) button of stepper `index`.
    TavrinIconButton* stepperButton(int index, int direction) const;
    TavrinToggle* toggle(int index) const { return toggles_.at(index).toggle; }
    QWidget* toggleRow(int index) const { return toggles_.at(index).row; }
    PlainTextBlock* footnote() const { return footnote_; }

private:
    struct StepperRow final {
        QWidget* row = nullptr;
        PlainTextBlock* title = nullptr;
        PlainTextBlock* value = nullptr;
        TavrinIconButton* minus = nullptr;
        TavrinIconButton* plus = nullptr;
    };
    struct ToggleRow final {
        QWidget* row = nullptr;
        PlainTextBlock* title = nullptr;
        TavrinToggle* toggle = nullptr;
    };

    QWidget* makeStepperRow(int index);
    QWidget* makeToggleRow(int index);
    void step(int index, int direction);
    void flip(int index, bool isOn);
    void refresh();

    SettingsManagerProtocol& settingsManager_;
    TavrinWindowCard* timesCard_ = nullptr;
    TavrinWindowCard* autoStartCard_ = nullptr;
    std::array<StepperRow, kStepperCount> steppers_{};
    std::array<ToggleRow, kToggleCount> toggles_{};
    PlainTextBlock* footnote_ = nullptr;
    platform::SubscriptionSet subscriptions_;
};
