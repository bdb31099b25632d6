/*
 * Draws four rounded bars whose heights are worked out at paint time from the frame clock, so no
 * bar positions are stored between frames. Playing and oscillating are kept apart: with reduced
 * motion the view still counts as playing but has no frame subscription, and the bars then take a
 * fixed resting height. A new state, a show event, a flipped motion setting and the relaunch
 * trigger can all lead to startOscillation, which decides between the two.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/AudioWaveformView.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/AnimationRelaunchTrigger.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>

AudioWaveformView::AudioWaveformView(bool isCompact, QWidget* parent)
    : QWidget(parent), metrics_(isCompact ? WaveformBarsLayout::compact : WaveformBarsLayout::regular),
      frame_(isCompact ? QSize(16, 14) : QSize(21, 22)), frameClock_(this) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(frame_);
    // The guarded pointer makes a late relaunch do nothing once the view is gone, and a paused
    // view ignores it, so uncovering the window does not start its bars.
    relaunchTrigger_ = std::make_unique<AnimationRelaunchTrigger>([self = QPointer<AudioWaveformView>(this)] {
        if (!self.isNull() && self->isAnimating_) {
            self->startOscillation();
        }
    });
    reduceMotionSubscription_ =
        ViewTiming::subscribeReducesMotionChanges([this] { displayOptionsChanged(); });
}

AudioWaveformView::AudioWaveformView(bool isCompact,
                                     const std::array<double, WaveformBarsLayout::kBarCount>& heights,
                                     const QColor& barColor, QWidget* parent)
    : AudioWaveformView(isCompact, parent) {
    color_ = barColor;
    setStillHeights(heights);
}

AudioWaveformView::~AudioWaveformView() = default;

// Heights are cut to the frame, so 30 in a compact view becomes 14 and -2 becomes 0. The
// comparison also counts as a change while no heights are stored, so the first call takes effect
// even with all zeros.
void AudioWaveformView::setStillHeights(const std::array<double, WaveformBarsLayout::kBarCount>& heights) {
    std::array<double, WaveformBarsLayout::kBarCount> clamped{};
    for (std::size_t i = 0; i < heights.size(); ++i) {
        clamped[i] = std::clamp(heights[i], 0.0, static_cast<double>(frame_.height()));
    }
    if (stillHeights_ != clamped) {
        stillHeights_ = clamped;
        update();
    }
}

void AudioWaveformView::setState(bool isPlaying, const QColor& barColor) {
    if (color_ != barColor) {
        color_ = barColor;
        update();
    }
    // A repeated state must not reach startOscillation, which would reset the start time and make
    // the bars jump.
    if (isPlaying == isAnimating_) {
        return;
    }
    isAnimating_ = isPlaying;
    if (isPlaying) {
        startOscillation();
    } else {
        frameSubscription_.cancel();
    }
    update();
}

void AudioWaveformView::displayOptionsChanged() {
    if (isAnimating_) {
        startOscillation();
    }
}

void AudioWaveformView::startOscillation() {
    // isAnimating_ stays true here, so displayOptionsChanged can start the bounce when motion is
    // allowed again.
    if (ViewTiming::reducesMotion()) {
        frameSubscription_.cancel();
        update();
        return;
    }
    // Every restart rebuilds the bounce from now, bar 0 at the bottom.
    oscillationStart_ = frameClock_.now();
    if (!frameSubscription_.isActive()) {
        // The callback is empty because barRects reads the clock itself; the subscription serves
        // to keep frames coming and to mark the view as oscillating.
        frameSubscription_ = frameClock_.subscribe([](double) {}, WaveformBarsLayout::kFramesPerSecond);
    }
    update();
}

std::array<platform::Rect, WaveformBarsLayout::kBarCount> AudioWaveformView::barRects() const {
    if (stillHeights_ && !isAnimating_) {
        return WaveformBarsLayout::layout(metrics_, width(), height(), *stillHeights_);
    }
    std::array<double, WaveformBarsLayout::kBarCount> heights{};
    const double resting = WaveformBarsLayout::restingHeight(metrics_, isAnimating_);
    // Read once, so all bars are placed for the same moment.
    const double elapsed = frameClock_.now() - oscillationStart_;
    for (int i = 0; i < WaveformBarsLayout::kBarCount; ++i) {
        heights[static_cast<std::size_t>(i)] =
            isOscillating() ? WaveformBarsLayout::oscillatingHeight(metrics_, i, elapsed) : resting;
    }
    return WaveformBarsLayout::layout(metrics_, width(), height(), heights);
}

QSize AudioWaveformView::sizeHint() const {
    return frame_;
}

void AudioWaveformView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    relaunchTrigger_->attach(window()->windowHandle());
    if (isAnimating_) {
        startOscillation();
    }
}

void AudioWaveformView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    relaunchTrigger_->attach(nullptr);
}

void AudioWaveformView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color_);
    for (const auto& bar : barRects()) {
        painter.drawRoundedRect(QRectF(bar.x, bar.y, bar.width, bar.height),
                                WaveformBarsLayout::kCornerRadius, WaveformBarsLayout::kCornerRadius);
    }
}
