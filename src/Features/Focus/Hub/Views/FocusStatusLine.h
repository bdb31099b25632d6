#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"

class PomodoroTimerService;

// The focus module's one-line status in the hub's module gallery: the
// state's title, and the remaining time after it unless idle. Plain text in
// the row's own style and colour, which the gallery sets. Main thread only;
// the timer must outlive it.
class FocusStatusLine final : public PlainTextBlock {
    Q_OBJECT

public:
    explicit FocusStatusLine(PomodoroTimerService& pomodoro, QWidget* parent = nullptr);
    ~FocusStatusLine() override;

private:
    void refresh();

    PomodoroTimerService& pomodoro_;
    platform::SubscriptionSet subscriptions_;
};
