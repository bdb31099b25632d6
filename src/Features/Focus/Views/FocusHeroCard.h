#pragma once

#include "Features/Focus/ViewModels/FocusPageModel.h"
#include "Platform/Published.h"

#include <QWidget>

class FocusHeroView;
class PomodoroTimerService;
class TaskManagerService;

// The focus page's live timer hero: it follows the timer and the task list
// and drives the timer. The per-task summaries come from the page, which
// reads them from the session log. Main thread only; both services must
// outlive the card.
class FocusHeroCard final : public QWidget {
    Q_OBJECT

public:
    FocusHeroCard(TaskManagerService& tasks, PomodoroTimerService& pomodoro,
                  FocusPageModel::Summaries summaries, QWidget* parent = nullptr);
    ~FocusHeroCard() override;

    void setSummaries(FocusPageModel::Summaries summaries);
    FocusHeroView* hero() const { return hero_; }

private:
    void refresh();

    TaskManagerService& tasks_;
    PomodoroTimerService& pomodoro_;
    FocusPageModel::Summaries summaries_;
    FocusHeroView* hero_;
    platform::SubscriptionSet subscriptions_;
};
