/*
 * Builds the focus page: the hero card above the task card on the left, and a scrolling column
 * with plan, activity and top tasks on the right. Changes of the tasks, the linked task, the
 * statistics or the day lead to tasksChanged(), which repeats layOutTasks() until a pass ends
 * without a new change. Rows are kept by task id in rows_ and the visible order in shown_, so a
 * pass reuses widgets. The add row keeps its choices in members, refreshAddRow() mirrors them, and
 * addTask() hands them to the task list, whose change returns through a subscription. Removals
 * drive the undo toast separately.
 */
#include "Features/Focus/Views/FocusWindowView.h"

#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Features/Focus/Models/TrimmedText.h"
#include "Features/Focus/Pomodoro/Services/FocusHistoryStore.h"
#include "Features/Focus/Pomodoro/Services/FocusSessionLog.h"
#include "Features/Focus/Services/PomodoroTimerService.h"
#include "Features/Focus/Services/TaskManagerService.h"
#include "Features/Focus/ViewModels/FocusDateText.h"
#include "Features/Focus/ViewModels/FocusTaskGroups.h"
#include "Features/Focus/ViewModels/FocusTaskRowModel.h"
#include "Features/Focus/Views/FocusActivityCard.h"
#include "Features/Focus/Views/FocusDatePopup.h"
#include "Features/Focus/Views/FocusHeroCard.h"
#include "Features/Focus/Views/FocusPlanCard.h"
#include "Features/Focus/Views/FocusTaskRow.h"
#include "Features/Focus/Views/FocusTopTasksCard.h"
#include "Platform/Clock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinAccentWash.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEmptyState.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinMenuPicker.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPageCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToast.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ClearScrollContent.h"
#include "Shared/UIComponents/Views/PlainText.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

double now() {
    return ViewTiming::clock().now();
}

// A group header: the eyebrow with 10 above it.
QWidget* makeHeader(const QString& title, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 10, 0, 0);
    layout->addWidget(new TavrinEyebrow(title, std::nullopt, holder));
    return holder;
}

// The completed group's toggle: a chevron and the group's eyebrow with its
// count, without button chrome, 10 below the row above.
class CompletedToggle final : public QAbstractButton {
    Q_OBJECT

public:
    explicit CompletedToggle(QWidget* parent) : QAbstractButton(parent) {
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 10, 0, 0);
        row->setSpacing(6);
        chevron_ = new SymbolImage(QStringLiteral("chevron.right"), this);
        chevron_->setPointSize(9);
        // Chevron and eyebrow cover part of the button; letting mouse events through makes a click
        // on them count as a click on the button.
        chevron_->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(chevron_, 0, Qt::AlignVCenter);
        eyebrow_ = new TavrinEyebrow({}, std::nullopt, this);
        eyebrow_->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(eyebrow_, 0, Qt::AlignVCenter);
        row->addStretch(1);
    }

    // Sets the face only and hides QWidget::show() by name. layOutList() makes the toggle visible
    // through a QWidget pointer, which calls the other one. The chevron's colour is read from the
    // theme on each call.
    void show(bool open, int count) {
        chevron_->setSystemName(open ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"));
        chevron_->setColor(toQColor(ViewEnvironment::theme(this).textTertiary()));
        eyebrow_->setText(qs(loc("focus.group.completed", count)));
        setAccessibleName(eyebrow_->text());
    }
    QString title() const { return eyebrow_->text(); }
    QString chevron() const { return chevron_->systemName(); }

protected:
    // The child widgets draw the whole face, but QAbstractButton leaves this method pure virtual,
    // so it has to be defined.
    void paintEvent(QPaintEvent*) override {}

private:
    SymbolImage* chevron_;
    TavrinEyebrow* eyebrow_;
};

} // namespace

// The add row's rounded field: the control fill, and a line in the accent
// while the title field has the keyboard focus, else the hairline.
class FocusWindowView::AddRowFrame final : public QWidget {
    Q_OBJECT

public:
    explicit AddRowFrame(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TranslucentBackground);
        setFixedHeight(48);
    }
    // Written by the page's eventFilter(). Setting it does not repaint, so the writer has to call
    // update() as well.
    bool focused = false;

    QColor border() const {
        const TavrinTheme theme = ViewEnvironment::theme(this);
        if (focused) {
            QColor accent = toQColor(theme.accent());
            // Scales the accent's own alpha instead of replacing it: an opaque accent ends at
            // 0.55, one at 0.5 alpha at 0.275.
            accent.setAlphaF(static_cast<float>(accent.alphaF() * 0.55));
            return accent;
        }
        return toQColor(theme.hairline());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A pen 1 wide is centred on its path. Moved in by half a unit, the line lies wholly
        // inside the widget; on the edge itself, its outer half would be cut off.
        const QRectF inside = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath shape;
        shape.addRoundedRect(inside, 12, 12);
        painter.fillPath(shape, toQColor(ViewEnvironment::theme(this).control()));
        painter.strokePath(shape, QPen(border(), 1));
    }
};

// The face of the due menu: calendar, the choice, the up-down chevron.
class FocusWindowView::DueButton final : public QAbstractButton {
    Q_OBJECT

public:
    DueButton(QMenu* menu, QWidget* parent) : QAbstractButton(parent), menu_(menu) {
        setFixedHeight(30);
        setCursor(Qt::PointingHandCursor);
        // popup() returns at once, unlike exec(). The entries need not exist before the click,
        // because the menu is refilled from its aboutToShow signal. The point is the button's
        // lower left corner, so the menu opens beneath it.
        connect(this, &QAbstractButton::clicked, this,
                [this] { menu_->popup(mapToGlobal(QPoint(0, height()))); });
    }
    // Changing the text needs a refit() afterwards, or the button keeps the width of the old one.
    QString label;

    void refit() {
        const QFontMetricsF metrics(TavrinFont::body());
        // Inset 10, calendar 11, gap 6, text, gap 6, chevron 9, inset 10: 52 plus the text. A text
        // 40.3 wide gives 92.3, rounded up to 93 so that nothing is cut. paintEvent() steps
        // through the same numbers, so both must change together.
        setFixedWidth(
            static_cast<int>(std::ceil(10 + 11 + 6 + metrics.horizontalAdvance(label) + 6 + 9 + 10)));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const TavrinTheme theme = ViewEnvironment::theme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF inside = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath shape;
        shape.addRoundedRect(inside, 9, 9);
        painter.fillPath(shape, toQColor(theme.control()));
        painter.strokePath(shape, QPen(toQColor(theme.hairline()), 1));
        // x runs along the face from left to right. With a text 40 wide, the calendar starts at
        // 10, the text at 27 and the chevron at 73.
        double x = 10;
        SymbolImage::paint(painter, QRectF(x, (height() - 11) / 2.0, 11, 11), "calendar",
                           toQColor(theme.textTertiary()));
        x += 11 + 6;
        painter.setFont(TavrinFont::body());
        painter.setPen(toQColor(theme.textPrimary()));
        const double textWidth = QFontMetricsF(TavrinFont::body()).horizontalAdvance(label);
        // The extra 1 leaves room for rounding, so that the last glyph is not clipped.
        painter.drawText(QRectF(x, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, label);
        x += textWidth + 6;
        SymbolImage::paint(painter, QRectF(x, (height() - 9) / 2.0, 9, 9), "chevron.up.chevron.down",
                           toQColor(theme.textTertiary()));
    }

private:
    QMenu* menu_;
};

// Every widget is created before the first subscription is added, because the handlers use the
// cards, the holders and the list without null checks. The services and the scheduler are held by
// reference and must outlive the page.
FocusWindowView::FocusWindowView(TaskManagerService& tasks, PomodoroTimerService& pomodoro,
                                 platform::BootTimeScheduler& bootTime, QWidget* parent)
    : QWidget(parent), tasks_(tasks), pomodoro_(pomodoro), bootTime_(bootTime) {
    // A click on the page itself takes the focus from a field, so that Space
    // then reaches the timer.
    setFocusPolicy(Qt::ClickFocus);
    auto* page = new QHBoxLayout(this);
    page->setContentsMargins(24, 22, 24, 24);
    page->setSpacing(16);

    auto* left = new QVBoxLayout;
    left->setSpacing(16);
    hero_ = new FocusHeroCard(tasks_, pomodoro_, pomodoro_.sessionLog().summariesByTask(), this);
    left->addWidget(hero_);

    auto* column = new QWidget;
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(0);
    columnLayout->addWidget(makeAddRow());

    undoHolder_ = new QWidget(column);
    auto* undoLayout = new QVBoxLayout(undoHolder_);
    undoLayout->setContentsMargins(14, 0, 14, 8);
    // A box layout gives a hidden widget no room, so the holder's bottom margin of 8 goes away
    // with it while there is nothing to undo.
    undoHolder_->hide();
    columnLayout->addWidget(undoHolder_);

    emptyHolder_ = new QWidget(column);
    auto* emptyLayout = new QVBoxLayout(emptyHolder_);
    emptyState_ = new TavrinEmptyState(QStringLiteral("checklist"), qs(loc("focus.empty.title")),
                                       qs(loc("focus.empty.detail")), nullptr, emptyHolder_);
    emptyState_->setMaximumWidth(380);
    emptyLayout->addWidget(emptyState_, 0, Qt::AlignCenter);
    // The empty state and the list both stretch over the rest of the card. layOutTasks() shows
    // exactly one of them.
    columnLayout->addWidget(emptyHolder_, 1);

    auto* listContent = new QWidget;
    listLayout_ = new QVBoxLayout(listContent);
    listLayout_->setContentsMargins(14, 0, 14, 10);
    listLayout_->setSpacing(0);
    list_ = makeClearScrollArea(listContent, column);
    columnLayout->addWidget(list_, 1);

    todayHeader_ = makeHeader(qs(loc("focus.group.today")), listContent);
    todayEmpty_ =
        new PlainTextBlock(qs(loc("focus.group.today.empty")), TavrinTextStyle::callout, {}, listContent);
    todayEmpty_->setMinimumHeight(34);
    upcomingHeader_ = makeHeader(qs(loc("focus.group.upcoming")), listContent);
    noDateHeader_ = makeHeader(qs(loc("focus.group.noDate")), listContent);
    completedToggle_ = new CompletedToggle(listContent);
    // Each pass shows what it lays out; one that is not laid out would stand
    // at the content's top corner, over the Today header.
    for (QWidget* piece : std::initializer_list<QWidget*>{todayHeader_, todayEmpty_, upcomingHeader_,
                                                          noDateHeader_, completedToggle_}) {
        piece->hide();
    }
    // The fold state is only a flag; the layout pass reads it and adds or retires the completed
    // rows.
    connect(completedToggle_, &QAbstractButton::clicked, this, [this] {
        showCompleted_ = !showCompleted_;
        tasksChanged();
    });
    left->addWidget(new TavrinPageCard(0, column, this), 1);
    page->addLayout(left, 1);

    auto* sideContent = new QWidget;
    auto* sideLayout = new QVBoxLayout(sideContent);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->setSpacing(16);
    // Starts with an empty plan, which the statsChanged() call at the end of this constructor
    // fills in.
    plan_ = new FocusPlanCard(pomodoro_, {}, sideContent);
    sideLayout->addWidget(plan_);
    activity_ = new FocusActivityCard(
        pomodoro_.history().recentRecords(35, ViewTiming::clock().now(), pomodoro_.dailyGoal()), 26, 6,
        sideContent);
    sideLayout->addWidget(activity_);
    topTasks_ = new FocusTopTasksCard(tasks_, pomodoro_, sideContent);
    sideLayout->addWidget(topTasks_);
    sideLayout->addStretch(1);
    side_ = makeClearScrollArea(sideContent, this);
    side_->setFixedWidth(300);
    page->addWidget(side_);

    TavrinAccentWash::install(this, 360);

    // statsChanged() renews the activity records and then calls tasksChanged(), so the four
    // subscriptions that use these two handlers all end in a layout pass. The finished sessions
    // and the goal are part of the day plan, which is computed there.
    const auto tasksChangedNow = [this](const auto&) { tasksChanged(); };
    const auto statsChangedNow = [this](const auto&) { statsChanged(); };
    subscriptions_.add(tasks_.tasks().subscribeChanges(tasksChangedNow));
    subscriptions_.add(pomodoro_.activeTaskID().subscribeChanges(tasksChangedNow));
    subscriptions_.add(pomodoro_.completedSessionsToday().subscribeChanges(statsChangedNow));
    subscriptions_.add(pomodoro_.configuration().subscribeChanges(statsChangedNow));
    subscriptions_.add(tasks_.lastRemoval().subscribe([this](const auto&) { removalChanged(); }));
    // A running timer ticks every second: a new day regroups the list (what
    // was tomorrow is today now). Idle, nothing ticks and nothing is asked.
    subscriptions_.add(pomodoro_.timeRemaining().subscribeChanges([this](const auto&) {
        // Within the day the list was grouped for (the clock may also be set
        // back before it), the calendar has nothing new to say.
        const double at = now();
        if (groupedDay_ && dayEnd_ && at >= *groupedDay_ && at < *dayEnd_) {
            return;
        }
        // The pass stores the new day and its end, so the first tick after midnight regroups the
        // list and the following ones return above. If the clock is set back to an earlier day,
        // the days differ too and the list is regrouped.
        if (TavrinCalendarModel::appCalendar().startOfDay(at) != groupedDay_) {
            tasksChanged();
        }
    }));
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            todayEmpty_->setColor(ViewEnvironment::theme(this).textTertiary());
        }
    });
    todayEmpty_->setColor(ViewEnvironment::theme(this).textTertiary());
    // The first fill: this one call sets the records, the plan and the list.
    statsChanged();
}

FocusWindowView::~FocusWindowView() = default;

QWidget* FocusWindowView::makeAddRow() {
    auto* holder = new QWidget;
    auto* outer = new QVBoxLayout(holder);
    outer->setContentsMargins(14, 14, 14, 6);
    addRow_ = new AddRowFrame(holder);
    outer->addWidget(addRow_);
    auto* row = new QHBoxLayout(addRow_);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(10);

    auto* plus = new SymbolImage(QStringLiteral("plus.circle.fill"), addRow_);
    plus->setPointSize(14);
    plus->setColor(toQColor(ViewEnvironment::theme(this).accent()));
    row->addWidget(plus, 0, Qt::AlignVCenter);

    addField_ = new QLineEdit(addRow_);
    addField_->setFrame(false);
    // The field itself stops typed or pasted text at the limit. Qt counts UTF-16 units here, so a
    // character outside the basic plane, such as many emoji, takes two.
    addField_->setMaxLength(static_cast<int>(kMaxTitleCharacters));
    addField_->setPlaceholderText(qs(loc("focus.add.placeholder")));
    addField_->setFont(TavrinFont::body());
    addField_->setAttribute(Qt::WA_TranslucentBackground);
    // QLineEdit has no signal for gaining focus, so the page watches the field's events to colour
    // the frame.
    addField_->installEventFilter(this);
    connect(addField_, &QLineEdit::returnPressed, this, [this] { addTask(); });
    connect(addField_, &QLineEdit::textChanged, this, [this] { refreshAddRow(); });
    row->addWidget(addField_, 1, Qt::AlignVCenter);

    dueMenu_ = new QMenu(addRow_);
    // Refilled on each opening, so the check mark shows the choice as it stands then.
    connect(dueMenu_, &QMenu::aboutToShow, this, [this] { refreshDueMenu(); });
    dueButton_ = new DueButton(dueMenu_, addRow_);
    dueButton_->setToolTip(plainToolTip(qs(loc("focus.add.dueHelp"))));
    dueButton_->setAccessibleName(qs(loc("focus.add.dueHelp")));
    row->addWidget(dueButton_, 0, Qt::AlignVCenter);

    std::vector<TavrinMenuOption<TaskPriority>> options;
    for (const auto priority : TaskPriorities::allCases()) {
        options.push_back({TaskPriorities::localizedTitle(priority), priority});
    }
    // The picker holds no copy of the choice on the page's behalf: it reads newPriority_ through
    // the first function and writes through setNewPriority(), which tells it to read again.
    auto* picker = new TavrinMenuPicker<TaskPriority>(
        qs(loc("tasks.priority")), [this] { return newPriority_; },
        [this](const TaskPriority& priority) { setNewPriority(priority); }, std::move(options), addRow_);
    picker->setToolTip(plainToolTip(qs(loc("tasks.priorityHelp"))));
    priorityPicker_ = picker;
    row->addWidget(picker, 0, Qt::AlignVCenter);

    addButton_ = new TavrinPrimaryButton(
        qs(loc("tasks.add")), std::nullopt, false, false, 30.0, [this] { addTask(); }, addRow_);
    row->addWidget(addButton_, 0, Qt::AlignVCenter);

    // These come last because refreshAddRow() uses the field, the due button and the add button,
    // all of which must exist by then.
    refreshDueMenu();
    refreshAddRow();
    return holder;
}

QString FocusWindowView::dueMenuLabel() const {
    return dueButton_->label;
}

QColor FocusWindowView::addRowBorder() const {
    return addRow_->border();
}

// A picked date takes precedence over the quick choice wherever both are read, so it has to be
// dropped here or the new choice would have no effect.
void FocusWindowView::setNewDue(QuickDue due) {
    newDue_ = due;
    newCustomDue_.reset();
    refreshAddRow();
}

// The quick choice stays stored underneath; passing nullopt brings it back into force.
void FocusWindowView::setNewCustomDue(std::optional<double> date) {
    newCustomDue_ = date;
    refreshAddRow();
}

void FocusWindowView::setNewPriority(TaskPriority priority) {
    newPriority_ = priority;
    priorityPicker_->selectionChanged();
}

void FocusWindowView::refreshDueMenu() {
    // Clearing also deletes the actions the menu owns, so repeated openings do not pile up
    // entries.
    dueMenu_->clear();
    for (const auto due : QuickDues::allCases) {
        auto* action = dueMenu_->addAction(qs(title(due)), this, [this, due] { setNewDue(due); });
        // While a picked date is in force no quick entry is checked, even though newDue_ still
        // holds the earlier one.
        if (!newCustomDue_ && newDue_ == due) {
            action->setIcon(QIcon());
            action->setCheckable(true);
            action->setChecked(true);
        }
    }
    dueMenu_->addSeparator();
    dueMenu_->addAction(qs(loc("focus.due.pick")), this, [this] { openDatePicker(); });
}

// Brings the add row's controls in line with the current choices and text. It runs on every edit
// of the title and on every new due choice, so it must not change the field's text itself: that
// would call it again through textChanged.
void FocusWindowView::refreshAddRow() {
    const QString label =
        newCustomDue_
            ? qs(FocusDateText::label(newCustomDue_, false, now(), TavrinCalendarModel::appCalendar(),
                                      LocalizationManager::appLocale()))
            : qs(title(newDue_));
    dueButton_->label = label;
    dueButton_->setAccessibleDescription(label);
    dueButton_->refit();
    const TavrinTheme theme = ViewEnvironment::theme(this);
    QPalette palette = addField_->palette();
    palette.setColor(QPalette::Text, toQColor(theme.textPrimary()));
    palette.setColor(QPalette::PlaceholderText, toQColor(theme.textTertiary()));
    // A clear base lets the fill painted by the frame show through the field.
    palette.setColor(QPalette::Base, Qt::transparent);
    addField_->setPalette(palette);
    // A title of blanks alone trims to nothing and leaves the button off. Return does not pass
    // through the button, so addTask() has to cope with such a title as well.
    addButton_->setEnabled(!FocusTaskRowModel::trimmed(addField_->text().toStdString()).empty());
    addRow_->update();
}

void FocusWindowView::openDatePicker() {
    // One popup at a time: while one is open, a further call does nothing.
    if (datePopup_) {
        return;
    }
    // The popup opens on the date in force: the picked one, else the day the quick choice stands
    // for, else today when that choice has no date.
    const auto initial =
        newCustomDue_ ? newCustomDue_ : date(newDue_, now(), TavrinCalendarModel::appCalendar());
    datePopup_ = FocusDatePopup::open(dueButton_, initial.value_or(now()),
                                      [this](TavrinCalendarModel::Date day) { setNewCustomDue(day); }, {});
}

void FocusWindowView::addTask() {
    // The quick choice becomes a date only here. One selected before midnight and added after it
    // therefore counts from the new day.
    const auto due = newCustomDue_ ? newCustomDue_ : date(newDue_, now(), TavrinCalendarModel::appCalendar());
    const auto added = tasks_.addTask(addField_->text().toStdString(), newPriority_, due);
    // When the list takes no task, the field keeps its text and nothing typed is lost.
    if (!added) {
        return;
    }
    // Clearing runs refreshAddRow() through textChanged, which disables the add button. The focus
    // then goes to the field, so several tasks can be typed in a row. Due choice and priority stay
    // as they are for the next one.
    addField_->clear();
    addField_->setFocus(Qt::OtherFocusReason);
}

bool FocusWindowView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == addField_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        addRow_->focused = event->type() == QEvent::FocusIn;
        addRow_->update();
    }
    // The filter only observes: the event goes on to the field, which needs it for its cursor.
    return QWidget::eventFilter(watched, event);
}

// Null for a task that has no row at present, such as a completed one while its group is folded.
FocusTaskRow* FocusWindowView::row(const std::string& taskID) const {
    const auto found = rows_.find(taskID);
    return found != rows_.end() ? found->second : nullptr;
}

std::vector<QWidget*> FocusWindowView::listItems() const {
    return shown_;
}

QStringList FocusWindowView::sectionTitles() const {
    QStringList titles;
    for (auto* item : shown_) {
        // Items are told apart by identity. Task rows and the line for an empty Today group match
        // neither branch and add no title. The three headers come from makeHeader(), which puts an
        // eyebrow in each, so the lookup below finds one.
        if (item == completedToggle_) {
            titles << static_cast<CompletedToggle*>(completedToggle_)->title();
        } else if (item == todayHeader_ || item == upcomingHeader_ || item == noDateHeader_) {
            titles << item->findChild<TavrinEyebrow*>()->text();
        }
    }
    return titles;
}

void FocusWindowView::statsChanged() {
    activity_->setRecords(
        pomodoro_.history().recentRecords(35, ViewTiming::clock().now(), pomodoro_.dailyGoal()));
    tasksChanged();
}

// Entry point for every new layout, guarded against calling itself. A nested pass would change
// rows_ and shown_ while the outer one is still working on them.
void FocusWindowView::tasksChanged() {
    // Taking a row apart moves the keyboard focus, which may commit a title
    // and publish again: that change is laid out once this pass is over.
    if (layingOut_) {
        relayoutPending_ = true;
        return;
    }
    layingOut_ = true;
    // The flag is cleared before the pass, not after it, so a change that arrives during the pass
    // survives. Three changes in one pass still cost just one more pass, as each reads the latest
    // list.
    do {
        relayoutPending_ = false;
        layOutTasks();
    } while (relayoutPending_);
    layingOut_ = false;
}

void FocusWindowView::layOutTasks() {
    const auto& all = tasks_.tasks().get();
    const auto calendar = TavrinCalendarModel::appCalendar();
    groupedDay_ = calendar.startOfDay(now());
    // The end is asked of the calendar instead of adding 86,400 seconds, since a day on which the
    // clocks change lasts 23 or 25 hours.
    dayEnd_ = groupedDay_ ? calendar.addingDays(1, *groupedDay_) : std::nullopt;
    const FocusTaskGroups groups(all, now(), calendar);
    // Read once per pass and shared, so that the hero card, the plan and the rows show the same
    // figures.
    const auto summaries = pomodoro_.sessionLog().summariesByTask();
    hero_->setSummaries(summaries);
    plan_->setPlan(FocusPageModel::dayPlan(pomodoro_.completedSessionsToday().get(), pomodoro_.dailyGoal(),
                                           groups.today, summaries));
    // Counts completed tasks too: with nothing but finished tasks the list stays visible, with the
    // empty line under Today and the completed group's toggle.
    const bool isEmpty = all.empty();
    emptyHolder_->setVisible(isEmpty);
    list_->setVisible(!isEmpty);
    layOutList(groups, summaries);
}

// Works in three steps: collects the wanted items in order while taking or creating rows, retires
// the rows left over, then refills the layout. The widgets themselves stay in place, so a kept row
// does not lose its draft.
void FocusWindowView::layOutList(const FocusTaskGroups& groups, const FocusPageModel::Summaries& summaries) {
    const auto& active = pomodoro_.activeTaskID().get();
    std::vector<QWidget*> order;
    std::map<std::string, FocusTaskRow*> kept;
    const auto place = [&](const TaskItem& task) {
        const bool isActive = active && *active == task.id;
        const auto summary = FocusPageModel::summaryOf(summaries, task.id);
        FocusTaskRow* row = nullptr;
        if (const auto found = rows_.find(task.id); found != rows_.end()) {
            row = found->second;
            // Taking a reused row out of rows_ is what sorts the rows: whatever is still in the
            // map after all groups are placed belongs to tasks no longer shown.
            rows_.erase(found);
            row->update(task, summary, isActive);
        } else {
            row = new FocusTaskRow(task, summary, isActive, tasks_, pomodoro_, list_->widget());
        }
        kept.emplace(task.id, row);
        order.push_back(row);
    };
    // Today's header is placed even when its group is empty, with a line saying so; the other
    // groups appear only when they have tasks.
    order.push_back(todayHeader_);
    if (groups.today.empty()) {
        order.push_back(todayEmpty_);
    }
    for (const auto& task : groups.today) {
        place(task);
    }
    if (!groups.upcoming.empty()) {
        order.push_back(upcomingHeader_);
        for (const auto& task : groups.upcoming) {
            place(task);
        }
    }
    if (!groups.noDate.empty()) {
        order.push_back(noDateHeader_);
        for (const auto& task : groups.noDate) {
            place(task);
        }
    }
    if (!groups.completed.empty()) {
        static_cast<CompletedToggle*>(completedToggle_)
            ->show(showCompleted_, static_cast<int>(groups.completed.size()));
        order.push_back(completedToggle_);
        // While the group is folded its tasks are not placed, so their rows are retired like those
        // of deleted tasks. Unfolding creates new ones.
        if (showCompleted_) {
            for (const auto& task : groups.completed) {
                place(task);
            }
        }
    }
    // Rows of tasks no longer shown go once the current event is over: the
    // click that deleted a task is still being delivered to its row. The map
    // is swapped out first, since hiding a row moves the focus and may
    // publish a change that lays the list out again.
    auto leaving = std::exchange(rows_, std::move(kept));
    for (auto& [id, row] : leaving) {
        row->retire();
    }

    // Deletes only the layout's items, among them the stretch from the last pass. The widgets
    // belong to the list's content and live on.
    while (listLayout_->count() > 0) {
        delete listLayout_->takeAt(0);
    }
    // Covers headers whose group has become empty, the empty line and the toggle. Retired rows are
    // still in shown_ and may be touched here, because they are destroyed only after the current
    // event.
    for (auto* item : shown_) {
        if (std::find(order.begin(), order.end(), item) == order.end()) {
            item->hide();
        }
    }
    for (auto* item : order) {
        listLayout_->addWidget(item);
        item->show();
    }
    // Takes up the spare height, so that a short list stays at the top.
    listLayout_->addStretch(1);
    shown_ = std::move(order);
}

void FocusWindowView::removalChanged() {
    const auto& removal = tasks_.lastRemoval().get();
    if (undoToast_ != nullptr) {
        // The toast's own undo button can lead here while its click is still being handled, so the
        // toast is hidden at once and deleted later from the event loop.
        undoToast_->hide();
        undoToast_->deleteLater();
        undoToast_ = nullptr;
    }
    // The old job has to go before a new toast appears. With a second removal 3 seconds after the
    // first, the first job would otherwise end the second toast 3 seconds early.
    undoExpiry_.cancel();
    undoHolder_->setVisible(removal.has_value());
    if (!removal) {
        return;
    }
    undoToast_ = new TavrinToast(
        qs(FocusPageModel::undoText(removal->items.size())), TavrinToast::Kind::info,
        qs(loc("tasks.undo.action")), [this] { tasks_.undoLastRemoval(); }, undoHolder_);
    undoHolder_->layout()->addWidget(undoToast_);
    // The job does not touch the toast. It clears the published removal, which calls this method
    // again through the subscription; that call removes the toast and hides the holder.
    undoExpiry_ = platform::BootTimeJob::after(bootTime_, kUndoSeconds,
                                               [this] { tasks_.lastRemoval().set(std::nullopt); });
}

QAbstractButton* FocusWindowView::dueMenuButton() const {
    return dueButton_;
}

QWidget* FocusWindowView::addRowFrame() const {
    return addRow_;
}

FocusDatePopup* FocusWindowView::datePopup() const {
    return datePopup_;
}

#include "FocusWindowView.moc"
