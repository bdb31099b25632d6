#pragma once

#include "Core/Modules/TavrinHubTiles.h"
#include "Platform/Published.h"

#include <QWidget>
#include <optional>
#include <string>

class PlainTextBlock;
class PomodoroTimerService;
class TaskManagerService;
class TavrinCaptionedButton;
class TavrinCheckbox;
class TavrinModuleCard;
class TavrinRing;

// The focus module's tile on the hub home grid: the remaining time in a
// ring, the task the timer works on with a box to complete it, the blocks of
// the current cycle and one button that starts, pauses or resumes the timer.
// It follows the timer's every publish (the time once a second while a
// phase runs) and the task list, updating its pieces in place; the button is
// swapped only when the state class changes. Task titles are plain text.
// Main thread only; the services must outlive it.
class FocusHubTile final : public QWidget {
    Q_OBJECT

public:
    FocusHubTile(PomodoroTimerService& pomodoro, TaskManagerService& tasks, TavrinHubTileContext hub,
                 QWidget* parent = nullptr);
    ~FocusHubTile() override;

    TavrinModuleCard* card() const { return card_; }
    TavrinRing* ring() const { return ring_; }
    PlainTextBlock* timeText() const { return time_; }
    QWidget* ringArea() const { return ringArea_; }
    // Hidden without a task to show, and the no-task text shown instead.
    TavrinCheckbox* taskBox() const { return box_; }
    PlainTextBlock* taskTitle() const { return taskTitle_; }
    PlainTextBlock* noTaskText() const { return noTask_; }
    QWidget* blocksRow() const { return blocks_; }
    PlainTextBlock* blocksText() const { return blocksText_; }
    // The capsules of the cycle, as last drawn: how many and how many filled.
    int capsuleCount() const;
    int filledCapsuleCount() const;
    TavrinCaptionedButton* button() const { return button_; }
    // The task the row shows, by id.
    const std::optional<std::string>& shownTaskID() const { return shownTaskID_; }

    QSize sizeHint() const override;

private:
    void refresh();
    void refreshButton();
    void completeShownTask();

    PomodoroTimerService& pomodoro_;
    TaskManagerService& tasks_;
    TavrinHubTileContext hub_;
    TavrinModuleCard* card_ = nullptr;
    QWidget* ringArea_ = nullptr;
    TavrinRing* ring_ = nullptr;
    PlainTextBlock* time_ = nullptr;
    QWidget* taskRow_ = nullptr;
    TavrinCheckbox* box_ = nullptr;
    PlainTextBlock* taskTitle_ = nullptr;
    PlainTextBlock* noTask_ = nullptr;
    QWidget* blocks_ = nullptr;
    class Capsules;
    Capsules* capsules_ = nullptr;
    PlainTextBlock* blocksText_ = nullptr;
    QWidget* buttonSlot_ = nullptr;
    TavrinCaptionedButton* button_ = nullptr;
    std::optional<bool> buttonIsPrimary_;
    std::optional<std::string> shownTaskID_;
    platform::SubscriptionSet subscriptions_;
};
