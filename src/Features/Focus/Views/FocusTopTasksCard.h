#pragma once

#include "Features/Focus/ViewModels/FocusPageModel.h"
#include "Platform/Published.h"

#include <QWidget>

#include <vector>

class PlainTextBlock;
class PomodoroTimerService;
class QVBoxLayout;
class TaskManagerService;

// The three tasks that took the most focus in the last seven days, each
// with its time. It follows the session log (through the timer) and the
// task list for current titles; with no titled block in the week it is
// hidden. Titles are the user's text, shown as written. Main thread only;
// both services must outlive the card.
class FocusTopTasksCard final : public QWidget {
    Q_OBJECT

public:
    FocusTopTasksCard(TaskManagerService& tasks, PomodoroTimerService& pomodoro, QWidget* parent = nullptr);
    ~FocusTopTasksCard() override;

    const std::vector<FocusPageModel::TopTask>& entries() const { return entries_; }
    // Reads the log again; the card does so itself on every change of the
    // task list or of the timer's state.
    void refresh();

    std::vector<PlainTextBlock*> titleLabels() const { return titles_; }
    std::vector<PlainTextBlock*> durationLabels() const { return durations_; }

private:
    void apply();

    TaskManagerService& tasks_;
    PomodoroTimerService& pomodoro_;
    std::vector<FocusPageModel::TopTask> entries_;
    QVBoxLayout* rows_ = nullptr;
    std::vector<QWidget*> rowWidgets_;
    std::vector<PlainTextBlock*> titles_;
    std::vector<PlainTextBlock*> durations_;
    platform::SubscriptionSet subscriptions_;
    platform::Subscription environment_;
};
