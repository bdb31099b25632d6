#pragma once

#include "Features/Focus/Models/TaskItem.h"
#include "Features/Focus/Pomodoro/ZodizPomodoroRules.h"
#include "Platform/Published.h"

#include <QWidget>
#include <functional>
#include <vector>

class PlainTextBlock;
class PomodoroTimerService;
class SettingsManagerProtocol;
class TaskManagerService;
class TavrinBadge;
class TavrinCaptionedButton;
class TavrinCard;
class TavrinCheckbox;
class TavrinEyebrow;
class TavrinIconButton;
class TavrinRing;
class ZodizFittingRow;
class ZodizFocusField;
class ZodizFocusTasksColumn;
class ZodizFocusTextButton;
class ZodizPomodoroPresetButton;

// The pomodoro page of the open notch: the timer as a ring with the time
// left and a caption, the place in the cycle and the streak, the focus
// intention (or the task linked to the timer), the duration presets or what
// comes next, and the controls; from 520 points on, the task column beside
// it. Everything shown is read from the timer and the task list, and every
// control calls one of their operations; the page keeps only whether the
// intention field has the keyboard.
//
// It is built once and updated in place: the one-second tick redraws the
// ring and its time only, and the intention field is never rebuilt, so
// typing goes on while the timer publishes. Outside text (the intention,
// task titles) is shown as plain text everywhere, tool tips included. A
// click on the page that no control takes ends the editing of the
// intention. Main thread only; the services must outlive it.
class ZodizPomodoroView final : public QWidget {
    Q_OBJECT

public:
    // `availableWidth`: the notch's expanded width less 32 points. `now`
    // gives the wall-clock time (seconds since 2001); the system's clock
    // when not given.
    ZodizPomodoroView(PomodoroTimerService& pomodoroService, TaskManagerService& tasks,
                      SettingsManagerProtocol& settings, double availableWidth,
                      std::function<double()> now = {}, QWidget* parent = nullptr);
    ~ZodizPomodoroView() override;

    const ZodizPomodoroRules::Widths& widths() const { return widths_; }
    bool isInputFocused() const { return isInputFocused_; }

    // The pieces, for tests.
    TavrinCard* ringCard() const { return ringCard_; }
    TavrinCard* sessionCard() const { return sessionCard_; }
    // Null below 520 points.
    TavrinCard* tasksCard() const { return tasksCard_; }
    ZodizFocusTasksColumn* tasksColumn() const { return tasksColumn_; }
    TavrinRing* ring() const { return ring_; }
    PlainTextBlock* timeText() const { return time_; }
    TavrinEyebrow* stateCaption() const { return caption_; }
    PlainTextBlock* blockText() const { return block_; }
    double ringDiameter() const { return diameter_; }
    ZodizFittingRow* statusRow() const { return statusRow_; }
    TavrinEyebrow* statusEyebrow() const;
    // The dots of the first status alternative: their colours and opacities.
    std::vector<QColor> cycleDotColors() const;
    TavrinBadge* streakBadge() const;
    // The intention row: the field, or the linked task's row.
    ZodizFocusField* intentionField() const { return intentionField_; }
    QWidget* linkedTaskRow() const { return linkedRow_; }
    PlainTextBlock* linkedTaskTitle() const { return linkedTitle_; }
    TavrinIconButton* linkedTaskCheck() const { return linkedCheck_; }
    // The context row's three faces; one shows.
    QWidget* presetsRow() const { return presets_; }
    QWidget* nextTaskRow() const { return nextRow_; }
    QWidget* todayRow() const { return todayRow_; }
    PlainTextBlock* nextTaskTitle() const { return nextTitle_; }
    TavrinCheckbox* nextTaskCheckbox() const { return nextCheck_; }
    ZodizFocusTextButton* nextTaskMore() const { return nextMore_; }
    TavrinEyebrow* todayText() const { return today_; }
    const std::vector<ZodizPomodoroPresetButton*>& presetButtons() const { return presetButtons_; }
    ZodizFittingRow* controlsRow() const { return controlsRow_; }
    // The main button of the alternative shown.
    TavrinCaptionedButton* mainButton() const;

    // What the page's controls do, also reached by the buttons.
    void toggleMain();
    void togglePreset(int work, int rest, bool isSelected);
    void resetTimer();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class RingContent;
    class CycleDots;

    QWidget* makeRingCard();
    QWidget* makeSessionCard();
    QWidget* makeStatusRow();
    QWidget* makeIntentionRow();
    QWidget* makeContextRow();
    QWidget* makePresetsRow();
    QWidget* makeControlsRow();
    QWidget* controlsAlternative(bool mainLabel, std::optional<bool> addFiveLabel);

    void refresh();
    void refreshTime();
    void refreshPending();
    void refreshIntention();
    void refreshContext();
    void refreshControls();
    void setInputFocused(bool focused);
    void completeLinkedTask();
    void completeNextTask();
    double now() const;

    PomodoroTimerService& pomodoro_;
    TaskManagerService& tasks_;
    SettingsManagerProtocol& settings_;
    std::function<double()> now_;
    ZodizPomodoroRules::Widths widths_;
    bool isInputFocused_ = false;
    std::vector<TaskItem> pending_;

    TavrinCard* ringCard_ = nullptr;
    TavrinCard* sessionCard_ = nullptr;
    TavrinCard* tasksCard_ = nullptr;
    ZodizFocusTasksColumn* tasksColumn_ = nullptr;
    RingContent* ringContent_ = nullptr;
    TavrinRing* ring_ = nullptr;
    PlainTextBlock* time_ = nullptr;
    TavrinEyebrow* caption_ = nullptr;
    PlainTextBlock* block_ = nullptr;
    double diameter_ = 0;

    ZodizFittingRow* statusRow_ = nullptr;
    std::vector<TavrinEyebrow*> statusEyebrows_;
    CycleDots* dots_ = nullptr;
    std::vector<PlainTextBlock*> cycleCounts_;
    std::vector<TavrinBadge*> streakBadges_;

    QWidget* fieldRow_ = nullptr;
    ZodizFocusField* intentionField_ = nullptr;
    QWidget* linkedRow_ = nullptr;
    PlainTextBlock* linkedTitle_ = nullptr;
    TavrinIconButton* linkedCheck_ = nullptr;
    std::optional<std::string> linkedID_;

    QWidget* presets_ = nullptr;
    std::vector<ZodizPomodoroPresetButton*> presetButtons_;
    QWidget* nextRow_ = nullptr;
    TavrinEyebrow* nextCaption_ = nullptr;
    TavrinCheckbox* nextCheck_ = nullptr;
    PlainTextBlock* nextTitle_ = nullptr;
    ZodizFocusTextButton* nextMore_ = nullptr;
    std::optional<TaskItem> nextTask_;
    QWidget* todayRow_ = nullptr;
    TavrinEyebrow* today_ = nullptr;

    ZodizFittingRow* controlsRow_ = nullptr;
    std::vector<TavrinCaptionedButton*> mainButtons_;
    std::vector<TavrinCaptionedButton*> addFiveButtons_;

    platform::SubscriptionSet subscriptions_;
};
