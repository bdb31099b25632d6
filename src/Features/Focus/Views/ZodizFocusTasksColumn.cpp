/*
 * Builds the task column and keeps its rows in step with the task list, the linked task and the
 * pointer. A change of the task list, theme or text scale runs refresh, which chooses the tasks to
 * show, makes, drops and reorders rows by task id, then ends in restyleRows. A change of the
 * linked task or of the hovered row runs restyleRows alone, because the set of rows stays the
 * same. Clicks go the other way: a row calls complete or focusOn, which write to the services and
 * leave the rows to be redrawn by the change subscriptions.
 */
#include "Features/Focus/Views/ZodizFocusTasksColumn.h"

#include "Core/Architecture/TavrinMenuBarCoordinator.h"
#include "Core/Localization/Loc.h"
#include "Features/Focus/Pomodoro/ZodizFocusTasksRules.h"
#include "Features/Focus/Services/PomodoroTimerService.h"
#include "Features/Focus/Services/TaskManagerService.h"
#include "Features/Focus/ViewModels/QuickDue.h"
#include "Features/Focus/Views/ZodizFocusField.h"
#include "Features/Focus/Views/ZodizFocusTextButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/PlainText.h"
#include "Shared/UIComponents/Views/SymbolImage.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <chrono>

namespace {

constexpr int kRowHeight = 20;
constexpr double kRingSide = 13;
constexpr double kRingLine = 1.3;
constexpr TavrinTextStyle kTargetStyle{10, TavrinFontWeight::semibold, TavrinFontDesign::standard, false};
constexpr TavrinTextStyle kPlusStyle{9.5, TavrinFontWeight::bold, TavrinFontDesign::standard, false};
// Seconds between 1970 and 2001, the clock's origin.
constexpr double kUnixTo2001 = 978307200;

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

// Wall-clock seconds counted from 2001, the scale the column's time uses: a Unix time of 978307260
// gives 60.
double systemNow() {
    const auto since1970 = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since1970).count() - kUnixTo2001;
}

void openFocusPage() {
    // Without a shared coordinator the click does nothing; hasShared is asked first so that
    // shared() is not called then.
    if (TavrinMenuBarCoordinator::hasShared()) {
        TavrinMenuBarCoordinator::shared().openFocusWindow();
    }
}

// The completion ring: a circle stroked inside its edge in the priority colour.
class RingButton final : public QAbstractButton {
    Q_OBJECT

public:
    RingButton() {
        setFixedSize(static_cast<int>(kRingSide), static_cast<int>(kRingSide));
        // The ring and the title take no focus, so clicking a row does not pull the keyboard out
        // of the add field.
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
    }
    void setInk(const QColor& ink) {
        ink_ = ink;
        update();
    }
    QColor ink() const { return ink_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A corner radius of half the side, 6.5 of 13, turns the rounded square into a circle.
        ControlPainting::strokeInside(painter, QRectF(rect()), kRingSide / 2, kRingLine, ink_);
    }
    // Clicks count inside the circle and not in the square's corners. The centre is (6.5, 6.5) and
    // the squared radius 42.25: a press at (2, 2) gives 20.25 + 20.25 = 40.5 and hits, one at (0,
    // 0) gives 84.5 and misses.
    bool hitButton(const QPoint& pos) const override {
        const QPointF centre = QRectF(rect()).center();
        const QPointF d = QPointF(pos) - centre;
        return d.x() * d.x() + d.y() * d.y() <= (kRingSide / 2) * (kRingSide / 2);
    }

private:
    QColor ink_;
};

// The title button: its whole rectangle reacts, up to the row's end.
class TitleButton final : public QAbstractButton {
    Q_OBJECT

public:
    TitleButton() {
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    // The size comes from the layout that Row installs on the button; before that the hint is an
    // invalid, empty size.
    QSize sizeHint() const override { return layout() != nullptr ? layout()->sizeHint() : QSize(); }

protected:
    // QAbstractButton leaves painting to its subclasses. This one draws nothing itself, as the
    // title text and target symbol are child widgets that paint themselves.
    void paintEvent(QPaintEvent*) override {}
};

} // namespace

// One task's line: ring, title and target symbol. It stores the task's id and completed state,
// gets everything else through show, and reports hover and clicks to the column, which must
// outlive it.
class ZodizFocusTasksColumn::Row final : public QWidget {
    Q_OBJECT

public:
    Row(ZodizFocusTasksColumn& column, const std::string& taskID) : column_(column), id_(taskID) {
        setFixedHeight(kRowHeight);
        // Makes Qt send the HoverEnter and HoverLeave events that event() waits for.
        setAttribute(Qt::WA_Hover);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(6);
        ring_ = new RingButton;
        layout->addWidget(ring_, 0, Qt::AlignVCenter);
        title_ = new TitleButton;
        auto* inner = new QHBoxLayout(title_);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->setSpacing(4);
        text_ = new PlainTextBlock({}, TavrinTextStyle::callout, {});
        text_->setLineLimit(1);
        // The text and the symbol lie on top of the title button; letting the mouse through them
        // makes a click there reach the button.
        text_->setAttribute(Qt::WA_TransparentForMouseEvents);
        inner->addWidget(text_, 1, Qt::AlignVCenter);
        target_ = new SymbolImage(QStringLiteral("target"));
        target_->setAttribute(Qt::WA_TransparentForMouseEvents);
        inner->addWidget(target_, 0, Qt::AlignVCenter);
        layout->addWidget(title_, 1);
        // Both lambdas read the members at click time, so the ring toggles from the completed
        // state given by the latest show.
        QObject::connect(ring_, &QAbstractButton::clicked, this,
                         [this] { column_.complete(id_, isCompleted_); });
        QObject::connect(title_, &QAbstractButton::clicked, this, [this] { column_.focusOn(id_); });
    }

    // Puts the task's current state into the existing widgets, so it can be run again at any time.
    // It takes the name of QWidget::show() within Row, which is why refresh reveals rows with
    // setVisible.
    void show(const TaskItem& task, bool isLinked, bool isHovered, const TavrinTheme& theme,
              double textScale) {
        isCompleted_ = task.isCompleted;
        ring_->setInk(toQColor(ZodizFocusTasksRules::ringColor(theme, task.priority)));
        const QString markDone = text(loc("focus.zodiz.markDone"));
        ring_->setToolTip(plainToolTip(markDone));
        ring_->setAccessibleName(markDone);
        const QString title = text(task.title);
        text_->setText(title);
        text_->setTextStyle(isLinked ? TavrinTextStyle::calloutStrong : TavrinTextStyle::callout);
        text_->setColor(isLinked ? theme.accentText() : theme.textPrimary());
        title_->setAccessibleName(title);
        title_->setToolTip(plainToolTip(text(loc(isLinked ? "focus.row.active" : "focus.row.focus"))));
        // The symbol marks the linked task permanently and other tasks while hovered. While hidden
        // it takes no room in the layout, so the title gets that width.
        target_->setVisible(isLinked || isHovered);
        target_->setPointSize(kTargetStyle.scaledSize(textScale));
        target_->setColor(toQColor(isLinked ? theme.accentText() : theme.textTertiary()));
    }

    RingButton* ring() const { return ring_; }
    TitleButton* title() const { return title_; }
    PlainTextBlock* titleText() const { return text_; }
    SymbolImage* target() const { return target_; }

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::HoverEnter) {
            column_.rowEntered(id_);
        } else if (event->type() == QEvent::HoverLeave) {
            column_.rowLeft(id_);
        }
        // Hover events still go on to QWidget, which handles them and every other event as usual.
        return QWidget::event(event);
    }

private:
    ZodizFocusTasksColumn& column_;
    std::string id_;
    bool isCompleted_ = false;
    RingButton* ring_ = nullptr;
    TitleButton* title_ = nullptr;
    PlainTextBlock* text_ = nullptr;
    SymbolImage* target_ = nullptr;
};

// Builds the widgets first, then subscribes, then fills the column. The order matters because
// refresh and restyleRows use the header, more button, rows layout and empty text without null
// checks.
ZodizFocusTasksColumn::ZodizFocusTasksColumn(TaskManagerService& tasks, PomodoroTimerService& pomodoro,
                                             std::function<double()> now, QWidget* parent)
    : QWidget(parent), tasks_(tasks), pomodoro_(pomodoro), now_(std::move(now)) {
    setObjectName(QStringLiteral("zodizFocusTasksColumn"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    auto* header = new QWidget;
    header->setFixedHeight(14);
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(4);
    header_ = new TavrinEyebrow(text(loc("focus.zodiz.next")));
    headerLayout->addWidget(header_, 0, Qt::AlignVCenter);
    headerLayout->addStretch(1);
    // Starts without a caption; refresh sets one when more tasks are waiting and hides the button
    // otherwise.
    auto* more = new ZodizFocusTextButton({}, TavrinTextStyle::metric, openFocusPage);
    more->setObjectName(QStringLiteral("zodizFocusTasksMore"));
    more->setHelp(text(loc("focus.zodiz.openWindow")));
    more_ = more;
    headerLayout->addWidget(more_, 0, Qt::AlignVCenter);
    layout->addWidget(header);

    auto* rows = new QWidget;
    rowsLayout_ = new QVBoxLayout(rows);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(4);
    layout->addWidget(rows);

    noTasks_ = new PlainTextBlock(text(loc("focus.zodiz.noTasks")), TavrinTextStyle::callout, {});
    noTasks_->setObjectName(QStringLiteral("zodizFocusTasksEmpty"));
    noTasks_->setContentsMargins(0, 4, 0, 0);
    layout->addWidget(noTasks_);
    layout->addStretch(1);

    ZodizFocusField::Style style;
    style.symbol = QStringLiteral("plus");
    style.symbolStyle = kPlusStyle;
    style.textStyle = TavrinTextStyle::callout;
    style.height = 26;
    style.radius = 7;
    style.leadingPadding = 8;
    style.trailingPadding = 8;
    style.spacing = 5;
    style.focusedBorderWidth = 1;
    addField_ = new ZodizFocusField(style, text(loc("focus.zodiz.addPlaceholder")));
    addField_->setObjectName(QStringLiteral("zodizFocusTasksAdd"));
    addField_->setOnSubmit([this] { add(); });
    layout->addWidget(addField_);

    subscriptions_.add(tasks_.tasks().subscribeChanges([this](const auto&) { refresh(); }));
    // Linking another task changes colours, weight and symbols but not which rows exist, so
    // restyling is enough.
    subscriptions_.add(pomodoro_.activeTaskID().subscribeChanges([this](const auto&) { restyleRows(); }));
    subscriptions_.add(ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & (ViewEnvironment::themeChanged | ViewEnvironment::textScaleChanged)) != 0) {
            refresh();
        }
    }));
    refresh();
}

ZodizFocusTasksColumn::~ZodizFocusTasksColumn() = default;

std::vector<TaskItem> ZodizFocusTasksColumn::pending(TaskManagerService& tasks, double now) {
    return ZodizFocusTasksRules::pending(tasks.tasks().get(), now, TavrinCalendarModel::appCalendar());
}

// The time source passed to the constructor wins; the system clock serves when that function is
// empty. Sorting, due dates and completion times in this column all read the time here.
double ZodizFocusTasksColumn::now() const {
    return now_ ? now_() : systemNow();
}

std::vector<std::string> ZodizFocusTasksColumn::rowIDs() const {
    return order_;
}

QWidget* ZodizFocusTasksColumn::row(const std::string& taskID) const {
    const auto found = rows_.find(taskID);
    return found == rows_.end() ? nullptr : found->second;
}

// Like the other lookups by id, gives null for a task without a row. The pointer should not be
// kept, since refresh deletes the row and its children when the task leaves the list.
QAbstractButton* ZodizFocusTasksColumn::ringButton(const std::string& taskID) const {
    const auto found = rows_.find(taskID);
    return found == rows_.end() ? nullptr : found->second->ring();
}

QAbstractButton* ZodizFocusTasksColumn::titleButton(const std::string& taskID) const {
    const auto found = rows_.find(taskID);
    return found == rows_.end() ? nullptr : found->second->title();
}

PlainTextBlock* ZodizFocusTasksColumn::titleText(const std::string& taskID) const {
    const auto found = rows_.find(taskID);
    return found == rows_.end() ? nullptr : found->second->titleText();
}

QWidget* ZodizFocusTasksColumn::targetSymbol(const std::string& taskID) const {
    const auto found = rows_.find(taskID);
    return found == rows_.end() ? nullptr : found->second->target();
}

// A single id is held, so entering row B replaces row A even if A's leave event has not come yet.
void ZodizFocusTasksColumn::rowEntered(const std::string& taskID) {
    hoveredTask_ = taskID;
    restyleRows();
}

void ZodizFocusTasksColumn::rowLeft(const std::string& taskID) {
    // Both the hovered id and the one left are passed, so that a late leave from A can be told
    // apart from leaving the row hovered now.
    hoveredTask_ = ZodizFocusTasksRules::afterLeaving(hoveredTask_, taskID);
    restyleRows();
}

// Recomputes the visible tasks and matches the row widgets to them. The add field is not touched.
void ZodizFocusTasksColumn::refresh() {
    const auto pending = ZodizFocusTasksColumn::pending(tasks_, now());
    const auto visible = ZodizFocusTasksRules::visible(pending);
    const auto more = ZodizFocusTasksRules::moreCount(pending);
    more_->setVisible(more.has_value());
    if (more) {
        // more_ is held as a QAbstractButton, but the constructor makes it a ZodizFocusTextButton,
        // which the cast depends on.
        static_cast<ZodizFocusTextButton*>(more_)->setTitle(text(loc("focus.zodiz.more", *more)));
    }

    // Rows stay per task id: one that goes is removed, one that comes is
    // made, the others only move and restyle.
    std::vector<std::string> ids;
    ids.reserve(visible.size());
    for (const auto& task : visible) {
        ids.push_back(task.id);
    }
    for (auto it = rows_.begin(); it != rows_.end();) {
        if (std::find(ids.begin(), ids.end(), it->first) == ids.end()) {
            // Hidden at once, because deleteLater waits for the event loop. The delay matters when
            // a refresh comes out of a row's own click: the button is still emitting its signal,
            // and complete still uses the id string stored in that row.
            it->second->hide();
            it->second->deleteLater();
            it = rows_.erase(it);
        } else {
            ++it;
        }
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Looking up a new id inserts a null entry, and the reference lets the new row be written
        // straight into the map.
        Row*& row = rows_[ids[i]];
        if (row == nullptr) {
            row = new Row(*this, ids[i]);
        }
        // Taking the row out before inserting it at i keeps the order exact, even with dropped
        // rows still in the layout. From A, B, C to B, C, D with A hidden, the steps give B, A, C,
        // then B, C, A, then B, C, D, A.
        rowsLayout_->removeWidget(row);
        rowsLayout_->insertWidget(static_cast<int>(i), row);
        // A new row has no parent until insertWidget places it, so showing it earlier would open
        // it as a window of its own.
        row->setVisible(true);
    }
    // Must be set before restyleRows, which walks order_ and expects a row for each id in it.
    order_ = ids;
    noTasks_->setVisible(visible.empty());
    restyleRows();
}

void ZodizFocusTasksColumn::restyleRows() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    const double scale = ViewEnvironment::textScale(this);
    header_->setCallerColor(std::nullopt);
    static_cast<ZodizFocusTextButton*>(more_)->setColor(theme.textTertiary());
    noTasks_->setColor(theme.textTertiary());
    const auto& linked = pomodoro_.activeTaskID().get();
    for (const auto& id : order_) {
        const auto task = tasks_.task(id);
        // A task the service no longer finds is skipped, and its row keeps its last look until a
        // refresh.
        if (!task) {
            continue;
        }
        rows_.at(id)->show(*task, linked == id, hoveredTask_ == id, theme, scale);
    }
}

void ZodizFocusTasksColumn::add() {
    const double time = now();
    const auto due = date(QuickDue::today, time, TavrinCalendarModel::appCalendar());
    const auto added = tasks_.addTask(addField_->text().toStdString(), TaskPriority::none, due);
    // The field is cleared when a task was really added; otherwise the typed text stays for the
    // user to correct.
    if (added) {
        addField_->setText({});
    }
}

// Flips the state the row showed. An open task becomes completed and is then unlinked from the
// timer; a completed one is reopened and the link is left alone.
void ZodizFocusTasksColumn::complete(const std::string& taskID, bool wasCompleted) {
    tasks_.setCompleted(taskID, !wasCompleted, now());
    if (!wasCompleted) {
        pomodoro_.clearActiveTask(taskID);
    }
}

void ZodizFocusTasksColumn::focusOn(const std::string& taskID) {
    const auto task = tasks_.task(taskID);
    // The row knows just the id, so the task is looked up afresh: one that has gone or been
    // completed is not linked, and the timer gets the current title.
    if (task && !task->isCompleted) {
        pomodoro_.focus(task->id, task->title);
    }
}

#include "ZodizFocusTasksColumn.moc"
