/*
 * Shows elapsed and total time under a bar and lets the user drag to a new position. Clock ticks,
 * environment changes, drags and animation frames lead to refresh(), which sets the child bar from
 * the current state and asks for a repaint of the two time labels. While a drag runs, dragTime_
 * stands in for the clock, so ticks cannot pull the shown time away from the pointer. Only a
 * release seeks; hiding or destroying the view in mid-drag goes through abandonDrag(), which
 * reports the end of the drag without seeking.
 */
#include "Features/Zodiz/Music/Views/MusicPlayerTimelineScrubberView.h"

#include "Core/Localization/Loc.h"
#include "Features/Zodiz/Music/Services/PlaybackClock.h"
#include "Features/Zodiz/Music/Services/TimelineVisibilityGuard.h"
#include "Features/Zodiz/Music/TimelineScrubberRules.h"
#include "Features/Zodiz/Music/Views/MusicValueAccessible.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinProgressBar.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kIdleBarHeight = 4;
constexpr double kActiveBarHeight = 6;

} // namespace

MusicPlayerTimelineScrubberView::MusicPlayerTimelineScrubberView(PlaybackClock& clock, double duration,
                                                                 SeekAction onSeek,
                                                                 DraggingChanged onDraggingChanged,
                                                                 AudioMediaServiceProtocol* timelines,
                                                                 QWidget* parent)
    : QWidget(parent), clock_(clock), duration_(duration), onSeek_(std::move(onSeek)),
      onDraggingChanged_(std::move(onDraggingChanged)), timelines_(timelines),
      bar_(new TavrinProgressBar(0, kIdleBarHeight, false, std::nullopt, this)) {
    installAccessibleInterface<MusicPlayerTimelineScrubberView,
                               MusicValueAccessible<MusicPlayerTimelineScrubberView>>();
    setAttribute(Qt::WA_TranslucentBackground);
    // Without tracking, Qt sends moves only while a button is down, and hovering would go
    // unnoticed.
    setMouseTracking(true);
    // The bar is a child lying over the area that is dragged; letting the mouse through it brings
    // presses and moves to this view.
    bar_->setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QString::fromStdString(loc("music.timeline")));
    subscriptions_.add(clock_.currentTime().subscribeChanges([this](double) { refresh(); }));
    subscriptions_.add(ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { refresh(); }));
    refresh();
}

MusicPlayerTimelineScrubberView::~MusicPlayerTimelineScrubberView() {
    // Whoever was told that a drag began must also hear that it ended, even when the view is
    // destroyed without a release.
    abandonDrag();
}

QString MusicPlayerTimelineScrubberView::formatTime(double seconds, bool showHours) {
    return QString::fromStdString(TimelineScrubberRules::formatTime(seconds, showHours));
}

void MusicPlayerTimelineScrubberView::setDuration(double duration) {
    if (duration == duration_) {
        return;
    }
    duration_ = duration;
    refresh();
}

double MusicPlayerTimelineScrubberView::shownTime() const {
    return dragTime_ ? *dragTime_ : clock_.currentTime().get();
}

double MusicPlayerTimelineScrubberView::progress() const {
    return TimelineScrubberRules::progress(shownTime(), duration_);
}

QString MusicPlayerTimelineScrubberView::elapsedText() const {
    // The duration, not the elapsed time, decides on hours, so both labels keep one format: 65
    // seconds into a track of 3700 reads "0:01:05" beside "1:01:40".
    return formatTime(shownTime(), TimelineScrubberRules::showsHours(duration_));
}

QString MusicPlayerTimelineScrubberView::durationText() const {
    return formatTime(duration_, TimelineScrubberRules::showsHours(duration_));
}

QString MusicPlayerTimelineScrubberView::accessibleValue() const {
    return elapsedText() + QStringLiteral(" / ") + durationText();
}

QRect MusicPlayerTimelineScrubberView::barArea() const {
    return {0, 0, width(), static_cast<int>(barAreaHeight)};
}

QSize MusicPlayerTimelineScrubberView::sizeHint() const {
    const QFontMetricsF metrics(tavrinFont(this, TavrinTextStyle::metric));
    return {240, static_cast<int>(std::ceil(barAreaHeight + spacing + metrics.height()))};
}

QSize MusicPlayerTimelineScrubberView::minimumSizeHint() const {
    // No minimum width, so a layout may squeeze the bar, but the height for the bar and the labels
    // is kept.
    return {0, sizeHint().height()};
}

void MusicPlayerTimelineScrubberView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const TavrinTheme theme = ViewEnvironment::theme(this);
    painter.setFont(tavrinFont(this, TavrinTextStyle::metric));
    painter.setPen(toQColor(theme.textTertiary()));
    const QRectF row(0, barAreaHeight + spacing, width(), height() - barAreaHeight - spacing);
    painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, elapsedText());
    painter.drawText(row, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, durationText());
}

void MusicPlayerTimelineScrubberView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    refresh();
}

void MusicPlayerTimelineScrubberView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events can repeat without a hide in between as seen by this view; one guard is kept, so
    // the timeline is counted once.
    if (timelines_ != nullptr && !visibility_) {
        visibility_ = std::make_unique<TimelineVisibilityGuard>(*timelines_);
    }
}

void MusicPlayerTimelineScrubberView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    visibility_.reset();
    abandonDrag();
    // Off screen nothing is under the pointer, and nothing eases.
    isHovered_ = false;
    // Jumps rather than eases, so the bar is thin when the view is shown again.
    hover_.jumpTo(0);
    hoverFrames_.cancel();
    refresh();
}

void MusicPlayerTimelineScrubberView::mousePressEvent(QMouseEvent* event) {
    // A drag starts only on the bar area; presses on the time labels or with other buttons go to
    // the base class.
    if (event->button() != Qt::LeftButton || !barArea().contains(event->position().toPoint())) {
        QWidget::mousePressEvent(event);
        return;
    }
    dragTo(event->position().x());
    event->accept();
}

void MusicPlayerTimelineScrubberView::mouseMoveEvent(QMouseEvent* event) {
    // Once begun, a drag follows the pointer even outside the bar area, and hovering is not
    // tracked until the release.
    if (isDragging_) {
        dragTo(event->position().x());
        event->accept();
        return;
    }
    setHovered(barArea().contains(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void MusicPlayerTimelineScrubberView::mouseReleaseEvent(QMouseEvent* event) {
    if (!isDragging_ || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    // Taken from the release point itself, so a pointer that moved since the last move event still
    // seeks to where it was let go.
    const double target = TimelineScrubberRules::position(event->position().x(), width(), duration_);
    // Copies: either call may end this view (a seek can end the track). The
    // drag is over before the seek, so a view hidden by it reports no
    // second end.
    const auto seek = onSeek_;
    const auto dragging = onDraggingChanged_;
    const QPointer<MusicPlayerTimelineScrubberView> self(this);
    dragTime_.reset();
    isDragging_ = false;
    // Set directly, not through setHovered(), which returns early when the flag is unchanged: a
    // pointer that left during the drag may already have cleared it, and the bar would then stay
    // at the full thickness the drag gave it.
    isHovered_ = barArea().contains(event->position().toPoint());
    easeHover();
    if (seek) {
        seek(target);
    }
    // Members may be touched only if the view survived the seek; the end of the drag is reported
    // either way, through the local copy.
    if (self) {
        refresh();
    }
    if (dragging) {
        dragging(false);
    }
}

void MusicPlayerTimelineScrubberView::abandonDrag() {
    if (!isDragging_) {
        return;
    }
    // The button is still down but the view is going: no position was
    // chosen, yet the notch must be let go of as after a release.
    isDragging_ = false;
    dragTime_.reset();
    if (onDraggingChanged_) {
        const auto dragging = onDraggingChanged_;
        dragging(false);
    }
}

void MusicPlayerTimelineScrubberView::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    setHovered(false);
}

void MusicPlayerTimelineScrubberView::setHovered(bool hovered) {
    if (hovered == isHovered_) {
        return;
    }
    isHovered_ = hovered;
    // A drag holds the bar thick; it eases to the pointer once released.
    if (!isDragging_) {
        easeHover();
    }
    refresh();
}

void MusicPlayerTimelineScrubberView::easeHover() {
    hover_.animateTo(isHovered_ ? 1 : 0, TavrinMotion::hover());
    // One frame subscription serves the whole easing: a change of direction while it runs only
    // retargets hover_. It cancels itself once the value has settled, so no frames are asked for
    // at rest.
    if (hover_.isAnimating() && !hoverFrames_.isActive()) {
        hoverFrames_ = frames_.subscribe([this](double) {
            refresh();
            if (!hover_.isAnimating()) {
                hoverFrames_.cancel();
            }
        });
    }
}

void MusicPlayerTimelineScrubberView::dragTo(double x) {
    if (!isDragging_) {
        // The first call of a drag reports its start; later moves skip this block and only shift
        // the preview.
        isDragging_ = true;
        // Full thickness at once; a pointer that leaves after the release
        // eases it back from there.
        hover_.jumpTo(1);
        hoverFrames_.cancel();
        if (onDraggingChanged_) {
            onDraggingChanged_(true);
        }
    }
    dragTime_ = TimelineScrubberRules::position(x, width(), duration_);
    refresh();
}

void MusicPlayerTimelineScrubberView::refresh() {
    // The clamp keeps the thickness between the idle and active heights: an amount of 0.5 gives 5.
    const double amount = isDragging_ ? 1.0 : std::clamp(hover_.value(), 0.0, 1.0);
    bar_->setValue(progress());
    bar_->setBarHeight(kIdleBarHeight + (kActiveBarHeight - kIdleBarHeight) * amount);
    // The knob stays while the bar is still easing back, and goes only when the amount has reached
    // 0.
    bar_->setShowsKnob(isDragging_ || isHovered_ || amount > 0);
    const int barHeight = bar_->sizeHint().height();
    // Placed again on each refresh because the bar's height changes with the easing; it stays
    // centred in its area, to the nearest pixel.
    bar_->setGeometry(0, static_cast<int>(std::lround((barAreaHeight - barHeight) / 2)), width(), barHeight);
    // The value text is built and announced only when assistive technology is in use, as this runs
    // on every clock tick and animation frame.
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent changed(this, accessibleValue());
        QAccessible::updateAccessibility(&changed);
    }
    update();
}
