// The session card's middle and bottom rows of the pomodoro page: the
// intention row, the context row (presets, the next task or today's count)
// and the controls.
#include "Core/Architecture/TavrinMenuBarCoordinator.h"
#include "Core/Localization/Loc.h"
#include "Core/SystemServices/SettingsManagerProtocol.h"
#include "Features/Focus/Pomodoro/Views/ZodizFittingRow.h"
#include "Features/Focus/Pomodoro/Views/ZodizPomodoroPresetButton.h"
#include "Features/Focus/Pomodoro/Views/ZodizPomodoroView.h"
#include "Features/Focus/Services/PomodoroTimerService.h"
#include "Features/Focus/Services/TaskManagerService.h"
#include "Features/Focus/Views/ZodizFocusField.h"
#include "Features/Focus/Views/ZodizFocusTextButton.h"
#include "Shared/Models/TavrinSettings.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCheckbox.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/PlainText.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QSpacerItem>

namespace R = ZodizPomodoroRules;

namespace {

constexpr TavrinTextStyle kLinkedTitleStyle{15, TavrinFontWeight::semibold, TavrinFontDesign::standard,
                                            false};
constexpr TavrinTextStyle kTargetStyle{11, TavrinFontWeight::semibold, TavrinFontDesign::standard, false};
constexpr double kSmallButton = 24;

// Decodes as UTF-8, as the string_view overload below does, so accented letters in task titles and
// labels survive.
QString text(const std::string& value) {
    return QString::fromStdString(value);
}

// The length is passed explicitly because a string_view need not end in a null character.
QString text(std::string_view value) {
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

// Installs the layout on `widget`, so whatever is added later becomes a child of `widget` and is
// deleted with it; that is why the builders here can use plain `new`. The margins are zeroed
// because the style's default ones would eat into the fixed heights of the slots.
QHBoxLayout* row(QWidget* widget, int spacing) {
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// Does nothing while no shared coordinator exists; hasShared() is asked first so that shared() is
// reached only when there is one.
void openFocusPage() {
    if (TavrinMenuBarCoordinator::hasShared()) {
        TavrinMenuBarCoordinator::shared().openFocusWindow();
    }
}

// Makes a new button on each call, since a widget can sit in one parent only and both the linked
// task's row and the field's row need one.
TavrinIconButton* openWindowButton() {
    return new TavrinIconButton(QStringLiteral("macwindow"), text(loc("focus.zodiz.openWindow")), false,
                                false, kSmallButton, std::nullopt, openFocusPage);
}

// The presets' ground: a rounded control fill outlined by the hairline.
class PresetsGround final : public QWidget {
    Q_OBJECT

protected:
    // The theme is read at every paint and no colour is kept, so a repaint is enough to pick up a
    // changed theme.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const TavrinTheme theme = ViewEnvironment::theme(this);
        ControlPainting::fillOutlined(painter, QRectF(rect()), 9, toQColor(theme.control()), 1,
                                      toQColor(theme.hairline()));
    }
};

} // namespace

// Builds both faces, the linked task's row and the field's row, into one slot of fixed height, so
// swapping them does not move the rows around it. Neither is hidden here: refreshIntention() shows
// one and hides the other.
QWidget* ZodizPomodoroView::makeIntentionRow() {
    auto* slot = new QWidget;
    slot->setFixedHeight(30);
    auto* stack = row(slot, 0);

    linkedRow_ = new QWidget;
    linkedRow_->setObjectName(QStringLiteral("zodizPomodoroLinkedTask"));
    auto* linked = row(linkedRow_, 6);
    linkedTitle_ = new PlainTextBlock({}, kLinkedTitleStyle, {});
    linkedTitle_->setLineLimit(1);
    linked->addWidget(linkedTitle_, 1, Qt::AlignVCenter);
    linked->addSpacerItem(new QSpacerItem(4, 0, QSizePolicy::Minimum, QSizePolicy::Minimum));
    linkedCheck_ = new TavrinIconButton(QStringLiteral("checkmark"), text(loc("focus.zodiz.markDone")), false,
                                        false, kSmallButton, std::nullopt, [this] { completeLinkedTask(); });
    linked->addWidget(linkedCheck_, 0, Qt::AlignVCenter);
    linked->addWidget(openWindowButton(), 0, Qt::AlignVCenter);
    stack->addWidget(linkedRow_);

    fieldRow_ = new QWidget;
    auto* field = row(fieldRow_, 6);
    ZodizFocusField::Style style;
    style.symbol = QStringLiteral("target");
    style.symbolStyle = kTargetStyle;
    style.textStyle = TavrinTextStyle::body;
    style.height = 30;
    style.radius = 9;
    style.leadingPadding = 10;
    style.trailingPadding = 8;
    style.spacing = 7;
    style.focusedBorderWidth = 1.5;
    style.clearLabel = text(loc("common.clearText"));
    intentionField_ = new ZodizFocusField(style, text(loc("pomodoro.intentionPlaceholder")));
    intentionField_->setObjectName(QStringLiteral("zodizPomodoroIntention"));
    // Filled before the edit handler is attached, so this first text cannot come back to the timer
    // as an edit.
    intentionField_->setText(text(pomodoro_.focusIntention().get()));
    // Each edit goes straight to the timer, which holds the intention; refreshIntention() later
    // reads the same text back.
    intentionField_->setOnEdited(
        [this](const QString& edited) { pomodoro_.setFocusIntention(edited.toStdString()); });
    // Submitting saves nothing, as the edits have already reached the timer; it only ends the
    // editing.
    intentionField_->setOnSubmit([this] { setInputFocused(false); });
    // Only the flag is recorded here. Going through setInputFocused() would ask the field to give
    // up the focus again while it is reporting the loss.
    intentionField_->setOnFocusChange([this](bool focused) { isInputFocused_ = focused; });
    field->addWidget(intentionField_, 1, Qt::AlignVCenter);
    field->addWidget(openWindowButton(), 0, Qt::AlignVCenter);
    stack->addWidget(fieldRow_);
    return slot;
}

// Builds the three faces into one slot of fixed height; refreshContext() decides which of them
// shows and fills in the texts left empty here.
QWidget* ZodizPomodoroView::makeContextRow() {
    auto* slot = new QWidget;
    slot->setFixedHeight(26);
    auto* stack = row(slot, 0);

    presets_ = makePresetsRow();
    stack->addWidget(presets_);

    nextRow_ = new QWidget;
    nextRow_->setObjectName(QStringLiteral("zodizPomodoroNextTask"));
    auto* next = row(nextRow_, 7);
    nextCaption_ = new TavrinEyebrow(text(loc("focus.zodiz.nextOne")));
    next->addWidget(nextCaption_, 0, Qt::AlignVCenter);
    nextCheck_ =
        new TavrinCheckbox(false, false, loc("focus.zodiz.markDone"), [this] { completeNextTask(); });
    next->addWidget(nextCheck_, 0, Qt::AlignVCenter);
    nextTitle_ = new PlainTextBlock({}, TavrinTextStyle::callout, {});
    nextTitle_->setLineLimit(1);
    next->addWidget(nextTitle_, 1, Qt::AlignVCenter);
    nextMore_ = new ZodizFocusTextButton({}, TavrinTextStyle::metric, openFocusPage);
    nextMore_->setHelp(text(loc("focus.zodiz.openWindow")));
    next->addWidget(nextMore_, 0, Qt::AlignVCenter);
    stack->addWidget(nextRow_);

    todayRow_ = new QWidget;
    auto* today = row(todayRow_, 6);
    today_ = new TavrinEyebrow({});
    today->addWidget(today_, 0, Qt::AlignVCenter);
    today->addStretch(1);
    stack->addWidget(todayRow_);
    return slot;
}

// Creates one button for each entry of kPresets and keeps them in presetButtons_, where
// refreshContext() updates their marks. The margins of 3 replace the zero ones set by row() and
// keep the buttons off the outline; in the slot of 26 they leave 20 for a button's height.
QWidget* ZodizPomodoroView::makePresetsRow() {
    auto* ground = new PresetsGround;
    ground->setObjectName(QStringLiteral("zodizPomodoroPresets"));
    auto* layout = row(ground, 0);
    layout->setContentsMargins(3, 3, 3, 3);
    for (const auto& preset : R::kPresets) {
        auto* button = new ZodizPomodoroPresetButton(preset.workMinutes, preset.breakMinutes);
        connect(button, &QAbstractButton::clicked, this, [this, button] {
            // The click's own check mark is undone: the timer's configuration decides.
            const bool wasActive = !button->isChecked();
            button->setActive(wasActive);
            togglePreset(button->workMinutes(), button->breakMinutes(), wasActive);
        });
        presetButtons_.push_back(button);
        layout->addWidget(button, 1);
    }
    return ground;
}

// Adds the alternatives from the widest to the narrowest: both labels, the main label only,
// symbols only, and last without the add-five button. The order matters twice: each step gives up
// a little more width, and mainButton() uses the index of the shown alternative to look up
// mainButtons_, which is filled in this same order.
QWidget* ZodizPomodoroView::makeControlsRow() {
    controlsRow_ = new ZodizFittingRow;
    controlsRow_->setObjectName(QStringLiteral("zodizPomodoroControls"));
    controlsRow_->setFixedHeight(34);
    controlsRow_->addAlternative(controlsAlternative(true, true));
    controlsRow_->addAlternative(controlsAlternative(true, false));
    controlsRow_->addAlternative(controlsAlternative(false, false));
    controlsRow_->addAlternative(controlsAlternative(false, std::nullopt));
    return controlsRow_;
}

// `addFiveLabel` has three meanings: true makes the add-five button with its short label, false
// makes it with the symbol alone, and nullopt leaves it out. Each call appends exactly one main
// button, but an add-five button only in the first two cases.
QWidget* ZodizPomodoroView::controlsAlternative(bool mainLabel, std::optional<bool> addFiveLabel) {
    auto* line = new QWidget;
    auto* layout = row(line, 6);
    auto* main = new TavrinPrimaryButton(std::nullopt, QStringLiteral("play.fill"), false, false,
                                         std::nullopt, [this] { toggleMain(); });
    // Remembered on the button itself, because the title depends on the timer's state and is set
    // by refreshControls(), which reads this property to tell labelled buttons from bare ones.
    main->setProperty("showsLabel", mainLabel);
    mainButtons_.push_back(main);
    layout->addWidget(main, 0, Qt::AlignVCenter);
    if (addFiveLabel) {
        auto* addFive = new TavrinSecondaryButton(
            *addFiveLabel ? std::optional<QString>(text(loc("pomodoro.add5Short"))) : std::nullopt,
            QStringLiteral("plus"), false, false, std::nullopt, [this] { pomodoro_.addExtraMinutes(5); });
        // The full wording goes to the tool tip and the accessible name in both forms, so the bare
        // plus symbol is still explained.
        const QString help = text(loc("pomodoro.add5m"));
        addFive->setToolTip(plainToolTip(help));
        addFive->setAccessibleName(help);
        addFiveButtons_.push_back(addFive);
        layout->addWidget(addFive, 0, Qt::AlignVCenter);
    }
    // Takes up the spare width, which keeps skip and reset at the right edge.
    layout->addStretch(1);
    layout->addWidget(new TavrinIconButton(QStringLiteral("forward.end.fill"), text(loc("pomodoro.skipHelp")),
                                           false, false, std::nullopt, std::nullopt,
                                           [this] { pomodoro_.skipSession(); }),
                      0, Qt::AlignVCenter);
    layout->addWidget(new TavrinIconButton(QStringLiteral("arrow.counterclockwise"),
                                           text(loc("pomodoro.reset")), false, false, std::nullopt,
                                           std::nullopt, [this] { resetTimer(); }),
                      0, Qt::AlignVCenter);
    return line;
}

TavrinCaptionedButton* ZodizPomodoroView::mainButton() const {
    // A negative index counts as the first alternative. at() throws if an alternative has no main
    // button, so the two lists must stay in step.
    return mainButtons_.at(static_cast<std::size_t>(std::max(controlsRow_->shownIndex(), 0)));
}

void ZodizPomodoroView::refreshIntention() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    const auto& linkedID = pomodoro_.activeTaskID().get();
    const auto task = linkedID ? tasks_.task(*linkedID) : std::nullopt;
    // Set only when the task was found. A link to a task no longer in the list therefore shows the
    // field instead, and completeLinkedTask() has nothing to act on.
    linkedID_ = task ? std::optional<std::string>(task->id) : std::nullopt;
    if (task && intentionField_->isFocused()) {
        // Hidden with the keyboard, the field would pass it to the next
        // control of the notch (Space would then start the timer): it is
        // given up first, so the notch hands the keyboard back.
        setInputFocused(false);
    }
    linkedRow_->setVisible(task.has_value());
    fieldRow_->setVisible(!task.has_value());
    if (task) {
        linkedTitle_->setText(text(task->title));
        linkedTitle_->setColor(theme.textPrimary());
        linkedTitle_->setToolTip(plainToolTip(text(task->title)));
    }
    // Never rebuilt and never set while it holds what the timer holds, so typing is not disturbed.
    intentionField_->setText(text(pomodoro_.focusIntention().get()));
}

void ZodizPomodoroView::refreshContext() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    const PomodoroState state = pomodoro_.currentState().get();
    // The second argument is true when the page has no task column.
    const auto which = R::contextRow(state, !widths_.showsTaskColumn, static_cast<int>(pending_.size()));
    presets_->setVisible(which == R::ContextRow::presets);
    nextRow_->setVisible(which == R::ContextRow::nextTask);
    todayRow_->setVisible(which == R::ContextRow::today);

    // The marks follow the timer's configuration and are updated even while the presets are
    // hidden, so they are right when the row returns.
    for (auto* button : presetButtons_) {
        button->setActive(pomodoro_.isPresetActive(button->workMinutes(), button->breakMinutes()));
    }

    // A copy of the first pending task, so completeNextTask() acts on the task whose title is
    // shown, even if pending_ has been replaced meanwhile.
    nextTask_ = pending_.empty() ? std::nullopt : std::optional<TaskItem>(pending_.front());
    if (nextTask_) {
        nextTitle_->setText(text(nextTask_->title));
        nextTitle_->setColor(theme.textPrimary());
        nextTitle_->setToolTip(plainToolTip(text(nextTask_->title)));
        // The task shown is not counted: four pending tasks give 3 more, and a single one gives 0,
        // which hides the button.
        const int remaining = static_cast<int>(pending_.size()) - 1;
        nextMore_->setVisible(remaining >= 1);
        nextMore_->setTitle(text(loc("focus.zodiz.more", remaining)));
        nextMore_->setColor(theme.textTertiary());
    }
    today_->setText(text(loc("focus.zodiz.today", static_cast<int>(pomodoro_.completedSessionsToday().get()),
                             static_cast<int>(pomodoro_.dailyGoal()))));
    today_->setCallerColor(theme.textSecondary());
}

void ZodizPomodoroView::refreshControls() {
    const PomodoroState state = pomodoro_.currentState().get();
    const QString label = text(loc(R::mainButtonLabelKey(state)));
    const QString symbol = text(R::mainButtonSymbol(state));
    // All alternatives are updated, not just the one shown, because another may take its place at
    // the next fitting.
    for (auto* button : mainButtons_) {
        const bool showsLabel = button->property("showsLabel").toBool();
        button->setTitle(showsLabel ? std::optional<QString>(label) : std::nullopt);
        button->setSystemImage(symbol);
        button->setToolTip(plainToolTip(label));
        button->setAccessibleName(label);
    }
    // Comes after the titles, since a new label can change the width an alternative needs.
    controlsRow_->refit();
}

// True only records the state and does not move the keyboard to the field. False sets the flag
// first and then makes the field give up the focus, so the flag is already right when the field
// reports the change.
void ZodizPomodoroView::setInputFocused(bool focused) {
    isInputFocused_ = focused;
    if (!focused) {
        intentionField_->giveUpFocus();
    }
}

void ZodizPomodoroView::completeLinkedTask() {
    if (!linkedID_) {
        return;
    }
    // Copied because a refresh during the calls below may overwrite linkedID_, while the second
    // call still needs the id.
    const std::string id = *linkedID_;
    tasks_.setCompleted(id, true, now());
    pomodoro_.clearActiveTask(id);
}

void ZodizPomodoroView::completeNextTask() {
    if (!nextTask_) {
        return;
    }
    const TaskItem task = *nextTask_;
    tasks_.setCompleted(task.id, !task.isCompleted, now());
    // `task` is the copy taken before the change, so this asks whether the task was open until
    // now; its link to the timer is cleared only when it has just been completed.
    if (!task.isCompleted) {
        pomodoro_.clearActiveTask(task.id);
    }
}

void ZodizPomodoroView::toggleMain() {
    // Every state that does not count as running leads to start().
    if (R::isRunning(pomodoro_.currentState().get())) {
        pomodoro_.pause();
    } else {
        pomodoro_.start();
    }
}

// `isSelected` is the state before the click. With 25 and 5 minutes in the settings, choosing a
// 50/10 preset puts 50 and 10 into the configuration, and clicking it again puts 25 and 5 back.
// For a preset equal to the settings' lengths, withdrawing it writes the same lengths again.
void ZodizPomodoroView::togglePreset(int work, int rest, bool isSelected) {
    const auto& configuration = pomodoro_.configuration().get();
    if (!isSelected) {
        pomodoro_.updateConfiguration(configuration.withDurations(work, rest));
        return;
    }
    // Withdrawn: back to the lengths the settings hold; the record itself never learns of a preset.
    const TavrinSettings& settings = settings_.settings();
    pomodoro_.updateConfiguration(
        configuration.withDurations(settings.pomodoroWorkMinutes, settings.pomodoroBreakMinutes));
}

// Also drops a chosen preset. The settings' lengths are put back first, so that reset() runs with
// them already in the configuration.
void ZodizPomodoroView::resetTimer() {
    const TavrinSettings& settings = settings_.settings();
    pomodoro_.updateConfiguration(pomodoro_.configuration().get().withDurations(
        settings.pomodoroWorkMinutes, settings.pomodoroBreakMinutes));
    pomodoro_.reset();
}

#include "ZodizPomodoroViewRows.moc"
