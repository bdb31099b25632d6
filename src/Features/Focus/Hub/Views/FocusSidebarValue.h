#pragma once

#include "Platform/Published.h"

#include <QWidget>

class PomodoroTimerService;
class TavrinSidebarValue;

// The remaining time at the end of the focus row of the hub's sidebar: live
// while a phase runs, still while paused, nothing while idle. Main thread
// only; the timer must outlive it.
class FocusSidebarValue final : public QWidget {
    Q_OBJECT

public:
    explicit FocusSidebarValue(PomodoroTimerService& pomodoro, QWidget* parent = nullptr);
    ~FocusSidebarValue() override;

    // Hidden while there is nothing to show.
    TavrinSidebarValue* value() const { return value_; }

private:
    void refresh();

    PomodoroTimerService& pomodoro_;
    TavrinSidebarValue* value_ = nullptr;
    platform::SubscriptionSet subscriptions_;
};
