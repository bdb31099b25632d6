#pragma once

#include "Features/Focus/Models/TaskItem.h"
#include "Features/Focus/ViewModels/FocusPageModel.h"
#include "Features/Focus/ViewModels/QuickDue.h"
#include "Platform/BootTimeScheduler.h"
#include "Platform/Published.h"

#include <QPointer>
#include <QWidget>

#include <map>
#include <optional>
#include <string>
#include <vector>

class FocusActivityCard;
class FocusDatePopup;
class FocusHeroCard;
class FocusPlanCard;
class FocusTaskRow;
struct FocusTaskGroups;
class FocusTopTasksCard;
class PlainTextBlock;
class PomodoroTimerService;
class QAbstractButton;
class QLineEdit;
class QMenu;
class QScrollArea;
class QVBoxLayout;
class TaskManagerService;
class TavrinEmptyState;
class TavrinEyebrow;
class TavrinMenuPickerView;
class TavrinPrimaryButton;
class TavrinToast;

// The focus page of the hub window: the timer hero over the task list (its
// add row, the undo offer and the groups today, upcoming, no date and
// completed), and beside them the day plan, the activity heatmap and the
// week's top tasks. It owns no data: it follows the task list and the timer
// and calls them. Its own state is the add row's draft and whether the
// completed group is open.
//
// Rows are kept per task id and updated in place, and the list is only
// re-ordered, never rebuilt, so a row being typed in keeps its text and
// its focus while the timer ticks. The undo offer ends six seconds after
// the last removal, counted on the boot-time clock, so an offer that ran
// out during a suspend is gone at resume; the wait belongs to the page and
// ends with it (the removal then stays undoable in the list).
//
// Main thread only; the services and the scheduler must outlive the page.
class FocusWindowView final : public QWidget {
    Q_OBJECT

public:
    static constexpr double kUndoSeconds = 6;

    FocusWindowView(TaskManagerService& tasks, PomodoroTimerService& pomodoro,
                    platform::BootTimeScheduler& bootTime, QWidget* parent = nullptr);
    ~FocusWindowView() override;

    // The add row.
    QLineEdit* addField() const { return addField_; }
    QAbstractButton* dueMenuButton() const;
    QMenu* dueMenu() const { return dueMenu_; }
    QString dueMenuLabel() const;
    TavrinMenuPickerView* priorityPicker() const { return priorityPicker_; }
    TavrinPrimaryButton* addButton() const { return addButton_; }
    FocusDatePopup* datePopup() const;
    QWidget* addRowFrame() const;
    QColor addRowBorder() const;

    QuickDue newDue() const { return newDue_; }
    void setNewDue(QuickDue due);
    std::optional<double> newCustomDue() const { return newCustomDue_; }
    void setNewCustomDue(std::optional<double> date);
    TaskPriority newPriority() const { return newPriority_; }
    void setNewPriority(TaskPriority priority);
    // Adds the drafted task, as Return and the add button do.
    void addTask();
    void openDatePicker();

    // The list.
    FocusTaskRow* row(const std::string& taskID) const;
    // Headers, texts, the completed toggle and rows, top to bottom, as shown.
    std::vector<QWidget*> listItems() const;
    QStringList sectionTitles() const;
    QAbstractButton* completedToggle() const { return completedToggle_; }
    bool showsCompleted() const { return showCompleted_; }
    TavrinEmptyState* emptyState() const { return emptyState_; }
    QScrollArea* list() const { return list_; }
    TavrinToast* undoBar() const { return undoToast_; }

    FocusHeroCard* heroCard() const { return hero_; }
    FocusPlanCard* planCard() const { return plan_; }
    FocusActivityCard* activityCard() const { return activity_; }
    FocusTopTasksCard* topTasksCard() const { return topTasks_; }
    QScrollArea* sideColumn() const { return side_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class AddRowFrame;
    class DueButton;

    QWidget* makeAddRow();
    void refreshDueMenu();
    void refreshAddRow();
    void tasksChanged();
    void layOutTasks();
    void statsChanged();
    void removalChanged();
    void layOutList(const FocusTaskGroups& groups, const FocusPageModel::Summaries& summaries);

    TaskManagerService& tasks_;
    PomodoroTimerService& pomodoro_;
    platform::BootTimeScheduler& bootTime_;

    QuickDue newDue_ = QuickDue::none;
    std::optional<double> newCustomDue_;
    TaskPriority newPriority_ = TaskPriority::none;
    bool showCompleted_ = false;

    FocusHeroCard* hero_ = nullptr;
    FocusPlanCard* plan_ = nullptr;
    FocusActivityCard* activity_ = nullptr;
    FocusTopTasksCard* topTasks_ = nullptr;
    QScrollArea* side_ = nullptr;

    AddRowFrame* addRow_ = nullptr;
    QLineEdit* addField_ = nullptr;
    DueButton* dueButton_ = nullptr;
    QMenu* dueMenu_ = nullptr;
    TavrinMenuPickerView* priorityPicker_ = nullptr;
    TavrinPrimaryButton* addButton_ = nullptr;
    QPointer<FocusDatePopup> datePopup_;

    QWidget* undoHolder_ = nullptr;
    TavrinToast* undoToast_ = nullptr;
    TavrinEmptyState* emptyState_ = nullptr;
    QWidget* emptyHolder_ = nullptr;
    QScrollArea* list_ = nullptr;
    QVBoxLayout* listLayout_ = nullptr;
    QWidget* todayHeader_ = nullptr;
    PlainTextBlock* todayEmpty_ = nullptr;
    QWidget* upcomingHeader_ = nullptr;
    QWidget* noDateHeader_ = nullptr;
    QAbstractButton* completedToggle_ = nullptr;
    std::map<std::string, FocusTaskRow*> rows_;
    bool layingOut_ = false;
    bool relayoutPending_ = false;
    std::vector<QWidget*> shown_;
    // The day the list was last grouped for, and where the next begins.
    std::optional<double> groupedDay_;
    std::optional<double> dayEnd_;

    platform::BootTimeJob undoExpiry_;
    platform::SubscriptionSet subscriptions_;
    platform::Subscription environment_;
};
