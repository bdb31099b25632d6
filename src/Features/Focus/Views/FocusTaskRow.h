#pragma once

#include "Features/Focus/Models/TaskItem.h"
#include "Features/Focus/Pomodoro/Models/FocusSessionRecord.h"
#include "Platform/Published.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

class FocusDatePopup;
class PomodoroTimerService;
class QAbstractButton;
class QMenu;
class QPlainTextEdit;
class TaskManagerService;
class TavrinCheckbox;

// One editable line of the focus page's task list: drag handle, completion
// box, priority dot, title field, due chip, estimate chip, focus and delete
// buttons. Every change goes straight to the task list (and, for the linked
// task, to the timer). The page keeps one row per task id and updates it in
// place, so typing, an open menu or the keyboard focus survive the timer's
// second ticks and other rows' changes.
//
// The handle drags the task's id as plain text; a drop of task ids on the
// row moves those tasks in front of it. The title is the user's own text:
// shown and tooltipped as written. Main thread only; both services must
// outlive the row.
class FocusTaskRow final : public QWidget {
    Q_OBJECT

public:
    FocusTaskRow(TaskItem task, TaskFocusSummary summary, bool isActive, TaskManagerService& tasks,
                 PomodoroTimerService& pomodoro, QWidget* parent = nullptr);
    ~FocusTaskRow() override;

    const TaskItem& task() const { return task_; }
    const TaskFocusSummary& summary() const { return summary_; }
    bool isActive() const { return isActive_; }
    // The new values of the same task; the draft follows a changed title.
    void update(TaskItem task, TaskFocusSummary summary, bool isActive);
    // The page no longer shows the task: the row hides and goes once the
    // current event is over. The focus it loses commits nothing then; a
    // half-typed title is renamed from the event loop instead, so that it is
    // neither lost nor published while the page lays its list out.
    void retire();

    QWidget* dragHandle() const;
    TavrinCheckbox* checkbox() const { return checkbox_; }
    QAbstractButton* priorityDot() const;
    QPlainTextEdit* titleField() const;
    QString draft() const;
    QAbstractButton* dueChip() const;
    QAbstractButton* estimateChip() const;
    QAbstractButton* focusButton() const;
    QAbstractButton* deleteButton() const;
    QMenu* dueMenu() const { return dueMenu_; }
    QMenu* estimateMenu() const { return estimateMenu_; }
    FocusDatePopup* datePopup() const;
    bool isDropTargeted() const { return isDropTargeted_; }

    // The chips' faces as drawn.
    QString dueText() const;
    QColor dueColor() const;
    bool dueHasDashedBorder() const;
    QString estimateText() const;
    QColor estimateColor() const;
    QColor titleColor() const;
    QColor priorityFill() const;

    // The row's actions, as its controls call them.
    void toggleCompletion();
    void cyclePriority();
    void commitTitle();
    void setDue(int days);
    void openDatePicker();
    void linkToTimer();
    void deleteTask();
    // The plain text a drag carries.
    QString dragText() const;
    // A drop of plain text; false when it is refused.
    bool dropText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    class Handle;
    class PriorityDot;
    class TitleField;
    class Chip;
    class GlyphButton;

    void apply();
    void rebuildDueMenu();
    void startDrag();

    TaskItem task_;
    TaskFocusSummary summary_;
    bool isActive_;
    TaskManagerService& tasks_;
    PomodoroTimerService& pomodoro_;
    bool isDropTargeted_ = false;

    Handle* handle_ = nullptr;
    TavrinCheckbox* checkbox_ = nullptr;
    PriorityDot* priority_ = nullptr;
    TitleField* title_ = nullptr;
    Chip* due_ = nullptr;
    Chip* estimate_ = nullptr;
    GlyphButton* focus_ = nullptr;
    GlyphButton* delete_ = nullptr;
    QMenu* dueMenu_ = nullptr;
    QMenu* estimateMenu_ = nullptr;
    QPointer<FocusDatePopup> datePopup_;
    platform::Subscription environment_;
};
