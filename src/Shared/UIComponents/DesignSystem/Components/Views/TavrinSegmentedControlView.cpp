/*
 * Paints a row of exclusive choices by hand and lays undrawn child buttons over the segments to
 * take clicks, tooltips and accessibility. Clicks, assistive presses and the choosing keys lead to
 * choose(), which first moves the thumb through showSelection() and then tells the subclass
 * through segmentChosen(). Painting, hit areas and size hints measure the segments afresh on each
 * call, so a change of font, scale or selection must go through relayout() to bring the buttons
 * back in line. The chosen index, the previous one, the slide's start and its progress describe
 * one slide and are set together in showSelection().
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSegmentedControlView.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"

#include "Shared/UIComponents/DesignSystem/Components/ToggleLayout.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/PlainText.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <mutex>

namespace Layout = SegmentedControlLayout;

// A segment's hit area, tooltip and accessible element. The control paints
// the whole row itself (the thumb slides across segments), so the button
// draws nothing.
class TavrinSegmentedControlView::SegmentButton final : public QAbstractButton {
    Q_OBJECT

public:
    SegmentButton(TavrinSegmentedControlView* control, std::size_t index)
        : QAbstractButton(control), control_(control), index_(index) {
        // Focus stays on the control, whose keyPressEvent() handles the arrows; a button that took
        // focus would add a second Tab stop.
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TranslucentBackground);
    }

    std::size_t index() const { return index_; }
    // Asks the control each time instead of keeping a flag, so a button can't disagree with the
    // drawn selection.
    bool isSelectedSegment() const { return control_->selectedIndex() == index_; }

protected:
    void paintEvent(QPaintEvent*) override {}

private:
    TavrinSegmentedControlView* control_;
    std::size_t index_;
};

namespace {

// One of a group of exclusive choices, named by the segment's title (symbol
// and count are not read out), selected while chosen.
class SegmentAccessible final : public QAccessibleWidget {
public:
    // Taking only a SegmentButton here is what makes the static_cast in segment() valid.
    explicit SegmentAccessible(TavrinSegmentedControlView::SegmentButton* button)
        : QAccessibleWidget(button, QAccessible::RadioButton) {}

    // Built on each query from the control's current selection, so showSelection() has to change
    // that selection before it announces a state change.
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = segment()->isSelectedSegment();
        state.selected = segment()->isSelectedSegment();
        return state;
    }

    QStringList actionNames() const override { return {QAccessibleActionInterface::pressAction()}; }

    // A press goes through click(), so it takes the same path as the mouse: clicked, then
    // choose(), then the report to the subclass. Other action names do nothing.
    void doAction(const QString& name) override {
        if (name == QAccessibleActionInterface::pressAction() && segment()->isEnabled()) {
            segment()->click();
        }
    }

private:
    TavrinSegmentedControlView::SegmentButton* segment() const {
        return static_cast<TavrinSegmentedControlView::SegmentButton*>(widget());
    }
};

QRectF toQRect(const platform::Rect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

platform::Rect fromQRect(const QRectF& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

// Rounded up so a label never gets less than its measured advance: 41.2 becomes 42.
double textWidth(const QFont& font, const std::string& text) {
    return std::ceil(QFontMetricsF(font).horizontalAdvance(QString::fromStdString(text)));
}

} // namespace

// The animator takes a reference to the frame clock, so frameClock_ must stay declared before
// thumb_. Nothing is chosen yet when this returns; the subclass shows its first selection from its
// own constructor, once its values exist.
TavrinSegmentedControlView::TavrinSegmentedControlView(std::vector<Content> contents, bool usesMetricFont,
                                                       bool fillsWidth, bool showsTitles, QWidget* parent)
    : QWidget(parent), contents_(std::move(contents)), usesMetricFont_(usesMetricFont),
      fillsWidth_(fillsWidth), showsTitles_(showsTitles), frameClock_(this), thumb_(frameClock_) {
    installAccessibleInterface<TavrinSegmentedControlView::SegmentButton, SegmentAccessible>();
    setAttribute(Qt::WA_TranslucentBackground);
    // One Tab stop for the row; the arrows move within it.
    setFocusPolicy(contents_.empty() ? Qt::NoFocus : Qt::TabFocus);
    // With a fixed width the parent's layout keeps to sizeHint(); with an expanding one the
    // segments share whatever width is offered.
    setSizePolicy(fillsWidth_ ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    buttons_.reserve(contents_.size());
    for (std::size_t i = 0; i < contents_.size(); ++i) {
        auto* button = new SegmentButton(this, i);
        const Content& content = contents_[i];
        button->setAccessibleName(QString::fromStdString(content.title));
        button->setToolTip(
            plainToolTip(QString::fromStdString(Layout::tooltip(content.help, content.title, showsTitles_))));
        // The index is captured by value. It stays right for the button's lifetime because
        // contents_ is never changed after construction.
        connect(button, &QAbstractButton::clicked, this, [this, i] { choose(i); });
        buttons_.push_back(button);
    }
    // Any environment change does both steps: sizes may follow the new text scale or window
    // context, and a change of colours alone moves nothing but still needs a repaint.
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) {
        relayout();
        update();
    });
    relayout();
}

TavrinSegmentedControlView::~TavrinSegmentedControlView() = default;

QAbstractButton* TavrinSegmentedControlView::segmentButton(std::size_t index) const {
    return index < buttons_.size() ? buttons_[index] : nullptr;
}

// The thumb is moved before the subclass is told. A callback that sets the same value back then
// finds that index already shown, and the slide isn't cut short. An index out of range or a
// disabled control changes and reports nothing.
void TavrinSegmentedControlView::choose(std::size_t index) {
    if (index >= contents_.size() || !isEnabled()) {
        return;
    }
    showSelection(index, true);
    segmentChosen(index);
}

// An index past the end counts as no selection, so with three segments index 3 clears the thumb.
// This keeps selected_ below contents_.size(), which thumbRect() relies on when it indexes the
// segments.
void TavrinSegmentedControlView::showSelection(std::optional<std::size_t> index, bool animated) {
    if (index.has_value() && *index >= contents_.size()) {
        index.reset();
    }
    if (animated && index == selected_ && !thumb_.isAnimating()) {
        return; // already resting there
    }
    // Must be read before selected_ and the animator change, since thumbRect() depends on both. In
    // the middle of a slide it gives the thumb's present frame, so a new choice starts from there
    // without a jump.
    const std::optional<QRectF> from = thumbRect();
    previous_ = selected_;
    selected_ = index;
    // A thumb that appears or leaves has nowhere to slide from or to.
    if (animated && from.has_value() && index.has_value()) {
        // The start is kept as a frame, not an index, because a slide may begin between two
        // segments.
        thumbFrom_ = fromQRect(*from);
        thumb_.animate(0, 1, TavrinMotion::standard(ViewTiming::reducesMotion()));
    } else {
        // Clearing the start and the previous index together leaves no half-finished slide behind:
        // the thumb and the titles are at their end state at once.
        thumbFrom_.reset();
        previous_.reset();
        thumb_.jumpTo(1);
    }
    // The chosen title is measured in its own style, so a new selection can change the segments'
    // widths and the buttons must follow.
    relayout();
    if (QAccessible::isActive()) {
        // The flags name what changed, not the new values, which readers fetch through state().
        // Each button gets the event, which covers both the segment that lost the choice and the
        // one that gained it.
        for (auto* button : buttons_) {
            QAccessible::State changed;
            changed.checked = true;
            changed.selected = true;
            QAccessibleStateChangeEvent event(button, changed);
            QAccessible::updateAccessibility(&event);
        }
    }
    update();
}

// Adds up the parts that are shown. The caller passes `selected` because the title's style, and so
// its width, depends on it.
double TavrinSegmentedControlView::labelWidth(std::size_t index, bool selected) const {
    const Content& content = contents_[index];
    const auto parts =
        Layout::parts(content.systemImage.has_value(), content.count.has_value(), showsTitles_);
    Layout::PartWidths widths;
    if (parts.icon) {
        // The icon's width comes from the scaled text style, not from the image, and matches the
        // square that paintSegment() draws.
        widths.icon = Layout::kIconStyle.scaledSize(ViewEnvironment::textScale(this));
    }
    if (parts.title) {
        widths.title =
            textWidth(tavrinFont(this, Layout::titleStyle(usesMetricFont_, selected)), content.title);
    }
    if (parts.count) {
        widths.count = textWidth(tavrinFont(this, Layout::kCountStyle), Layout::countText(*content.count));
    }
    return Layout::labelWidth(parts, widths);
}

// Only the chosen segment is measured in the chosen style, so the total can differ from one
// selection to the next.
std::vector<double> TavrinSegmentedControlView::naturalWidths() const {
    std::vector<double> widths;
    widths.reserve(contents_.size());
    for (std::size_t i = 0; i < contents_.size(); ++i) {
        widths.push_back(Layout::naturalSegmentWidth(labelWidth(i, selected_ == i)));
    }
    return widths;
}

// Nothing is cached: the result follows the present width, fonts and selection. Loops take one
// copy, since each call measures the titles again.
Layout::Geometry TavrinSegmentedControlView::geometry() const {
    return Layout::layout(naturalWidths(), fillsWidth_, width(), ViewEnvironment::isWindow(this));
}

QRectF TavrinSegmentedControlView::trackRect() const {
    return toQRect(geometry().track);
}

QRectF TavrinSegmentedControlView::segmentRect(std::size_t index) const {
    const auto g = geometry();
    return index < g.segments.size() ? toQRect(g.segments[index]) : QRectF();
}

std::optional<QRectF> TavrinSegmentedControlView::thumbRect() const {
    if (!selected_.has_value()) {
        return std::nullopt;
    }
    // The target is worked out anew on each call, so a slide still ends on the chosen segment if
    // the control is resized on the way.
    const platform::Rect target = geometry().segments[*selected_];
    if (thumb_.isAnimating() && thumbFrom_.has_value()) {
        return toQRect(Layout::thumbFrame(*thumbFrom_, target, thumb_.value()));
    }
    return toQRect(target);
}

// How far a segment's title has faded to the chosen colour. At progress 0.3 the new segment gives
// 0.3, the one being left 0.7 and the others 0. Choosing the same segment again during its slide
// makes previous_ equal selected_, and that segment then counts as fully chosen.
double TavrinSegmentedControlView::selectedness(std::size_t index) const {
    const bool isChosen = selected_ == index;
    if (!thumb_.isAnimating() || previous_ == selected_) {
        return isChosen ? 1 : 0;
    }
    // Clamped because the value mixes two colours: a motion value of 1.05 counts as 1.
    const double progress = std::clamp(thumb_.value(), 0.0, 1.0);
    if (isChosen) {
        return progress;
    }
    return previous_ == index ? 1 - progress : 0;
}

QSize TavrinSegmentedControlView::sizeHint() const {
    // The width is rounded up so the row isn't a fraction too narrow for its labels: 200.4 asks
    // for 201.
    return {static_cast<int>(std::ceil(Layout::naturalWidth(naturalWidths()))),
            static_cast<int>(Layout::trackHeight(ViewEnvironment::isWindow(this)))};
}

QSize TavrinSegmentedControlView::minimumSizeHint() const {
    if (!fillsWidth_) {
        return sizeHint();
    }
    // Equal shares: the widest segment decides how narrow the row may get.
    const auto widths = naturalWidths();
    // With no segments there is no largest element to read, so the width falls back to 0. Natural
    // widths of 40, 60 and 50 give 60 * 3 = 180 plus the padding at both ends.
    const double widest = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
    return {
        static_cast<int>(std::ceil(widest * static_cast<double>(widths.size()) + 2 * Layout::kTrackPadding)),
        sizeHint().height()};
}

void TavrinSegmentedControlView::relayout() {
    setFixedHeight(static_cast<int>(Layout::trackHeight(ViewEnvironment::isWindow(this))));
    // Tells the parent's layout that the size hints may have changed.
    updateGeometry();
    if (!fillsWidth_) {
        // As wide as the segments, which change with the chosen (bolder) title.
        resize(sizeHint().width(), height());
    }
    // Called directly because resizeEvent() only comes when the size changes, while a new
    // selection can move the boundaries inside an unchanged width.
    syncButtons();
}

void TavrinSegmentedControlView::syncButtons() {
    const auto g = geometry();
    for (std::size_t i = 0; i < buttons_.size() && i < g.segments.size(); ++i) {
        const auto& r = g.segments[i];
        // Edges rounded the same way on both sides of a boundary, so
        // neighbouring hit areas meet without a gap.
        const int left = static_cast<int>(std::lround(r.x));
        // A segment from 10.4 to 30.7 gets edges 10 and 31, and the next one starts at 31.
        // Rounding its width of 20.3 by itself would end it at 30 and leave a gap.
        const int right = static_cast<int>(std::lround(r.maxX()));
        const int top = static_cast<int>(std::lround(r.y));
        buttons_[i]->setGeometry(left, top, right - left, static_cast<int>(std::lround(r.height)));
    }
}

void TavrinSegmentedControlView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A row that fills its width divides it anew at each size, so the hit areas have to move too.
    syncButtons();
}

void TavrinSegmentedControlView::keyPressEvent(QKeyEvent* event) {
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        step = -1;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        step = 1;
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Holding the key down must not report the choice over and over, so repeats are swallowed.
        // With nothing chosen yet, the first segment is taken.
        if (!event->isAutoRepeat() && !contents_.empty()) {
            choose(selected_.value_or(0));
        }
        event->accept();
        return;
    default:
        // Keys the row doesn't use go to the base class, so they can still reach the parent.
        QWidget::keyPressEvent(event);
        return;
    }
    // Left and Right follow what is seen on screen, so they swap in a right-to-left layout; Up and
    // Down keep their meaning.
    if (layoutDirection() == Qt::RightToLeft &&
        (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        step = -step;
    }
    const auto next = Layout::steppedIndex(selected_, contents_.size(), step);
    // Without a different segment to go to, nothing is reported, unlike Space and Enter, which
    // report the present choice again. The key is still accepted below, so it doesn't travel on to
    // a parent.
    if (next.has_value() && next != selected_) {
        choose(*next);
    }
    event->accept();
}

void TavrinSegmentedControlView::focusInEvent(QFocusEvent* event) {
    // Remembers how focus arrived, which hasFocus() can't tell at paint time; the ring is drawn
    // only for the keyboard.
    keyboardFocus_ = isKeyboardFocusReason(event->reason());
    QWidget::focusInEvent(event);
    update();
}

void TavrinSegmentedControlView::focusOutEvent(QFocusEvent* event) {
    keyboardFocus_ = false;
    QWidget::focusOutEvent(event);
    update();
}

// Lays out icon, title and count from left to right as one centred group. `selectedness` affects
// only the title's colour; the title's font and the icon's colour switch as soon as the selection
// does.
void TavrinSegmentedControlView::paintSegment(QPainter& painter, std::size_t index, const QRectF& rect,
                                              const TavrinTheme& theme, double selectedness) const {
    const Content& content = contents_[index];
    const bool isChosen = selected_ == index;
    const auto parts =
        Layout::parts(content.systemImage.has_value(), content.count.has_value(), showsTitles_);
    const double scale = ViewEnvironment::textScale(this);
    const double iconSize = Layout::kIconStyle.scaledSize(scale);
    const QFont titleFont = tavrinFont(this, Layout::titleStyle(usesMetricFont_, isChosen));
    const QFont countFont = tavrinFont(this, Layout::kCountStyle);
    const QString countText =
        parts.count ? QString::fromStdString(Layout::countText(*content.count)) : QString();

    // Whatever the label lacks in room is taken from the title. With a label of 80, room for 60
    // and a title of 50, the title keeps 50 - 20 = 30, and the group is 60 wide, starting 30 left
    // of the centre.
    const double natural = labelWidth(index, isChosen);
    const double room = std::max(rect.width() - 2 * Layout::kSegmentPadding, 0.0);
    // A share narrower than the label cuts the title, never the icon or count.
    const double titleRoom =
        parts.title ? std::max(textWidth(titleFont, content.title) - std::max(natural - room, 0.0), 0.0)
                    : 0.0;
    const double shown = std::min(natural, room);
    double x = rect.center().x() - shown / 2;
    const double midY = rect.center().y();

    const QColor labelColor = toQColor(ToggleLayout::crossFade(
        Layout::labelColor(theme, false), Layout::labelColor(theme, true), selectedness));
    if (parts.icon) {
        // The icon takes its new colour at once instead of fading with the title.
        SymbolImage::paint(painter, QRectF(x, midY - iconSize / 2, iconSize, iconSize), *content.systemImage,
                           toQColor(Layout::labelColor(theme, isChosen)));
        x += iconSize + Layout::kLabelSpacing;
    }
    if (parts.title) {
        const QFontMetricsF metrics(titleFont);
        const QString title =
            metrics.elidedText(QString::fromStdString(content.title), Qt::ElideRight, titleRoom);
        painter.setFont(titleFont);
        painter.setPen(labelColor);
        // The extra unit is slack against clipping the last glyph. The step to the next part
        // leaves it out, so the spacing stays as measured.
        painter.drawText(QRectF(x, rect.top(), titleRoom + 1, rect.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, title);
        x += titleRoom + Layout::kLabelSpacing;
    }
    if (parts.count) {
        painter.setFont(countFont);
        painter.setPen(toQColor(Layout::countColor(theme)));
        painter.drawText(
            QRectF(x, rect.top(), textWidth(countFont, Layout::countText(*content.count)) + 1, rect.height()),
            Qt::AlignLeft | Qt::AlignVCenter, countText);
    }
}

// Painted from back to front: track, thumb shadow, thumb, labels, focus ring. The labels must come
// after the thumb or it would cover the chosen one.
void TavrinSegmentedControlView::paintEvent(QPaintEvent*) {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    const auto g = geometry();
    const QRectF track = toQRect(g.track);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    ControlPainting::fillOutlined(painter, track, Layout::kTrackRadius, toQColor(Layout::trackFill(theme)),
                                  Layout::kBorderWidth, toQColor(Layout::border(theme)));

    if (const auto thumb = thumbRect()) {
        ControlPainting::softShadow(painter, *thumb, Layout::kThumbRadius,
                                    toQColor(Layout::thumbShadow(theme)), Layout::kThumbShadowRadius,
                                    Layout::kThumbShadowOffsetY);
        // Drops any pen still set on the painter, so the thumb gets no outline; paintSegment()
        // sets its own pen before each text.
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(Layout::thumbFill(theme)));
        painter.drawPath(ControlPainting::roundedShape(*thumb, Layout::kThumbRadius));
    }

    for (std::size_t i = 0; i < contents_.size() && i < g.segments.size(); ++i) {
        paintSegment(painter, i, toQRect(g.segments[i]), theme, selectedness(i));
    }

    if (keyboardFocus_ && hasFocus()) {
        ControlPainting::focusRing(painter, track, Layout::kTrackRadius, theme);
    }
}

#include "TavrinSegmentedControlView.moc"
