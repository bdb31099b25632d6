#pragma once

#include "Features/Focus/Models/TaskItem.h"
#include "Platform/Published.h"

#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class PlainTextBlock;
class PomodoroTimerService;
class QVBoxLayout;
class TaskManagerService;
class TavrinEyebrow;
class ZodizFocusField;
class QAbstractButton;

// The small task list beside the timer on the notch's pomodoro page: at
// most three of the next open tasks (due today or earlier, then undated,
// then later), each with a ring that completes it and a title that links it
// to the timer; a header button to the focus page when more are waiting;
// and a field at the bottom that adds a task due today. It keeps no data of
// its own beyond the field's text, the hovered row and the field's focus.
//
// Rows are kept per task id and updated in place as the list or the linked
// task changes; the timer's ticks do not touch the column, and the add field
// is never rebuilt, so typing goes on whatever publishes meanwhile. Titles
// are plain text, tool tips too. Main thread only; the services must
// outlive it.
class ZodizFocusTasksColumn final : public QWidget {
    Q_OBJECT

public:
    // `now` gives the wall-clock time (seconds since 2001); the system's
    // clock when not given.
    ZodizFocusTasksColumn(TaskManagerService& tasks, PomodoroTimerService& pomodoro,
                          std::function<double()> now = {}, QWidget* parent = nullptr);
    ~ZodizFocusTasksColumn() override;

    // The open tasks in display order, as of `now`.
    static std::vector<TaskItem> pending(TaskManagerService& tasks, double now);

    // What tests and the page look at.
    TavrinEyebrow* header() const { return header_; }
    // Hidden below four pending tasks.
    QAbstractButton* moreButton() const { return more_; }
    PlainTextBlock* noTasksText() const { return noTasks_; }
    ZodizFocusField* addField() const { return addField_; }
    // The ids of the rows shown, top to bottom.
    std::vector<std::string> rowIDs() const;
    // The row of a task shown, or null.
    QWidget* row(const std::string& taskID) const;
    QAbstractButton* ringButton(const std::string& taskID) const;
    QAbstractButton* titleButton(const std::string& taskID) const;
    PlainTextBlock* titleText(const std::string& taskID) const;
    QWidget* targetSymbol(const std::string& taskID) const;
    const std::optional<std::string>& hoveredTask() const { return hoveredTask_; }
    void rowEntered(const std::string& taskID);
    void rowLeft(const std::string& taskID);

    // Submits the add field, as Return does.
    void add();

private:
    class Row;

    void refresh();
    void restyleRows();
    void complete(const std::string& taskID, bool wasCompleted);
    void focusOn(const std::string& taskID);
    double now() const;

    TaskManagerService& tasks_;
    PomodoroTimerService& pomodoro_;
    std::function<double()> now_;
    TavrinEyebrow* header_ = nullptr;
    QAbstractButton* more_ = nullptr;
    PlainTextBlock* noTasks_ = nullptr;
    QVBoxLayout* rowsLayout_ = nullptr;
    std::map<std::string, Row*> rows_;
    std::vector<std::string> order_;
    ZodizFocusField* addField_ = nullptr;
    std::optional<std::string> hoveredTask_;
    platform::SubscriptionSet subscriptions_;
};
