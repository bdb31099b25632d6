/*
 * Shows one month as a header painted by the calendar itself and a grid of child buttons for the
 * days. Stepping the month computes new entries, replaces the cells, lays them out and fades them
 * in. A click on a day goes through choose() to the caller's setter, and in the repaint that
 * follows the cells ask stateOf() for their look, so no copy of the selection is kept here.
 * cells_, dayCells_ and the layout's cell rectangles share one index, which rebuildCells() and
 * relayout() depend on.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCalendar.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/SelectableButtonAccessible.h"

#include "Core/Localization/Loc.h"
#include "Platform/Clock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinButtonBase.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace Layout = TavrinCalendarLayout;
namespace Model = TavrinCalendarModel;

namespace {

QRectF toQRect(const platform::Rect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

double lineHeight(const QFont& font) {
    // Rounded up so that a line of 16.3 gets 17 and its descenders are not cut.
    return std::ceil(QFontMetricsF(font).height());
}

// Day numbers keep equal widths, so the columns of digits line up.
TavrinTextStyle withEqualDigits(TavrinTextStyle style) {
    style.monospacedDigit = true;
    return style;
}

} // namespace

// One day's round button. It draws its own number, disc and ring, takes
// the shared pressed look, has no hover look, and answers clicks inside
// its circle only.
class TavrinCalendar::DayCell final : public TavrinButtonBase {
    Q_OBJECT

public:
    // The calendar is both the parent and the target of the click. The cell keeps a plain pointer
    // to it, which holds because a child widget is deleted with its parent at the latest.
    DayCell(TavrinCalendar* calendar, Date day)
        : TavrinButtonBase(Style::pressable, HoverMotion::immediate, calendar), calendar_(calendar),
          day_(day), number_(QString::fromStdString(Model::dayNumber(day, calendar->calendar()))) {
        setAccessibleName(QString::fromStdString(Model::dayLabel(day, calendar->calendar())));
        setAction([this] { calendar_->choose(day_); });
    }

    Date day() const { return day_; }
    QString spokenLabel() const { return accessibleName(); }
    // Asked of the calendar on each call rather than stored, so a changed selection needs no
    // update cell by cell.
    bool isSelectedDay() const { return calendar_->stateOf(day_) == Model::DayState::selected; }

protected:
    void paintFace(QPainter& painter, const QRectF& bounds) override {
        const Layout::DayLook look = Layout::dayLook(calendar_->stateOf(day_), theme());
        // Multiplied rather than set, so that an opacity the painter already carries still counts
        // while the month fades in.
        painter.setOpacity(painter.opacity() * calendar_->cellOpacity());
        if (look.disc) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(toQColor(*look.disc));
            painter.drawEllipse(bounds);
        }
        painter.setFont(tavrinFont(this, withEqualDigits(look.style)));
        painter.setPen(toQColor(look.number));
        painter.drawText(bounds, Qt::AlignCenter, number_);
        if (look.ring) {
            // A corner radius of half the width turns the rounded outline into a circle. The ring
            // is drawn after the disc and the number, so neither covers it.
            ControlPainting::strokeInside(painter, bounds, bounds.width() / 2, Layout::kRingWidth,
                                          toQColor(*look.ring));
        }
    }

    QPainterPath faceShape(const QRectF& bounds) const override {
        QPainterPath circle;
        circle.addEllipse(bounds);
        return circle;
    }

private:
    TavrinCalendar* calendar_;
    Date day_;
    // Formatted once: the day and the calendar never change for a cell, and
    // painting should not go through the calendar each frame.
    QString number_;
};

// The initialisers follow the declaration order: month_ reads selection_ and calendar_, and fade_
// takes frameClock_. Without a getter the display starts at the month of date value 0. The fade
// starts at 1, so the first month appears at full opacity.
TavrinCalendar::TavrinCalendar(Selection selection, Model::Calendar calendar, QWidget* parent)
    : QWidget(parent), selection_(std::move(selection)), calendar_(std::move(calendar)),
      month_(Model::startOfMonth(selection_.get ? selection_.get() : 0, calendar_)), frameClock_(this),
      fade_(frameClock_, 1) {
    // A day is a button, marked selected while it holds the selection.
    using Cell = TavrinCalendar::DayCell;
    installAccessibleInterface<Cell,
                               SelectableButtonAccessible<Cell, &Cell::spokenLabel, &Cell::isSelectedDay>>();
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Both header buttons must exist before rebuildCells() runs: it starts the tab order at next_,
    // and relayout() places the two of them.
    previous_ = new TavrinIconButton(
        QStringLiteral("chevron.left"), QString::fromStdString(loc("calendar.previousMonth")), false, false,
        Layout::kMonthButtonSize, std::nullopt, [this] { shiftMonth(-1); }, this);
    next_ = new TavrinIconButton(
        QStringLiteral("chevron.right"), QString::fromStdString(loc("calendar.nextMonth")), false, false,
        Layout::kMonthButtonSize, std::nullopt, [this] { shiftMonth(1); }, this);
    for (const auto& letter : Model::weekdaySymbols(calendar_)) {
        weekdays_.push_back(QString::fromStdString(letter));
    }
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        // Only the text scale alters the line heights that the layout is built from; for other
        // changes a repaint is enough.
        if ((changes & ViewEnvironment::textScaleChanged) != 0) {
            relayout();
        }
        update();
    });
    rebuildCells();
}

TavrinCalendar::~TavrinCalendar() = default;

void TavrinCalendar::shiftMonth(int delta) {
    const auto shifted = Model::shiftedMonth(month_, delta, calendar_);
    // With no result nothing has been touched yet, so the title, the cells and month_ still agree.
    if (!shifted) {
        return;
    }
    month_ = *shifted;
    rebuildCells();
    // The new month's days fade in; the header changes at once.
    fade_.animate(0, 1, ViewTiming::reducesMotion() ? TavrinMotion::reduced() : TavrinMotion::hover());
}

void TavrinCalendar::selectionChanged() {
    // The day cells are children lying within this area, so they are repainted too and look up
    // their state again.
    update();
}

void TavrinCalendar::choose(Date day) {
    // The cell's date is already 00:00 of its day: the time of day the
    // selection had is dropped.
    if (selection_.set) {
        selection_.set(day);
    }
    update();
    // The day that was selected before is not recorded, so the event goes to all the day cells,
    // which covers both the one that lost the mark and the one that gained it. The flag says that
    // the selected state changed, not what it is now.
    if (QAccessible::isActive()) {
        for (auto* cell : dayCells_) {
            if (cell == nullptr) {
                continue;
            }
            QAccessible::State changed;
            changed.selected = true;
            QAccessibleStateChangeEvent event(cell, changed);
            QAccessible::updateAccessibility(&event);
        }
    }
}

Model::DayState TavrinCalendar::stateOf(Date day) const {
    // A missing getter gives NaN, which compares equal to no date, not even to itself.
    const Date selection = selection_.get ? selection_.get() : std::nan("");
    return Model::dayState(day, selection, ViewTiming::clock().now(), calendar_);
}

void TavrinCalendar::rebuildCells() {
    title_ = QString::fromStdString(Model::monthTitle(month_, calendar_));
    // The group of days is announced by the month it shows.
    setAccessibleName(title_);
    // dayCells_ gets one entry for each of cells_, with null for an empty one. If two blanks come
    // before the first day, that day's button sits at index 2 in both lists, and relayout() can
    // pair buttons with rectangles by index.
    cells_ = Model::days(month_, calendar_);
    for (auto* cell : dayCells_) {
        delete cell;
    }
    dayCells_.clear();
    for (const auto& entry : cells_) {
        if (entry) {
            auto* cell = new DayCell(this, *entry);
            // A child created after its parent is already on screen stays hidden until it is shown
            // explicitly.
            cell->show();
            dayCells_.push_back(cell);
        } else {
            dayCells_.push_back(nullptr);
        }
    }
    // Tab goes through the header's buttons, then the days in reading order.
    QWidget* before = next_;
    for (auto* cell : dayCells_) {
        if (cell != nullptr) {
            // Each call places one cell right after the previous one, so `before` has to move
            // along; blanks are skipped without breaking the chain.
            setTabOrder(before, cell);
            before = cell;
        }
    }
    // Comes last, since it needs the new cells_ for the height and the new buttons to place.
    relayout();
}

// Computed anew on each call from the number of cells and the current fonts, so painting, sizing
// and placement agree after a month step or a change of text scale.
Layout::Geometry TavrinCalendar::layoutGeometry() const {
    return Layout::layout(cells_.size(), lineHeight(tavrinFont(this, Layout::kTitleStyle)),
                          lineHeight(tavrinFont(this, Layout::kWeekdayStyle)));
}

void TavrinCalendar::relayout() {
    const auto g = layoutGeometry();
    // The height is rounded up so that the last row is not cut: 201.2 becomes 202. sizeHint()
    // rounds the same way and must keep matching this.
    setFixedSize(static_cast<int>(Layout::kWidth), static_cast<int>(std::ceil(g.height)));
    previous_->setGeometry(toQRect(g.previousButton).toRect());
    next_->setGeometry(toQRect(g.nextButton).toRect());
    for (std::size_t i = 0; i < dayCells_.size() && i < g.cells.size(); ++i) {
        if (dayCells_[i] != nullptr) {
            dayCells_[i]->setGeometry(toQRect(g.cells[i]).toRect());
        }
    }
    updateGeometry();
    update();
}

QString TavrinCalendar::title() const {
    return title_;
}

QStringList TavrinCalendar::weekdayLetters() const {
    return weekdays_;
}

QRectF TavrinCalendar::cellRect(std::size_t index) const {
    const auto g = layoutGeometry();
    // An index past the grid gives an empty rectangle.
    return index < g.cells.size() ? toQRect(g.cells[index]) : QRectF();
}

// Compares the day's formatted number with the digits asked for; 31 in a month of 30 days matches
// no cell and gives null.
QAbstractButton* TavrinCalendar::dayButton(int dayOfMonth) const {
    for (auto* cell : dayCells_) {
        if (cell != nullptr && Model::dayNumber(cell->day(), calendar_) == std::to_string(dayOfMonth)) {
            return cell;
        }
    }
    return nullptr;
}

QSize TavrinCalendar::sizeHint() const {
    return {static_cast<int>(Layout::kWidth), static_cast<int>(std::ceil(layoutGeometry().height))};
}

// Draws only the title and the weekday letters; the header buttons and the day cells are widgets
// that paint themselves.
void TavrinCalendar::paintEvent(QPaintEvent*) {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    const auto g = layoutGeometry();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // The title and the letters are drawn, never parsed: plain text.
    const QFont titleFont = tavrinFont(this, Layout::kTitleStyle);
    const QRectF titleRect = toQRect(g.title);
    painter.setFont(titleFont);
    painter.setPen(toQColor(Layout::titleColor(theme)));
    painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(titleFont).elidedText(title_, Qt::ElideRight, titleRect.width()));

    painter.setFont(tavrinFont(this, Layout::kWeekdayStyle));
    painter.setPen(toQColor(Layout::weekdayColor(theme)));
    // Bounded by both lists, so a letter without a rectangle is not drawn.
    for (qsizetype i = 0; i < weekdays_.size() && i < static_cast<qsizetype>(g.weekdays.size()); ++i) {
        painter.drawText(toQRect(g.weekdays[static_cast<std::size_t>(i)]), Qt::AlignCenter, weekdays_[i]);
    }
}

#include "TavrinCalendar.moc"
