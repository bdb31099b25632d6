/*
 * Draws a list of day records as a heatmap inside a page card, with a colour legend below it. The
 * constructor, a change of records or calendar and a theme change all end in apply(), which copies
 * the records, weekday labels, leading blanks and finished colours into the grid and then has it
 * resize and repaint. The grid and legend paint from what was last handed to them and do not look
 * at the theme themselves. The accessors read that same state, so they report what is drawn.
 */
#include "Features/Focus/Views/FocusActivityCard.h"

#include "Core/Localization/Loc.h"
#include "Features/Focus/ViewModels/FocusActivityModel.h"
#include "Features/Focus/ViewModels/FocusPageModel.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPageCard.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/PlainText.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr TavrinTextStyle kWeekdayStyle{10.5, TavrinFontWeight::medium, TavrinFontDesign::standard, true};
constexpr double kSquareRadius = 6;
constexpr double kSwatch = 11;
constexpr double kSwatchRadius = 3;

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// The opacity multiplies the accent's own alpha instead of replacing it: an accent at 0.8 with
// opacity 0.5 comes out at 0.4.
QColor accentAt(const TavrinTheme& theme, double opacity) {
    QColor color = toQColor(theme.accent());
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

// The stored counts are wider than the int that fillOpacity takes, so they are clamped before the
// cast and cannot wrap: 5,000,000 sessions count as 1,000,000. The lower bound of -1 keeps a
// negative count negative instead of turning it into zero. Without an opacity the square gets the
// plain control colour.
QColor fillOf(const TavrinTheme& theme, const FocusDayRecord& record) {
    const auto opacity = FocusActivityModel::fillOpacity(
        static_cast<int>(std::clamp<std::int64_t>(record.completedSessions, -1, 1'000'000)),
        static_cast<int>(std::clamp<std::int64_t>(record.dailyGoal, -1, 1'000'000)));
    return opacity ? accentAt(theme, *opacity) : toQColor(theme.control());
}

} // namespace

// The weekday labels and the day squares, drawn in one pass: a few dozen
// squares need no widgets of their own.
class FocusActivityCard::Grid final : public QWidget {
    Q_OBJECT

public:
    Grid(double cell, double spacing, QWidget* parent) : QWidget(parent), cell_(cell), spacing_(spacing) {
        setAttribute(Qt::WA_TranslucentBackground);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setMouseTracking(true);
    }

    // The fields from here to todayLine are written by the card's apply(), which must call
    // relayout() afterwards. `fills` needs one colour per record, because painting indexes both
    // lists with the same position.
    std::vector<FocusDayRecord> records;
    QStringList labels;
    // Empty slots before the first record, which move it under its own weekday column.
    int blanks = 0;
    std::vector<QColor> fills;
    QColor labelColor;
    QColor todayLine;

    // Rounded up to a whole pixel. Both the ideal size and the position of the squares build on
    // it, so they cannot drift apart.
    double labelHeight() const { return std::ceil(QFontMetricsF(TavrinFont::font(kWeekdayStyle)).height()); }

    // Blanks take up slots like records do, and a part-filled week counts as a full row: 3 blanks
    // and 28 records make 31 cells, and (31 + 6) / 7 gives 5 rows. A row's height includes the gap
    // above it, so there is a gap under the labels and none after the last row. The width has
    // seven cells but six gaps.
    QSize ideal() const {
        const auto cells = static_cast<std::size_t>(blanks) + records.size();
        const auto rows = static_cast<double>((cells + 6) / 7);
        const double height = labelHeight() + rows * (cell_ + spacing_);
        return QSize(static_cast<int>(std::lround(7 * cell_ + 6 * spacing_)),
                     static_cast<int>(std::lround(height)));
    }

    // Painting, tooltips and the card's squareRect() all take their geometry from here. With 3
    // blanks, record 0 sits in slot 3 (column 3, row 0) and record 4 in slot 7, which wraps to
    // column 0 of row 1.
    QRectF square(std::size_t index) const {
        const std::size_t slot = static_cast<std::size_t>(blanks) + index;
        const auto column = static_cast<double>(slot % 7);
        const auto row = static_cast<double>(slot / 7);
        return {column * (cell_ + spacing_), labelHeight() + spacing_ + row * (cell_ + spacing_), cell_,
                cell_};
    }

    // The explicit update() is needed because new colours or labels often leave the size as it
    // was, and an unchanged size brings no repaint.
    void relayout() {
        setFixedSize(ideal());
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(TavrinFont::font(kWeekdayStyle));
        painter.setPen(labelColor);
        for (int i = 0; i < labels.size(); ++i) {
            painter.drawText(QRectF(i * (cell_ + spacing_), 0, cell_, labelHeight()), Qt::AlignCenter,
                             labels[i]);
        }
        for (std::size_t i = 0; i < records.size(); ++i) {
            const QRectF rect = square(i);
            QPainterPath path;
            path.addRoundedRect(rect, kSquareRadius, kSquareRadius);
            painter.fillPath(path, fills[i]);
            // The last record is taken as today. Its outline is inset by 0.75, half the pen's 1.5
            // width, so the stroke stays inside the square; the corner radius shrinks by the same
            // amount to keep the curves parallel.
            if (i + 1 == records.size()) {
                const QRectF inside = rect.adjusted(0.75, 0.75, -0.75, -0.75);
                QPainterPath outline;
                outline.addRoundedRect(inside, kSquareRadius - 0.75, kSquareRadius - 0.75);
                painter.strokePath(outline, QPen(todayLine, 1.5));
            }
        }
    }

    // The squares are not widgets, so the one under the pointer is found by testing their
    // rectangles in turn. Gaps, blanks and the label row match none of them and hide a tooltip
    // that is still showing.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ToolTip) {
            const auto* help = static_cast<QHelpEvent*>(event);
            for (std::size_t i = 0; i < records.size(); ++i) {
                if (square(i).contains(help->pos())) {
                    // Passing the square's rectangle makes Qt hide the tip once the pointer leaves
                    // that square, though it stays within the same widget.
                    QToolTip::showText(help->globalPos(), plainToolTip(helpText(i)), this,
                                       square(i).toAlignedRect());
                    return true;
                }
            }
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        return QWidget::event(event);
    }

public:
    // The index is not checked: it must be below the number of records.
    QString helpText(std::size_t index) const {
        const auto& r = records[index];
        return qs(loc("settings.pomodoro.heatmap.cellHelp", LocCount{r.completedSessions}, r.day,
                      r.completedSessions, r.focusMinutes));
    }

private:
    double cell_;
    double spacing_;
};

// Less, five swatches from empty to the goal, more.
class FocusActivityCard::Legend final : public QWidget {
    Q_OBJECT

public:
    explicit Legend(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TranslucentBackground);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(5);
        less_ = new PlainTextBlock(qs(loc("focus.activity.less")), TavrinTextStyle::callout, {}, this);
        row->addWidget(less_, 0, Qt::AlignVCenter);
        swatches_ = new QWidget(this);
        // Room for five swatches of 11 with four gaps of 5, which is 75 wide. The count is fixed
        // here, while the colours come from kLegendLevels, so the two must be changed together.
        swatches_->setFixedSize(static_cast<int>(5 * kSwatch + 4 * 5), static_cast<int>(kSwatch));
        // The swatch strip is a plain QWidget; its painting is done in eventFilter() below, which
        // spares it a class of its own.
        swatches_->installEventFilter(this);
        row->addWidget(swatches_, 0, Qt::AlignVCenter);
        more_ = new PlainTextBlock(qs(loc("focus.activity.more")), TavrinTextStyle::callout, {}, this);
        row->addWidget(more_, 0, Qt::AlignVCenter);
        row->addStretch(1);
    }

    // Level 0 takes the control colour, the same one fillOf() gives a day without an opacity, so
    // the legend's empty swatch matches the empty squares.
    void setTheme(const TavrinTheme& theme) {
        less_->setColor(theme.textTertiary());
        more_->setColor(theme.textTertiary());
        colors.clear();
        for (const double level : FocusActivityModel::kLegendLevels) {
            colors.push_back(level == 0 ? toQColor(theme.control()) : accentAt(theme, level));
        }
        swatches_->update();
    }

    std::vector<QColor> colors;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == swatches_ && event->type() == QEvent::Paint) {
            QPainter painter(swatches_);
            painter.setRenderHint(QPainter::Antialiasing);
            for (std::size_t i = 0; i < colors.size(); ++i) {
                QPainterPath path;
                path.addRoundedRect(QRectF(static_cast<double>(i) * (kSwatch + 5), 0, kSwatch, kSwatch),
                                    kSwatchRadius, kSwatchRadius);
                painter.fillPath(path, colors[i]);
            }
            // Reporting the paint event as handled keeps it from going on to the strip's own
            // paintEvent.
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    PlainTextBlock* less_;
    PlainTextBlock* more_;
    QWidget* swatches_;
};

FocusActivityCard::FocusActivityCard(std::vector<FocusDayRecord> records, double cell, double spacing,
                                     QWidget* parent)
    : QWidget(parent), records_(std::move(records)) {
    setAttribute(Qt::WA_TranslucentBackground);
    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(12);
    stack->addWidget(new TavrinEyebrow(qs(loc("settings.pomodoro.heatmap.title")), std::nullopt, content));
    grid_ = new Grid(cell, spacing, content);
    stack->addWidget(grid_, 0, Qt::AlignLeft);
    legend_ = new Legend(content);
    stack->addWidget(legend_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TavrinPageCard(18, content, this));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    // The callback runs apply(), which uses grid_ and legend_ unchecked, so the subscription comes
    // after both exist.
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            apply();
        }
    });
    // The grid and legend start out empty; this first call gives them their content and the grid
    // its size.
    apply();
}

FocusActivityCard::~FocusActivityCard() = default;

// Setting equal records again costs one comparison and no redraw.
void FocusActivityCard::setRecords(std::vector<FocusDayRecord> records) {
    if (records == records_) {
        return;
    }
    records_ = std::move(records);
    apply();
}

// Applies without comparing, so passing no calendar again still makes the card read the app's
// calendar afresh.
void FocusActivityCard::setCalendar(std::optional<TavrinCalendarModel::Calendar> calendar) {
    calendar_ = std::move(calendar);
    apply();
}

QWidget* FocusActivityCard::grid() const {
    return grid_;
}

QSize FocusActivityCard::gridSize() const {
    return grid_->ideal();
}

QStringList FocusActivityCard::weekdayLabels() const {
    return grid_->labels;
}

int FocusActivityCard::leadingBlanks() const {
    return grid_->blanks;
}

// Rounded to whole pixels, so with fractional cells it can differ slightly from the painted
// square.
QRect FocusActivityCard::squareRect(std::size_t index) const {
    return grid_->square(index).toRect();
}

// An index past the last record throws std::out_of_range here, whereas squareRect() works out a
// place for whatever index it gets.
QColor FocusActivityCard::squareColor(std::size_t index) const {
    return grid_->fills.at(index);
}

// Follows the same rule as the grid's outline: the last record, with no look at the clock. No
// records means no today.
std::optional<std::size_t> FocusActivityCard::todayIndex() const {
    if (records_.empty()) {
        return std::nullopt;
    }
    return records_.size() - 1;
}

QString FocusActivityCard::squareHelp(std::size_t index) const {
    return grid_->helpText(index);
}

std::vector<QColor> FocusActivityCard::legendColors() const {
    return legend_->colors;
}

// Rebuilds the whole display from records_, the calendar and the current theme. The records,
// labels, blanks and colours have to be in place before relayout(), since the ideal size is worked
// out from the records and blanks.
void FocusActivityCard::apply() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    const auto calendar = calendar_.value_or(TavrinCalendarModel::appCalendar());
    grid_->records = records_;
    grid_->labels.clear();
    for (const auto& label : FocusActivityModel::weekdaySymbols(calendar)) {
        grid_->labels << qs(label);
    }
    // The first record's day decides how many slots stay empty before it; with no records there is
    // no day to pass.
    grid_->blanks = FocusActivityModel::leadingBlanks(
        records_.empty() ? std::nullopt : std::optional<std::string>(records_.front().day), calendar);
    grid_->fills.clear();
    for (const auto& record : records_) {
        grid_->fills.push_back(fillOf(theme, record));
    }
    grid_->labelColor = toQColor(theme.textTertiary());
    grid_->todayLine = toQColor(theme.strongLine());
    grid_->relayout();
    // The squares are painted, not widgets, so a screen reader gets the number of active days as a
    // description of the whole grid.
    const int active = FocusPageModel::activeDays(records_);
    grid_->setAccessibleName(qs(loc("settings.pomodoro.heatmap.title")));
    grid_->setAccessibleDescription(qs(loc("focus.activity.a11y", LocCount{active}, active)));
    legend_->setTheme(theme);
}

#include "FocusActivityCard.moc"
