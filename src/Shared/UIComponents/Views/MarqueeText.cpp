#include "Shared/UIComponents/Views/MarqueeText.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/AnimationRelaunchTrigger.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cmath>

MarqueeText::MarqueeText(QWidget* parent) : QWidget(parent), frameClock_(this) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    relaunchTrigger_ = std::make_unique<AnimationRelaunchTrigger>([self = QPointer<MarqueeText>(this)] {
        if (!self.isNull()) {
            self->restartAnimation();
        }
    });
    reduceMotionSubscription_ = ViewTiming::subscribeReducesMotionChanges([this] {
        refresh();
        update();
    });
    refresh();
}

MarqueeText::~MarqueeText() = default;

void MarqueeText::configure(const QString& text, const QFont& font, double fontSize, const QColor& color,
                            double speed, double holdDelay) {
    const bool geometryChanged = text != text_ || font != font_ || fontSize != fontSize_;
    text_ = text;
    font_ = font;
    fontSize_ = fontSize;
    color_ = color;
    speed_ = speed;
    hold_ = holdDelay;
    textWidth_ = MarqueeLayout::roundedTextWidth(QFontMetricsF(font_).horizontalAdvance(text_));
    if (geometryChanged) {
        setFixedHeight(static_cast<int>(std::ceil(MarqueeLayout::lineHeight(fontSize_))));
        updateGeometry();
    }
    refresh();
    update();
}

MarqueeLayout::Form MarqueeText::form() const {
    return MarqueeLayout::form(textWidth_, width(), reduceMotion_);
}

double MarqueeText::elapsed() const {
    return resting_ ? 0 : frameClock_.now() - loopStart_;
}

void MarqueeText::setResting(bool resting) {
    if (resting == resting_) {
        return;
    }
    resting_ = resting;
    restartAnimation();
}

double MarqueeText::currentOffset() const {
    if (!cycle_) {
        return 0;
    }
    return MarqueeLayout::offsetAt(timeline_, cycle_->distance, elapsed());
}

// Decides the form for the current text and width; an unchanged loop keeps
// running where it is, anything else starts it again from the hold.
void MarqueeText::refresh() {
    reduceMotion_ = ViewTiming::reducesMotion();
    if (form() != MarqueeLayout::Form::scrolling) {
        cycle_.reset();
        timeline_ = {};
        stopFrames();
        return;
    }
    auto next = MarqueeLayout::cycleFor(text_.toStdString(), fontSize_, textWidth_, speed_, hold_);
    if (cycle_ && *cycle_ == next) {
        return;
    }
    cycle_ = std::move(next);
    restartAnimation();
}

void MarqueeText::restartAnimation() {
    loopStart_ = frameClock_.now();
    timeline_ = cycle_ ? MarqueeLayout::timeline(*cycle_) : MarqueeLayout::Timeline{};
    stopFrames();
    if (timeline_.runs && isVisible() && !resting_) {
        followLoop();
    }
    update();
}

void MarqueeText::stopFrames() {
    frameSubscription_.cancel();
    holdTimer_.cancel();
}

// The row stands still for the hold at the start of every loop: no frames are
// drawn then, one timer wakes the clock when the travel begins.
void MarqueeText::followLoop(bool holdIsOver) {
    if (!timeline_.runs || resting_) {
        stopFrames();
        return;
    }
    const double phase = std::fmod(std::max(elapsed(), 0.0), timeline_.duration);
    // Once woken the travel starts whatever rounding says about the phase.
    if (!holdIsOver && phase < timeline_.hold) {
        frameSubscription_.cancel();
        holdTimer_ = platform::Timer::after(ViewTiming::runLoop(), timeline_.hold - phase,
                                            [this] { followLoop(true); });
        return;
    }
    holdTimer_.cancel();
    if (!frameSubscription_.isActive()) {
        frameSubscription_ = frameClock_.subscribe([this](double) {
            // Back at the start of a loop: the frame clock draws the resting
            // row once more after this, then waits out the hold.
            if (std::fmod(std::max(elapsed(), 0.0), timeline_.duration) < timeline_.hold) {
                followLoop();
            }
        });
    }
}

QSize MarqueeText::sizeHint() const {
    return {static_cast<int>(textWidth_), static_cast<int>(std::ceil(MarqueeLayout::lineHeight(fontSize_)))};
}

QSize MarqueeText::minimumSizeHint() const {
    return {0, sizeHint().height()};
}

void MarqueeText::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    refresh();
}

void MarqueeText::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    relaunchTrigger_->attach(window()->windowHandle());
    // A setting that announces no flip is caught up with here.
    if (reduceMotion_ != ViewTiming::reducesMotion()) {
        refresh();
    }
    restartAnimation();
}

void MarqueeText::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    relaunchTrigger_->attach(nullptr);
    // The frame clock stops by itself; the hold's wake-up goes too.
    stopFrames();
}

void MarqueeText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setClipRect(rect());
    const QFontMetricsF metrics(font_);
    const double baseline = (height() - (metrics.ascent() + metrics.descent())) / 2 + metrics.ascent();

    switch (form()) {
    case MarqueeLayout::Form::still:
        painter.setFont(font_);
        painter.setPen(color_);
        painter.drawText(QPointF(0, baseline), text_);
        return;
    case MarqueeLayout::Form::truncated:
        painter.setFont(font_);
        painter.setPen(color_);
        painter.drawText(QPointF(0, baseline), metrics.elidedText(text_, Qt::ElideRight, width()));
        return;
    case MarqueeLayout::Form::scrolling:
        break;
    }

    // Both copies go into a layer first so the edge fade can take alpha away
    // from the text alone.
    const double ratio = devicePixelRatioF();
    QImage layer((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        QPainter row(&layer);
        row.setRenderHint(QPainter::TextAntialiasing);
        row.setFont(font_);
        row.setPen(color_);
        const double offset = currentOffset();
        const double distance = cycle_ ? cycle_->distance : textWidth_ + MarqueeLayout::kItemSpacing;
        // Laid out once for the loop: shaping the line afresh for both
        // copies on every frame cost more than the rest of the frame.
        if (rowText_.text() != text_ || rowFont_ != font_) {
            rowText_.setText(text_);
            rowText_.setTextFormat(Qt::PlainText);
            rowText_.setPerformanceHint(QStaticText::AggressiveCaching);
            rowText_.prepare(QTransform(), font_);
            rowFont_ = font_;
        }
        const double top = baseline - metrics.ascent();
        row.drawStaticText(QPointF(offset, top), rowText_);
        row.drawStaticText(QPointF(offset + distance, top), rowText_);

        const auto stops = MarqueeLayout::fadeAt(timeline_, width(), elapsed());
        QLinearGradient fade(0, 0, width(), 0);
        fade.setColorAt(stops[0], Qt::transparent);
        fade.setColorAt(stops[1], Qt::black);
        fade.setColorAt(stops[2], Qt::black);
        fade.setColorAt(stops[3], Qt::transparent);
        row.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        row.fillRect(QRectF(0, 0, width(), height()), fade);
    }
    painter.drawImage(QPointF(0, 0), layer);
}
