/*
 * Draws the focus card: a ring with the remaining time, the current task, the blocks of the cycle
 * and one button. The constructor builds the widgets and subscribes to the timer, the task list
 * and the theme; a change in them runs one full `refresh`, which reads the services again. Clicks
 * go the other way, into the services, and the display follows from what they publish. The button
 * alone is replaced during the tile's life, when its kind changes.
 */
#include "Features/Focus/Hub/Views/FocusHubTile.h"

#include "Core/Localization/Loc.h"
#include "Core/Modules/TavrinModuleManifest.h"
#include "Features/Focus/Hub/FocusHubTileRules.h"
#include "Features/Focus/Services/PomodoroTimerService.h"
#include "Features/Focus/Services/TaskManagerService.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCheckbox.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinModuleCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinRing.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr TavrinTextStyle kTimeStyle{16.5, TavrinFontWeight::semibold, TavrinFontDesign::standard, true};
constexpr int kRingSide = 92;
constexpr int kCapsuleWidth = 14;
constexpr int kCapsuleHeight = 4;
constexpr int kCapsuleSpacing = 4;

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

// Takes the length from the view, so the text need not end in a zero byte.
QString text(std::string_view value) {
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

} // namespace

// The capsules of the cycle: `done` of `count` in the accent, the rest in the track.
class FocusHubTile::Capsules final : public QWidget {
    Q_OBJECT

public:
    void set(int count, int done, const TavrinTheme& theme) {
        count_ = count;
        done_ = done;
        filled_ = toQColor(theme.accent());
        track_ = toQColor(theme.track());
        // Four capsules take 4 * 14 + 3 * 4 = 68 pixels. The count must be at least 1, which
        // `FocusHubTileRules::blocks` ensures; 0 would give a width of -4.
        setFixedSize(count * kCapsuleWidth + (count - 1) * kCapsuleSpacing, kCapsuleHeight);
        update();
    }
    int count() const { return count_; }
    int done() const { return done_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // Capsules start 18 pixels apart. With 2 of 4 done, those at 0 and 18 get the accent and
        // those at 36 and 54 the track colour.
        for (int i = 0; i < count_; ++i) {
            const QRectF capsule(i * (kCapsuleWidth + kCapsuleSpacing), 0, kCapsuleWidth, kCapsuleHeight);
            painter.setBrush(i < done_ ? filled_ : track_);
            painter.drawRoundedRect(capsule, kCapsuleHeight / 2.0, kCapsuleHeight / 2.0);
        }
    }

private:
    int count_ = 0;
    int done_ = 0;
    QColor filled_;
    QColor track_;
};

FocusHubTile::FocusHubTile(PomodoroTimerService& pomodoro, TaskManagerService& tasks,
                           TavrinHubTileContext hub, QWidget* parent)
    : QWidget(parent), pomodoro_(pomodoro), tasks_(tasks), hub_(std::move(hub)) {
    setObjectName(QStringLiteral("focusHubTile"));
    setAttribute(Qt::WA_TranslucentBackground);

    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);

    ringArea_ = new QWidget;
    ringArea_->setObjectName(QStringLiteral("focusHubTileRing"));
    ringArea_->setFixedSize(kRingSide, kRingSide);
    auto* stack = new QGridLayout(ringArea_);
    stack->setContentsMargins(0, 0, 0, 0);
    ring_ = new TavrinRing(0, TavrinRingPhase::idle);
    stack->addWidget(ring_, 0, 0);
    // The time goes into the same grid cell as the ring, centred. It is added after the ring and
    // so lies on top of it.
    time_ = new PlainTextBlock({}, kTimeStyle, {});
    time_->setLineLimit(1);
    time_->setAlignment(Qt::AlignHCenter);
    stack->addWidget(time_, 0, 0, Qt::AlignCenter);
    row->addWidget(ringArea_, 0, Qt::AlignVCenter);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    taskRow_ = new QWidget;
    auto* taskLayout = new QHBoxLayout(taskRow_);
    taskLayout->setContentsMargins(0, 0, 0, 0);
    taskLayout->setSpacing(8);
    // `refresh` changes only the visibility and label of this box, not its tick: the tile shows
    // open tasks only, so a completed one gives way to the next.
    box_ = new TavrinCheckbox(false, false, {}, [this] { completeShownTask(); });
    taskLayout->addWidget(box_, 0, Qt::AlignVCenter);
    taskTitle_ = new PlainTextBlock({}, TavrinTextStyle::bodyMedium, {});
    taskTitle_->setObjectName(QStringLiteral("focusHubTileTaskTitle"));
    taskTitle_->setLineLimit(2);
    taskLayout->addWidget(taskTitle_, 1, Qt::AlignVCenter);
    // Shares the row with the checkbox and title; `refresh` shows either those two or this notice.
    noTask_ = new PlainTextBlock(text(loc("hub.focus.noTask")), TavrinTextStyle::callout, {});
    noTask_->setObjectName(QStringLiteral("focusHubTileNoTask"));
    taskLayout->addWidget(noTask_, 1, Qt::AlignVCenter);
    column->addWidget(taskRow_);

    blocks_ = new QWidget;
    blocks_->setObjectName(QStringLiteral("focusHubTileBlocks"));
    auto* blocksLayout = new QHBoxLayout(blocks_);
    blocksLayout->setContentsMargins(0, 0, 0, 0);
    blocksLayout->setSpacing(8);
    capsules_ = new Capsules;
    blocksLayout->addWidget(capsules_, 0, Qt::AlignVCenter);
    blocksText_ = new PlainTextBlock({}, TavrinTextStyle::callout, {});
    blocksText_->setLineLimit(1);
    blocksLayout->addWidget(blocksText_, 0, Qt::AlignVCenter);
    blocksLayout->addStretch(1);
    column->addWidget(blocks_);

    buttonSlot_ = new QWidget;
    auto* buttonLayout = new QHBoxLayout(buttonSlot_);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    buttonLayout->addStretch(1);
    column->addWidget(buttonSlot_);

    row->addLayout(column, 0);
    row->addStretch(1);

    const auto manifest = TavrinModuleManifest::manifest(TavrinModuleID::focus);
    TavrinModuleCard::Options options;
    options.openLabel = text(loc("hub.home.openModule", loc("module.focus")));
    options.onOpen = [this] {
        // Tested when the card is opened, so with an empty callback the click does nothing.
        if (hub_.open) {
            hub_.open();
        }
    };
    card_ = new TavrinModuleCard(text(manifest.symbol), text(loc("module.focus")), options, content, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card_);

    // Generic because the publishers carry different value types. The value itself is ignored:
    // `refresh` reads everything afresh, so it doesn't matter which publisher fired.
    const auto follow = [this](const auto&) { refresh(); };
    subscriptions_.add(pomodoro_.currentState().subscribeChanges(follow));
    subscriptions_.add(pomodoro_.timeRemaining().subscribeChanges(follow));
    subscriptions_.add(pomodoro_.totalDuration().subscribeChanges(follow));
    subscriptions_.add(pomodoro_.configuration().subscribeChanges(follow));
    subscriptions_.add(pomodoro_.sessionsCompletedInCycle().subscribeChanges(follow));
    subscriptions_.add(pomodoro_.activeTaskID().subscribeChanges(follow));
    subscriptions_.add(tasks_.tasks().subscribeChanges(follow));
    subscriptions_.add(ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        // The colours are handed to the widgets during `refresh`, so a new theme needs a full
        // pass; other environment changes are ignored here.
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            refresh();
        }
    }));
    // Fills the tile for the first time. It must come after the widgets are built, since `refresh`
    // uses them without null checks; only the button may still be missing, and `refreshButton`
    // creates it.
    refresh();
}

FocusHubTile::~FocusHubTile() = default;

QSize FocusHubTile::sizeHint() const {
    return {300, 200};
}

// This count and the filled one below report what the last `refresh` passed to the capsules, after
// bounding, not the timer's raw numbers.
int FocusHubTile::capsuleCount() const {
    return capsules_->count();
}

int FocusHubTile::filledCapsuleCount() const {
    return capsules_->done();
}

void FocusHubTile::refresh() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    const PomodoroState state = pomodoro_.currentState().get();
    const auto stateClass = FocusHubTileRules::stateClass(state);
    card_->setStatus(text(state.localizedTitle()));
    // A paused phase is not live: only the running class sets this, although the ring and the time
    // still show the held phase.
    card_->setLive(stateClass == FocusHubTileRules::StateClass::running);

    const QString time = text(pomodoro_.formattedTime());
    ring_->setProgress(pomodoro_.progressRatio());
    ring_->setPhase(FocusHubTileRules::ringPhase(state));
    time_->setText(time);
    time_->setColor(theme.textPrimary());
    ringArea_->setAccessibleName(text(loc("hub.focus.remaining", pomodoro_.formattedTime())));

    const auto task = FocusHubTileRules::currentTask(tasks_.tasks().get(), pomodoro_.activeTaskID().get());
    // Remembers which task is on screen, so a click on the checkbox acts on that one and not on
    // whichever would be chosen at the time of the click.
    shownTaskID_ = task ? std::optional<std::string>(task->id) : std::nullopt;
    box_->setVisible(task.has_value());
    taskTitle_->setVisible(task.has_value());
    noTask_->setVisible(!task.has_value());
    noTask_->setColor(theme.textTertiary());
    if (task) {
        box_->setLabel(loc("hub.focus.complete", task->title));
        taskTitle_->setText(text(task->title));
        taskTitle_->setColor(theme.textPrimary());
    }

    // Capsules, text and accessible name all use this one bounded pair. With 5 blocks completed in
    // a cycle of 4, four capsules are filled and the text gets 4 and 4.
    const auto blocks =
        FocusHubTileRules::blocks(static_cast<int>(pomodoro_.sessionsPerCycle()),
                                  static_cast<int>(pomodoro_.sessionsCompletedInCycle().get()));
    capsules_->set(blocks.cycleLength, blocks.done, theme);
    const QString blocksText = text(loc("hub.focus.blocks", blocks.done, blocks.cycleLength));
    blocksText_->setText(blocksText);
    blocksText_->setColor(theme.textTertiary());
    blocks_->setAccessibleName(blocksText);

    refreshButton();
}

void FocusHubTile::refreshButton() {
    const auto wanted = FocusHubTileRules::button(pomodoro_.currentState().get());
    const QString title = text(loc(wanted.titleKey));
    // Start and resume are both primary, so going from paused to idle only changes the title and
    // symbol. Pause is the bordered kind, so starting, pausing or resuming a phase swaps the
    // widget.
    if (button_ != nullptr && buttonIsPrimary_ == wanted.isPrimary) {
        button_->setTitle(title);
        button_->setSystemImage(text(wanted.symbol));
        return;
    }
    // A different kind of button: the old one goes (later, it may be running its own click).
    if (button_ != nullptr) {
        // Deletion waits for the event loop, so the old button is hidden now; otherwise both would
        // show side by side until then.
        button_->hide();
        button_->deleteLater();
    }
    const auto act = [this] {
        // The state is read at the click, not when the button was built. One closure therefore
        // serves start, resume and pause, and a button kept across states still does the right
        // thing.
        if (FocusHubTileRules::stateClass(pomodoro_.currentState().get()) ==
            FocusHubTileRules::StateClass::running) {
            pomodoro_.pause();
        } else {
            pomodoro_.start();
        }
    };
    if (wanted.isPrimary) {
        button_ = new TavrinPrimaryButton(title, text(wanted.symbol), false, false, std::nullopt, act);
    } else {
        button_ = new TavrinSecondaryButton(title, text(wanted.symbol), false, false, std::nullopt, act);
    }
    button_->setObjectName(QStringLiteral("focusHubTileButton"));
    // Position 0 puts the button before the stretch, which keeps it at the leading edge. The cast
    // holds because the constructor gives the slot a QHBoxLayout.
    static_cast<QHBoxLayout*>(buttonSlot_->layout())->insertWidget(0, button_);
    // Kept for the next pass, which compares it with the wanted kind to decide between updating
    // the button and replacing it.
    buttonIsPrimary_ = wanted.isPrimary;
}

void FocusHubTile::completeShownTask() {
    if (!shownTaskID_) {
        return;
    }
    // Looked up again by id, because the task may have left the list since it was drawn; the click
    // then does nothing.
    const auto task = tasks_.task(*shownTaskID_);
    if (!task) {
        return;
    }
    // The opposite of its completion now, at the task list's own time.
    tasks_.toggleTask(task->id);
}

#include "FocusHubTile.moc"
