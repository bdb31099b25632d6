/*
 * Shows a list of values as adjoining coloured pieces of one bar, with an optional legend row for
 * each segment below it. rebuild() turns the segments into row widgets and one opacity animator
 * per segment, and relayout() then sets the height and places the rows. Rows refer to their
 * segment by index, so segments_, rows_ and opacities_ have to be replaced together. When the
 * pointer enters or leaves a row, the row reports its segment's id to the bar, which animates the
 * opacities towards the new highlight; paintEvent() reads their values as they stand.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSegmentBar.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace Model = TavrinSegmentBarModel;

namespace {

constexpr int kPreferredWidth = 200;

QRectF toQRect(const platform::Rect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

// Rounded up so that the text fits the width reserved for it: 41.2 becomes 42.
double textWidth(const QFont& font, const QString& text) {
    return std::ceil(QFontMetricsF(font).horizontalAdvance(text));
}

// Asked anew for each highlight change, so a switched reduce-motion setting applies from the next
// one on.
TavrinAnimationCurve hoverCurve() {
    return ViewTiming::reducesMotion() ? TavrinMotion::reduced() : TavrinMotion::hover();
}

} // namespace

// One row of the legend: it paints its dot and texts (as plain text, never
// parsed) and reports the pointer entering and leaving the whole row, the
// room between label and amount included.
class TavrinSegmentBar::LegendRow final : public QWidget {
    Q_OBJECT

public:
    // The row keeps an index, not a copy of its segment, so it is valid only while the bar's list
    // is unchanged. The accessible name is composed once here, which is enough because a new list
    // brings new rows.
    LegendRow(TavrinSegmentBar* bar, std::size_t index) : QWidget(bar), bar_(bar), index_(index) {
        setAttribute(Qt::WA_TranslucentBackground);
        const Segment& segment = bar_->segments_[index_];
        setAccessibleName(QString::fromStdString(segment.label) + QStringLiteral(", ") +
                          QString::fromStdString(segment.detail));
    }

    std::size_t index() const { return index_; }
    const Segment& segment() const { return bar_->segments_[index_]; }

    // Measures both texts in the current fonts at each call, so a new width or text scale needs no
    // stored geometry to be refreshed.
    Model::RowGeometry rowGeometry() const {
        return Model::rowGeometry(
            {static_cast<double>(width()), static_cast<double>(height())},
            textWidth(tavrinFont(this, Model::kLabelStyle), QString::fromStdString(segment().label)),
            textWidth(tavrinFont(this, Model::kDetailStyle), QString::fromStdString(segment().detail)));
    }

protected:
    bool event(QEvent* event) override {
        switch (event->type()) {
        case QEvent::Enter:
            // The id is passed rather than the index, because a highlight can outlive this row
            // when the segments are replaced.
            bar_->rowEntered(segment().id);
            break;
        case QEvent::Leave:
            bar_->rowLeft(segment().id);
            break;
        default:
            break;
        }
        // The events are only observed here; QWidget still handles each of them.
        return QWidget::event(event);
    }

    void paintEvent(QPaintEvent*) override {
        const TavrinTheme theme = ViewEnvironment::theme(this);
        const auto g = rowGeometry();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(Model::color(theme, index_)));
        painter.drawEllipse(toQRect(g.dot));

        const QFont labelFont = tavrinFont(this, Model::kLabelStyle);
        const QRectF label = toQRect(g.label);
        painter.setFont(labelFont);
        painter.setPen(toQColor(Model::labelColor(theme)));
        // Both the rectangle and the eliding width get the same one point of slack, so a label
        // that just fits is not shortened by a rounding difference.
        painter.drawText(label.adjusted(0, 0, 1, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetricsF(labelFont).elidedText(QString::fromStdString(segment().label),
                                                             Qt::ElideRight, label.width() + 1));
        painter.setFont(tavrinFont(this, Model::kDetailStyle));
        painter.setPen(toQColor(Model::detailColor(theme)));
        // Right-aligned text gets its extra point on the left, which leaves its right edge in
        // place. The amount is not elided; only the label gives way when room is short.
        painter.drawText(toQRect(g.detail).adjusted(-1, 0, 0, 0), Qt::AlignRight | Qt::AlignVCenter,
                         QString::fromStdString(segment().detail));
    }

private:
    TavrinSegmentBar* bar_;
    std::size_t index_;
};

namespace {

// A row reads as one static text: its name and its amount.
class LegendRowAccessible final : public QAccessibleWidget {
public:
    explicit LegendRowAccessible(TavrinSegmentBar::LegendRow* row)
        : QAccessibleWidget(row, QAccessible::StaticText) {}
};

// The bar itself says nothing; without a legend the whole view is passed over.
class SegmentBarAccessible final : public QAccessibleWidget {
public:
    explicit SegmentBarAccessible(TavrinSegmentBar* bar) : QAccessibleWidget(bar, QAccessible::Grouping) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // Read at each query, so switching the legend on or off changes the answer without a new
        // interface object.
        if (static_cast<TavrinSegmentBar*>(widget())->legendRowCount() == 0) {
            s.invisible = true;
        }
        s.focusable = false;
        return s;
    }
    QString text(QAccessible::Text) const override { return {}; }
};

} // namespace

// rebuild() comes last: it creates the rows and the animators, which need the segments and the
// frame clock to be in place.
TavrinSegmentBar::TavrinSegmentBar(std::vector<Segment> segments, bool showsLegend, QWidget* parent)
    : QWidget(parent), segments_(std::move(segments)), showsLegend_(showsLegend), frameClock_(this) {
    installAccessibleInterface<TavrinSegmentBar, SegmentBarAccessible>();
    installAccessibleInterface<TavrinSegmentBar::LegendRow, LegendRowAccessible>();
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        // Only the text scale changes the row height; other changes need just new colours. Rows
        // are widgets that paint themselves, so each is asked to repaint as well.
        if ((changes & ViewEnvironment::textScaleChanged) != 0) {
            relayout();
        }
        update();
        for (auto* row : rows_) {
            row->update();
        }
    });
    rebuild();
}

TavrinSegmentBar::~TavrinSegmentBar() = default;

// A highlight survives if its id is also in the new list: with "b" highlighted, replacing a, b by
// b, c keeps "b" highlighted.
void TavrinSegmentBar::setSegments(std::vector<Segment> segments) {
    segments_ = std::move(segments);
    rebuild();
}

void TavrinSegmentBar::setShowsLegend(bool showsLegend) {
    showsLegend_ = showsLegend;
    rebuild();
}

// Runs in a fixed order: the highlight is settled first because the new animators start from it,
// and relayout() comes last because it counts the new rows.
void TavrinSegmentBar::rebuild() {
    // Deleting a row under the pointer sends it no leave: drop a highlight
    // whose row is about to go away, or the other parts would stay dimmed.
    if (highlighted_ &&
        (!showsLegend_ || std::none_of(segments_.begin(), segments_.end(), [this](const Segment& segment) {
            return segment.id == *highlighted_;
        }))) {
        highlighted_.reset();
    }
    // Deleted at once, not later: the old rows hold indexes into a list that may already have been
    // replaced by a shorter one.
    for (auto* row : rows_) {
        delete row;
    }
    rows_.clear();
    if (showsLegend_) {
        for (std::size_t i = 0; i < segments_.size(); ++i) {
            auto* row = new LegendRow(this, i);
            // A child added to a parent that is already visible stays hidden until it is shown
            // explicitly.
            row->show();
            rows_.push_back(row);
        }
    }
    opacities_.clear();
    for (const auto& segment : segments_) {
        // Each animator starts at the opacity that fits the current highlight, so a rebuild shows
        // the right dimming at once instead of fading into it.
        opacities_.push_back(
            std::make_unique<ControlAnimator>(frameClock_, Model::opacity(highlighted_, segment.id)));
    }
    relayout();
}

double TavrinSegmentBar::rowHeight() const {
    return Model::rowHeight(std::ceil(QFontMetricsF(tavrinFont(this, Model::kLabelStyle)).height()),
                            std::ceil(QFontMetricsF(tavrinFont(this, Model::kDetailStyle)).height()));
}

void TavrinSegmentBar::relayout() {
    const double row = rowHeight();
    setFixedHeight(static_cast<int>(std::ceil(Model::height(rows_.size(), showsLegend_, row))));
    double y = Model::kBarHeight + Model::kLegendSpacing;
    for (auto* legendRow : rows_) {
        // Only the placed position is rounded, while y keeps its fraction, so errors do not add
        // up. With a first top of 20 and a step of 20.4, the tops 20, 40.4 and 60.8 become 20, 40
        // and 61.
        legendRow->setGeometry(0, static_cast<int>(std::round(y)), width(), static_cast<int>(std::ceil(row)));
        y += row + Model::kRowSpacing;
    }
    updateGeometry();
    update();
}

void TavrinSegmentBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The rows need the new width. The height does not depend on the width, so the fixed height
    // set again here is the same and causes no further resize.
    relayout();
}

void TavrinSegmentBar::rowEntered(const std::string& id) {
    highlighted_ = id;
    showHighlight();
}

void TavrinSegmentBar::rowLeft(const std::string& id) {
    // Both the current highlight and the row being left are passed on, since by the time of a
    // leave another row may already be highlighted.
    highlighted_ = Model::highlightAfterLeave(highlighted_, id);
    showHighlight();
}

// Every animator gets a new target, as one highlight affects the other segments too. Segments that
// share an id are treated alike.
void TavrinSegmentBar::showHighlight() {
    for (std::size_t i = 0; i < segments_.size() && i < opacities_.size(); ++i) {
        opacities_[i]->animateTo(Model::opacity(highlighted_, segments_[i].id), hoverCurve());
    }
    update();
}

double TavrinSegmentBar::segmentOpacity(std::size_t index) const {
    return index < opacities_.size() ? opacities_[index]->value() : 1.0;
}

bool TavrinSegmentBar::isAnimating() const {
    for (const auto& animator : opacities_) {
        if (animator->isAnimating()) {
            return true;
        }
    }
    return false;
}

// Each piece carries the index of its segment. paintEvent() uses it for colour and opacity, and
// the legend dot takes its colour by the same index, which keeps the two matched.
std::vector<Model::Piece> TavrinSegmentBar::pieces() const {
    std::vector<double> values;
    values.reserve(segments_.size());
    for (const auto& segment : segments_) {
        values.push_back(segment.value);
    }
    return Model::pieces(Model::fractions(values), width());
}

// Null without a legend or for an index past the end. The row belongs to the bar and is deleted by
// the next rebuild, so callers must not keep the pointer.
QWidget* TavrinSegmentBar::legendRow(std::size_t index) const {
    return index < rows_.size() ? rows_[index] : nullptr;
}

QSize TavrinSegmentBar::sizeHint() const {
    return {kPreferredWidth,
            static_cast<int>(std::ceil(Model::height(rows_.size(), showsLegend_, rowHeight())))};
}

QSize TavrinSegmentBar::minimumSizeHint() const {
    return {0, sizeHint().height()};
}

void TavrinSegmentBar::paintEvent(QPaintEvent*) {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Only the two ends of the bar are rounded; the joins stay square.
    painter.setClipPath(
        ControlPainting::roundedShape(QRectF(0, 0, width(), Model::kBarHeight), Model::kBarRadius));
    painter.setPen(Qt::NoPen);
    for (const auto& piece : pieces()) {
        QColor fill = toQColor(Model::color(theme, piece.index));
        // The animated opacity scales the colour's own transparency: an alpha of 0.8 at opacity
        // 0.5 is drawn at 0.4.
        fill.setAlphaF(static_cast<float>(fill.alphaF() * segmentOpacity(piece.index)));
        painter.fillRect(QRectF(piece.x, 0, piece.width, Model::kBarHeight), fill);
    }
}

#include "TavrinSegmentBar.moc"
