/*
 * Lays out one task as a line of small custom-painted controls and passes what the user does on to
 * the task list and the timer. The row changes no task data itself: an action calls a service, and
 * the new state comes back through update(), which stores it and has apply() repaint the pieces.
 * The title field is the exception, as it holds a draft until commitTitle() or retire() compares
 * it with the stored title. Dragging carries the task's id as plain text, and a drop on another
 * row turns that text back into ids to move.
 */
#include "Features/Focus/Views/FocusTaskRow.h"

#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Features/Focus/Models/TrimmedText.h"
#include "Features/Focus/Pomodoro/ZodizFocusTasksRules.h"
#include "Features/Focus/Services/PomodoroTimerService.h"
#include "Features/Focus/Services/TaskManagerService.h"
#include "Features/Focus/ViewModels/FocusDateText.h"
#include "Features/Focus/ViewModels/FocusTaskRowModel.h"
#include "Features/Focus/Views/FocusDatePopup.h"
#include "Platform/Clock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCheckbox.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/PlainText.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

constexpr TavrinTextStyle kHandleStyle{10, TavrinFontWeight::medium, TavrinFontDesign::standard, false};
constexpr int kChipHeight = 22;
constexpr int kChipPadding = 8;
constexpr std::array<TaskPriority, 4> kPriorityCycle{TaskPriority::none, TaskPriority::low,
                                                     TaskPriority::medium, TaskPriority::high};

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// Scales the alpha the colour already has instead of replacing it: 0.5 taken at 0.5 gives 0.25,
// and a transparent colour stays transparent.
QColor withAlpha(QColor color, double opacity) {
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

// The row's one source of time, for completion, due dates and the colour of the due chip alike.
double now() {
    return ViewTiming::clock().now();
}

} // namespace

// The drag handle: the row's only drag source.
class FocusTaskRow::Handle final : public QWidget {
    Q_OBJECT

public:
    explicit Handle(FocusTaskRow* row) : QWidget(row), row_(row) {
        setFixedSize(14, 20);
        setCursor(Qt::OpenHandCursor);
        setAttribute(Qt::WA_TranslucentBackground);
    }
    QColor color;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const double size = kHandleStyle.size;
        SymbolImage::paint(painter, QRectF((width() - size) / 2, (height() - size) / 2, size, size),
                           "line.3.horizontal", color);
    }
    void mousePressEvent(QMouseEvent* event) override {
        // The point from which mouseMoveEvent() measures the distance.
        pressed_ = event->position().toPoint();
        // Keeps the press with the handle, which then receives the moves that follow.
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        // A small tremble during a click starts no drag. The distance is the sum of both axes, so
        // 6 across and 4 down count as 10.
        if ((event->buttons() & Qt::LeftButton) != 0 &&
            (event->position().toPoint() - pressed_).manhattanLength() >= QApplication::startDragDistance()) {
            row_->startDrag();
        }
    }

private:
    FocusTaskRow* row_;
    QPoint pressed_;
};

// A circle of 9 across in the priority's colour, with 3 of air around it.
class FocusTaskRow::PriorityDot final : public QAbstractButton {
    Q_OBJECT

public:
    explicit PriorityDot(QWidget* parent) : QAbstractButton(parent) {
        setFixedSize(15, 15);
        setCursor(Qt::PointingHandCursor);
    }
    QColor fill; // transparent for no priority
    QColor line;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The pen is 1 wide and centred on the edge, so a box from 3.5 to 11.5 paints from 3 to
        // 12: 9 across, with 3 left on either side of the 15.
        const QRectF circle(3.5, 3.5, 8, 8);
        painter.setBrush(fill);
        painter.setPen(QPen(line, 1));
        painter.drawEllipse(circle);
    }
};

namespace {

// At most `room` characters of `text` on one line: line breaks become
// spaces, and a surrogate pair is never split at the cut.
QString oneLineWithin(QString text, qsizetype room) {
    // A whole run of breaks becomes one space, so "a", two line breaks and "b" give "a b". The two
    // Unicode separators count as breaks too.
    text.replace(QRegularExpression(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]+")), QStringLiteral(" "));
    // A field already over its bound can give a negative room; it then takes nothing.
    room = std::max<qsizetype>(room, 0);
    if (text.size() > room) {
        // If the last unit kept is the first half of a pair, it goes as well. With room for 3,
        // "ab" and an emoji of two units are cut to "ab".
        if (room > 0 && text.at(room - 1).isHighSurrogate()) {
            --room;
        }
        text.truncate(room);
    }
    return text;
}

} // namespace

// The title: a borderless plain-text field of one to three lines, holding at
// most the longest title kept, so that laying it out costs the same whatever
// was pasted. Return commits; so does losing the focus.
class FocusTaskRow::TitleField final : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TitleField(FocusTaskRow* row) : QPlainTextEdit(row), row_(row) {
        setFrameShape(QFrame::NoFrame);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Tab moves on to the next control and types no tab into the title.
        setTabChangesFocus(true);
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        document()->setDocumentMargin(0);
        viewport()->setAutoFillBackground(false);
        setAttribute(Qt::WA_TranslucentBackground);
        // The layout must not stretch the height; fitHeight() alone decides it.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The order matters: the text is cut to the bound first, so that the height is measured on
        // what remains.
        connect(this, &QPlainTextEdit::textChanged, this, [this] {
            keepWithinBound();
            fitHeight();
        });
    }

    // Counted in UTF-16 units, as QString and the document count, so an emoji outside the basic
    // plane takes two.
    static constexpr auto kMaxLength = static_cast<qsizetype>(kMaxTitleCharacters);

    // Replaces the whole text, and with it the cursor's place and the undo history, so call it
    // only when the title shown has to change. It sets off textChanged, which fits the height.
    void showTitle(const QString& title) { setPlainText(oneLineWithin(title, kMaxLength)); }

    // The row is going: a focus lost while it is taken apart commits nothing.
    void detach() { row_ = nullptr; }

    // A plain-text document's layout gives its height in lines, not pixels. With a line spacing of
    // 17.5, two lines give 35 + 2 = 37, and five are held to three: 52.5, rounded up to 53, + 2 =
    // 55. Call it after a change of font or width, as both alter the result.
    void fitHeight() {
        const QFontMetricsF metrics(font());
        const int lines =
            std::clamp(static_cast<int>(document()->documentLayout()->documentSize().height()), 1, 3);
        setFixedHeight(static_cast<int>(std::ceil(lines * metrics.lineSpacing())) + 2);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Swallows the key, so no line break gets into the title. The focus stays in the field,
        // and leaving it later commits once more; by then the text is compared with whatever title
        // the row holds.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->accept();
            if (row_ != nullptr) {
                row_->commitTitle();
            }
            return;
        }
        // A full field takes no more typed text; keys that move or delete
        // carry no text and still work.
        if (!event->text().isEmpty() && event->text().at(0).isPrint() &&
            document()->characterCount() - 1 - textCursor().selectedText().size() >= kMaxLength) {
            // Typing over a selection still works in a full field, because the selected characters
            // are taken off the count.
            event->accept();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
    // A paste or a drop brings plain text only, as one line, as much of it
    // as the field has room for.
    bool canInsertFromMimeData(const QMimeData* source) const override { return source->hasText(); }
    void insertFromMimeData(const QMimeData* source) override {
        if (!source->hasText()) {
            return;
        }
        // characterCount() includes the closing paragraph separator, hence the 1 taken off. The
        // selection is about to be replaced and gives its room back: with a bound of 100, 98
        // characters held and 10 of them selected, there is room for 12.
        const qsizetype room =
            kMaxLength - (document()->characterCount() - 1 - textCursor().selectedText().size());
        // Cut down before the line breaks are replaced, so that a huge clipboard is not searched
        // from end to end.
        const QString text = oneLineWithin(source->text().left(kMaxLength + 1), room);
        // An empty text still replaces a selection, that is, deletes it; with nothing selected
        // there is nothing to do.
        if (!text.isEmpty() || textCursor().hasSelection()) {
            textCursor().insertText(text);
            ensureCursorVisible();
        }
    }
    void focusOutEvent(QFocusEvent* event) override {
        QPlainTextEdit::focusOutEvent(event);
        // A menu of the field's own (the context menu) is no commit.
        if (row_ != nullptr && event->reason() != Qt::PopupFocusReason) {
            row_->commitTitle();
        }
    }
    void resizeEvent(QResizeEvent* event) override {
        QPlainTextEdit::resizeEvent(event);
        // Another width wraps the title differently, which can change its number of lines.
        fitHeight();
    }

private:
    // Whatever reached the document past the bound (an input method's
    // commit) is cut back at once.
    void keepWithinBound() {
        if (document()->characterCount() - 1 <= kMaxLength) {
            return;
        }
        // Removing text would emit textChanged and enter the handler again. Nothing is lost by the
        // silence: the handler that called this goes on to fitHeight().
        const QSignalBlocker blocker(this);
        QTextCursor cut(document());
        cut.setPosition(static_cast<int>(kMaxLength));
        cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cut.removeSelectedText();
    }

    FocusTaskRow* row_;
};

// A chip that opens its menu below itself: an optional symbol and a text on
// a capsule, optionally with a dashed border.
class FocusTaskRow::Chip final : public QAbstractButton {
    Q_OBJECT

public:
    Chip(QMenu* menu, QWidget* parent) : QAbstractButton(parent), menu_(menu) {
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(kChipHeight);
        connect(this, &QAbstractButton::clicked, this, [this] {
            // popup() returns at once, and the chosen entry's action runs later from the event
            // loop.
            if (menu_ != nullptr) {
                menu_->popup(mapToGlobal(QPoint(0, height())));
            }
        });
    }

    // Plain fields set by the row. After changing any of them call refit(), which renews the width
    // and repaints.
    QString symbol;
    QString label;
    QFont font;
    QFont symbolFont;
    QColor color;
    QColor capsule;
    bool dashed = false;
    QColor dashColor;
    int symbolSpacing = 4;

    void refit() {
        // Rounded up so that the text is not clipped: a content of 40.3 gives 41 + 2 * 8 = 57.
        setFixedWidth(static_cast<int>(std::ceil(contentWidth())) + 2 * kChipPadding);
        update();
    }

    // refit() has fixed the width, so the present width is also the one to ask for.
    QSize sizeHint() const override { return {width(), kChipHeight}; }

protected:
    // Follows the font's height, so the symbol grows with the text scale.
    double symbolSide() const { return QFontMetricsF(font).height() * 0.85; }
    // Must add up the same parts as paintEvent() lays out, symbol, gap and label, or the label
    // would be clipped or sit off centre.
    double contentWidth() const {
        double width = QFontMetricsF(font).horizontalAdvance(label);
        if (!symbol.isEmpty()) {
            width += symbolSide() + symbolSpacing;
        }
        return width;
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF bounds = rect();
        QPainterPath shape;
        shape.addRoundedRect(bounds, bounds.height() / 2, bounds.height() / 2);
        painter.fillPath(shape, capsule);
        if (dashed) {
            QPen pen(dashColor, 1);
            pen.setDashPattern({3, 3});
            painter.setPen(pen);
            // Drawn half a unit inside the edge, so the 1-wide pen is not cut off by the widget's
            // bounds.
            const QRectF inside = bounds.adjusted(0.5, 0.5, -0.5, -0.5);
            painter.drawRoundedRect(inside, inside.height() / 2, inside.height() / 2);
        }
        double x = kChipPadding;
        if (!symbol.isEmpty()) {
            const double side = symbolSide();
            SymbolImage::paint(painter, QRectF(x, (height() - side) / 2, side, side), symbol.toStdString(),
                               color);
            x += side + symbolSpacing;
        }
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, label);
    }

private:
    QMenu* menu_;
};

// A borderless button showing one symbol.
class FocusTaskRow::GlyphButton final : public QAbstractButton {
    Q_OBJECT

public:
    // The parameter has the member's name. In the initializer the outer `symbol` is the member and
    // the inner one the parameter; in the body the name would mean the parameter, by then moved
    // from.
    GlyphButton(QString symbol, QWidget* parent) : QAbstractButton(parent), symbol(std::move(symbol)) {
        setFixedSize(20, 20);
        setCursor(Qt::PointingHandCursor);
    }
    QString symbol;
    QColor color;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The dimming has to be painted here, as nothing else draws this button. It shows on the
        // focus button of a completed task.
        painter.setOpacity(isEnabled() ? 1.0 : 0.4);
        SymbolImage::paint(painter, QRectF(3, 3, 14, 14), symbol.toStdString(), color);
    }
};

FocusTaskRow::FocusTaskRow(TaskItem task, TaskFocusSummary summary, bool isActive, TaskManagerService& tasks,
                           PomodoroTimerService& pomodoro, QWidget* parent)
    : QWidget(parent), task_(std::move(task)), summary_(summary), isActive_(isActive), tasks_(tasks),
      pomodoro_(pomodoro) {
    setAttribute(Qt::WA_TranslucentBackground);
    // The whole row takes drops, while drags start from the handle only.
    setAcceptDrops(true);
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 3, 0, 3);
    line->setSpacing(10);

    handle_ = new Handle(this);
    handle_->setToolTip(plainToolTip(qs(loc("focus.row.dragHint"))));
    line->addWidget(handle_, 0, Qt::AlignVCenter);
    checkbox_ = new TavrinCheckbox(
        task_.isCompleted, true, task_.title, [this] { toggleCompletion(); }, this);
    line->addWidget(checkbox_, 0, Qt::AlignVCenter);
    priority_ = new PriorityDot(this);
    connect(priority_, &QAbstractButton::clicked, this, [this] { cyclePriority(); });
    line->addWidget(priority_, 0, Qt::AlignVCenter);
    title_ = new TitleField(this);
    // The text is set here and in update(), not in apply(), so that a theme change leaves a
    // half-typed title alone.
    title_->showTitle(qs(task_.title));
    line->addWidget(title_, 1, Qt::AlignVCenter);
    line->addSpacing(8);

    dueMenu_ = new QMenu(this);
    due_ = new Chip(dueMenu_, this);
    line->addWidget(due_, 0, Qt::AlignVCenter);

    estimateMenu_ = new QMenu(this);
    const auto titles = FocusTaskRowModel::estimateMenuTitles();
    for (std::size_t n = 0; n < titles.size(); ++n) {
        // The place in the list is the estimate itself: the first entry stores 0 blocks, the next
        // 1, and so on. The task's id is read when the entry is chosen.
        estimateMenu_->addAction(qs(titles[n]), this, [this, n] {
            tasks_.setEstimatedSessions(task_.id, static_cast<std::int64_t>(n));
        });
    }
    estimate_ = new Chip(estimateMenu_, this);
    estimate_->symbol = QStringLiteral("timer");
    estimate_->symbolSpacing = 3;
    line->addWidget(estimate_, 0, Qt::AlignVCenter);

    focus_ = new GlyphButton(QStringLiteral("scope"), this);
    connect(focus_, &QAbstractButton::clicked, this, [this] { linkToTimer(); });
    line->addWidget(focus_, 0, Qt::AlignVCenter);
    delete_ = new GlyphButton(QStringLiteral("trash"), this);
    delete_->setToolTip(plainToolTip(qs(loc("tasks.delete"))));
    delete_->setAccessibleName(qs(loc("tasks.delete")));
    connect(delete_, &QAbstractButton::clicked, this, [this] { deleteTask(); });
    line->addWidget(delete_, 0, Qt::AlignVCenter);

    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            apply();
        }
    });
    // apply() does not touch the due menu, so it needs this first filling.
    rebuildDueMenu();
    apply();
}

FocusTaskRow::~FocusTaskRow() {
    // The children are deleted by the QWidget base, after the row's own members are gone. A commit
    // set off then would read a destroyed task.
    title_->detach();
}

void FocusTaskRow::update(TaskItem task, TaskFocusSummary summary, bool isActive) {
    // Both comparisons must come before task_ is overwritten below.
    const bool titleChanged = task.title != task_.title;
    // Only having a date or not matters to the menu, which then shows or hides its remove entry;
    // moving from one date to another needs no rebuild.
    const bool dueChanged = task.dueDate.has_value() != task_.dueDate.has_value();
    task_ = std::move(task);
    summary_ = summary;
    isActive_ = isActive;
    // The field is rewritten only for a new title. A changed priority or session count leaves what
    // the user is typing as it is.
    if (titleChanged) {
        title_->showTitle(qs(task_.title));
    }
    if (dueChanged) {
        rebuildDueMenu();
    }
    apply();
}

void FocusTaskRow::retire() {
    // Before hide(), which can take the focus away: the draft is dealt with once, below, and not a
    // second time through the field.
    title_->detach();
    const auto commit = FocusTaskRowModel::commitTitle(title_->toPlainText().toStdString(), task_.title);
    // Carries an uncommitted rename over the row's end. With no parent to hold the call, or with
    // no real change, the draft goes with the row.
    if (commit.kind == FocusTaskRowModel::TitleCommit::Kind::rename && parentWidget() != nullptr) {
        // The list's content holds the call: it lives as long as the page,
        // which both services outlive.
        QMetaObject::invokeMethod(
            parentWidget(),
            [&tasks = tasks_, &pomodoro = pomodoro_, id = task_.id, title = commit.title] {
                // Works on copies and on the services, never on the row, which may be deleted by
                // now. The title is read back so that the timer gets it as the list stored it; if
                // the task has been deleted meanwhile, the timer is told nothing.
                tasks.updateTaskTitle(id, title);
                if (const auto stored = tasks.task(id)) {
                    pomodoro.activeTaskRenamed(id, stored->title);
                }
            },
            Qt::QueuedConnection);
    }
    hide();
    // Not deleted on the spot, because one of the row's own handlers may still be running: a click
    // on delete can lead the page here before deleteTask() has returned.
    deleteLater();
}

QPlainTextEdit* FocusTaskRow::titleField() const {
    return title_;
}

QString FocusTaskRow::draft() const {
    return title_->toPlainText();
}

void FocusTaskRow::rebuildDueMenu() {
    // Also deletes the old actions, which belong to the menu.
    dueMenu_->clear();
    dueMenu_->addAction(qs(loc("focus.due.today")), this, [this] { setDue(0); });
    dueMenu_->addAction(qs(loc("focus.due.tomorrow")), this, [this] { setDue(1); });
    dueMenu_->addAction(qs(loc("focus.due.nextWeek")), this, [this] { setDue(7); });
    dueMenu_->addAction(qs(loc("focus.due.pick")), this, [this] { openDatePicker(); });
    // Removing is offered only when there is a date to remove.
    if (task_.dueDate) {
        dueMenu_->addSeparator();
        dueMenu_->addAction(qs(loc("focus.due.remove")), this,
                            [this] { tasks_.setDueDate(task_.id, std::nullopt); });
    }
}

// Brings every piece in line with task_, summary_, isActive_ and the theme. It may run at any
// time, since it leaves the text of the title field and the due menu to update().
void FocusTaskRow::apply() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    const double scale = ViewEnvironment::textScale(this);
    handle_->color = toQColor(theme.textTertiary());
    handle_->update();

    checkbox_->setState(task_.isCompleted ? TavrinCheckbox::Mark::on : TavrinCheckbox::Mark::off);
    checkbox_->setLabel(task_.title);

    const auto color = ZodizFocusTasksRules::priorityColor(theme, task_.priority);
    // Without a priority there is no colour: the dot is hollow, with a dim outline.
    priority_->fill = color ? toQColor(*color) : QColor(Qt::transparent);
    priority_->line = toQColor(color.value_or(theme.textTertiary()));
    const std::string priorityText =
        loc("tasks.priorityFormat", TaskPriorities::localizedTitle(task_.priority));
    priority_->setToolTip(plainToolTip(qs(priorityText + " \u00B7 " + loc("tasks.changePriority"))));
    priority_->setAccessibleName(qs(priorityText));
    priority_->setAccessibleDescription(qs(loc("tasks.changePriority")));
    priority_->update();

    QFont titleFont =
        TavrinFont::font(isActive_ ? TavrinTextStyle::bodyStrong : TavrinTextStyle::body, scale);
    titleFont.setStrikeOut(task_.isCompleted);
    title_->setFont(titleFont);
    // Completed is tested first, so a finished task is dimmed even while it is the active one; its
    // font still follows isActive_.
    const TavrinRGB titleRGB = task_.isCompleted ? theme.textTertiary()
                               : isActive_       ? theme.accentText()
                                                 : theme.textPrimary();
    QPalette palette = title_->palette();
    palette.setColor(QPalette::Text, toQColor(titleRGB));
    palette.setColor(QPalette::Base, Qt::transparent);
    title_->setPalette(palette);
    // After setFont(), as the height is worked out from the font's line spacing.
    title_->fitHeight();

    // Read once for both tone and label, so that the two cannot disagree around midnight.
    const double current = now();
    const auto calendar = TavrinCalendarModel::appCalendar();
    QColor dueColor;
    switch (FocusTaskRowModel::dueTone(task_.dueDate, task_.isCompleted, current, calendar)) {
    case FocusTaskRowModel::DueTone::tertiary:
        dueColor = toQColor(theme.textTertiary());
        break;
    case FocusTaskRowModel::DueTone::danger:
        dueColor = toQColor(theme.dangerText());
        break;
    case FocusTaskRowModel::DueTone::accent:
        dueColor = toQColor(theme.accentText());
        break;
    case FocusTaskRowModel::DueTone::secondary:
        dueColor = toQColor(theme.textSecondary());
        break;
    }
    due_->symbol = task_.dueDate ? QString() : QStringLiteral("calendar.badge.plus");
    due_->label = qs(FocusDateText::label(task_.dueDate, task_.isCompleted, current, calendar,
                                          LocalizationManager::appLocale()));
    due_->font = TavrinFont::font(TavrinTextStyle::calloutStrong, scale);
    due_->color = dueColor;
    // With a date the chip has a faint fill of its own colour and no border; without one it has no
    // fill and a dashed border.
    due_->capsule = withAlpha(dueColor, task_.dueDate ? 0.12 : 0.0);
    due_->dashed = !task_.dueDate;
    due_->dashColor = toQColor(theme.strongLine());
    due_->refit();

    // Clamped while still 64 bits wide, so the cast to int cannot wrap: -3 becomes 0 and 5000
    // becomes 1000.
    const int estimate = static_cast<int>(std::clamp<std::int64_t>(task_.estimatedSessions, 0, 1000));
    const int sessions = static_cast<int>(std::clamp<std::int64_t>(summary_.sessions, 0, 1'000'000));
    const auto chip = FocusTaskRowModel::estimateChip(estimate, sessions);
    estimate_->label = qs(chip.text);
    estimate_->font =
        TavrinFont::font(chip.isPlaceholder ? TavrinTextStyle::callout : TavrinTextStyle::metric, scale);
    estimate_->color = toQColor(chip.isWarning ? theme.warningText() : theme.textSecondary());
    estimate_->capsule = Qt::transparent;
    estimate_->refit();
    estimate_->setAccessibleName(qs(FocusTaskRowModel::estimateAccessibilityLabel(estimate, sessions)));
    estimate_->setToolTip(plainToolTip(qs(FocusTaskRowModel::estimateHelp(
        sessions, static_cast<int>(std::clamp<std::int64_t>(summary_.minutes, 0, 1'000'000'000))))));

    focus_->symbol = isActive_ ? QStringLiteral("target") : QStringLiteral("scope");
    focus_->color = toQColor(isActive_ ? theme.accentText() : theme.textTertiary());
    // linkToTimer() tests the same condition for itself.
    focus_->setEnabled(!task_.isCompleted);
    const QString focusLabel = qs(loc(isActive_ ? "focus.row.active" : "focus.row.focus"));
    focus_->setToolTip(plainToolTip(focusLabel));
    focus_->setAccessibleName(focusLabel);
    focus_->update();
    delete_->color = toQColor(theme.textTertiary());
    delete_->update();
    // Named in full because the row's own update(), with its three parameters, hides the one of
    // QWidget.
    QWidget::update();
}

QString FocusTaskRow::dueText() const {
    return due_->label;
}

QColor FocusTaskRow::dueColor() const {
    return due_->color;
}

bool FocusTaskRow::dueHasDashedBorder() const {
    return due_->dashed;
}

QString FocusTaskRow::estimateText() const {
    return estimate_->label;
}

QColor FocusTaskRow::estimateColor() const {
    return estimate_->color;
}

QColor FocusTaskRow::titleColor() const {
    // Read back from the palette, where apply() put it; the row keeps no second copy.
    return title_->palette().color(QPalette::Text);
}

QColor FocusTaskRow::priorityFill() const {
    return priority_->fill;
}

// The services publish at once, and the page may update or retire this row
// before a call returns: each action keeps what it needs beforehand.
void FocusTaskRow::toggleCompletion() {
    const bool wasCompleted = task_.isCompleted;
    const std::string id = task_.id;
    auto& pomodoro = pomodoro_;
    tasks_.setCompleted(id, !wasCompleted, now());
    // Only finishing a task asks the timer to let go of it; reopening one does not link it again.
    if (!wasCompleted) {
        pomodoro.clearActiveTask(id);
    }
}

void FocusTaskRow::cyclePriority() {
    // From high, index 3, (3 + 1) % 4 is 0 and the cycle starts over at none. A priority not in
    // the list is found at index 4, and 5 % 4 makes it low.
    const auto at = std::find(kPriorityCycle.begin(), kPriorityCycle.end(), task_.priority);
    const auto index = static_cast<std::size_t>(at - kPriorityCycle.begin());
    tasks_.setTaskPriority(task_.id, kPriorityCycle[(index + 1) % kPriorityCycle.size()]);
}

void FocusTaskRow::commitTitle() {
    // Called on Return and on each loss of focus, so it often finds nothing to do. The comparison
    // with the stored title picks one of three ways: put the old title back, leave the field
    // alone, or rename.
    const auto commit = FocusTaskRowModel::commitTitle(title_->toPlainText().toStdString(), task_.title);
    switch (commit.kind) {
    case FocusTaskRowModel::TitleCommit::Kind::restore:
        title_->showTitle(qs(task_.title));
        return;
    case FocusTaskRowModel::TitleCommit::Kind::keep:
        return;
    case FocusTaskRowModel::TitleCommit::Kind::rename:
        break;
    }
    const std::string id = task_.id;
    auto& tasks = tasks_;
    auto& pomodoro = pomodoro_;
    tasks.updateTaskTitle(id, commit.title);
    // Looked up after the rename, so the timer shows the title as stored and not as typed. If the
    // task is no longer in the list, the timer is not called.
    if (const auto stored = tasks.task(id)) {
        pomodoro.activeTaskRenamed(id, stored->title);
    }
}

void FocusTaskRow::setDue(int days) {
    // If no date can be worked out, the due date stays as it was.
    if (const auto date = FocusTaskRowModel::dueInDays(days, now(), TavrinCalendarModel::appCalendar())) {
        tasks_.setDueDate(task_.id, date);
    }
}

void FocusTaskRow::openDatePicker() {
    // A second request while the picker is there opens no other.
    if (datePopup_) {
        return;
    }
    // The picker's choice goes to the task it was opened for.
    const std::string id = task_.id;
    datePopup_ =
        FocusDatePopup::open(this, task_.dueDate.value_or(now()),
                             [this, id](TavrinCalendarModel::Date date) { tasks_.setDueDate(id, date); }, {});
}

void FocusTaskRow::linkToTimer() {
    if (task_.isCompleted) {
        return;
    }
    pomodoro_.focus(task_.id, task_.title);
}

void FocusTaskRow::deleteTask() {
    // Copied first, since the row's task may be replaced as soon as the list publishes the
    // deletion, and the timer needs the id after that.
    const std::string id = task_.id;
    auto& pomodoro = pomodoro_;
    tasks_.deleteTask(id);
    pomodoro.clearActiveTask(id);
}

QString FocusTaskRow::dragText() const {
    // Must stay in a form that dropText() can read back: one id to a line.
    return qs(task_.id);
}

bool FocusTaskRow::dropText(const QString& text) {
    std::vector<std::string> texts;
    // Empty lines are skipped and spaces trimmed: the lines "a1", "" and "b2 " give a1 and b2.
    for (const auto& piece :
         text.split(QRegularExpression(QStringLiteral("[\\r\\n]+")), Qt::SkipEmptyParts)) {
        texts.push_back(piece.trimmed().toStdString());
    }
    const auto ids = FocusTaskRowModel::droppedIDs(texts, task_.id);
    // Dragged text is taken on trial by dragEnterEvent(); whether it names tasks to move shows
    // only here, and false makes dropEvent() refuse it.
    if (ids.empty()) {
        return false;
    }
    tasks_.move(ids, task_.id);
    return true;
}

void FocusTaskRow::startDrag() {
    // The drag takes ownership of the mime data once it is set.
    auto* drag = new QDrag(this);
    auto* mime = new QMimeData;
    mime->setText(dragText());
    drag->setMimeData(mime);
    // The title on a translucent plate, 6 of air around it.
    const QFont font = title_->font();
    const QFontMetricsF metrics(font);
    const QString title = qs(task_.title);
    // A title 500 wide gets a plate of 320 + 12 = 332 and is shortened with an ellipsis to fit the
    // inner 320.
    const QSizeF size(std::min(metrics.horizontalAdvance(title), 320.0) + 12, metrics.height() + 12);
    // Made in device pixels: at a ratio of 2 the pixmap has twice the width and height. With the
    // ratio set on it, the painting below still uses logical units.
    QPixmap pixmap(size.toSize() * devicePixelRatioF());
    pixmap.setDevicePixelRatio(devicePixelRatioF());
    pixmap.fill(Qt::transparent);
    {
        // In a scope of its own, so that painting has ended before the pixmap is handed to the
        // drag.
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const TavrinTheme theme = ViewEnvironment::theme(this);
        QPainterPath plate;
        plate.addRoundedRect(QRectF(QPointF(0, 0), size), 6, 6);
        painter.fillPath(plate, withAlpha(toQColor(theme.cardRaised()), 0.85));
        painter.setFont(font);
        painter.setPen(toQColor(theme.textPrimary()));
        painter.drawText(QRectF(6, 6, size.width() - 12, size.height() - 12),
                         Qt::AlignVCenter | Qt::AlignLeft,
                         metrics.elidedText(title, Qt::ElideRight, size.width() - 12));
    }
    drag->setPixmap(pixmap);
    // Runs until the drag is over. The drop may have reordered the list and updated or retired
    // this row, so nothing of the row is used afterwards.
    drag->exec(Qt::MoveAction);
}

void FocusTaskRow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (isDropTargeted_) {
        QPainter painter(this);
        // A line along the top edge marks the row as the drop's target.
        painter.fillRect(QRect(0, 0, width(), 2), toQColor(ViewEnvironment::theme(this).accent()));
    }
}

void FocusTaskRow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasText()) {
        // Set for any text, as the ids are not looked at before the drop; the drag's leaving and
        // the drop both clear it.
        isDropTargeted_ = true;
        QWidget::update();
        event->acceptProposedAction();
    }
}

void FocusTaskRow::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasText()) {
        event->acceptProposedAction();
    }
}

void FocusTaskRow::dragLeaveEvent(QDragLeaveEvent*) {
    isDropTargeted_ = false;
    QWidget::update();
}

void FocusTaskRow::dropEvent(QDropEvent* event) {
    // Cleared before dropText(), whose move can make the page update or retire the row. After that
    // call only the event is used.
    isDropTargeted_ = false;
    QWidget::update();
    if (dropText(event->mimeData()->text())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

// This and the accessors below live here and not in the header because the nested classes are
// defined only in this file, and the compiler must know their bases to convert the pointers.
QWidget* FocusTaskRow::dragHandle() const {
    return handle_;
}

QAbstractButton* FocusTaskRow::priorityDot() const {
    return priority_;
}

QAbstractButton* FocusTaskRow::dueChip() const {
    return due_;
}

QAbstractButton* FocusTaskRow::estimateChip() const {
    return estimate_;
}

QAbstractButton* FocusTaskRow::focusButton() const {
    return focus_;
}

QAbstractButton* FocusTaskRow::deleteButton() const {
    return delete_;
}

FocusDatePopup* FocusTaskRow::datePopup() const {
    return datePopup_;
}

#include "FocusTaskRow.moc"
