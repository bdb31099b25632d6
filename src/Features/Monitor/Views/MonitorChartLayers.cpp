/*
 * Paints the chart into a cached picture and moves that picture and its dots without rebuilding
 * any path. A new configuration or size leads to rebuild, which lays out curves and bands from the
 * oldest sample's date, paints them into canvas_, takes the dots' frame and ends in updateTimers,
 * the one place that starts the pulse, the slide and the fade. Their ticks only choose what to
 * invalidate; paintEvent then copies the pictures. Ticks and paints share paintedOffset_, where
 * the body was last drawn, and frame_, the dots as last taken, so that a partial paint fits the
 * pixels around it. Sample dates and motion are measured on the wall clock, the fade on the
 * monotonic one.
 */
#include "Features/Monitor/Views/MonitorChartLayers.h"

#include "Platform/Clock.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/Views/CachedPicture.h"
#include "Shared/UIComponents/Views/ViewExposure.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Room around the drawn canvas for line caps and the newest band.
constexpr double kCanvasMargin = 4;
// Over the 0.35 s of a fade this gives about 21 steps.
constexpr double kFadeFrameRate = 60;
// The filled areas end this far above the widget's bottom edge: at a height of 100 their base lies
// at y = 92.
constexpr double kAreaBottomInset = 8;

// The segments carry only their control points and end, so the path must first move to the first
// point. An empty curve gives an empty path, as front() on no points would be undefined.
QPainterPath pathOf(const MonitorCurve& curve) {
    QPainterPath path;
    if (curve.points.empty()) {
        return path;
    }
    path.moveTo(curve.points.front().x, curve.points.front().y);
    for (const auto& segment : curve.segments()) {
        path.cubicTo(segment.control1.x, segment.control1.y, segment.control2.x, segment.control2.y,
                     segment.to.x, segment.to.y);
    }
    return path;
}

// Closes the curve down to a flat base: from its last point straight down, back along the base to
// below the first point, and up again.
QPainterPath areaOf(const MonitorCurve& curve, double height) {
    QPainterPath path = pathOf(curve);
    if (curve.points.empty()) {
        return path;
    }
    path.lineTo(curve.points.back().x, height - kAreaBottomInset);
    path.lineTo(curve.points.front().x, height - kAreaBottomInset);
    path.closeSubpath();
    return path;
}

// The round caps reach half a pen width past the line's ends, part of what kCanvasMargin leaves
// room for.
QPen linePen(const TavrinRGB& color, double width, bool dashed) {
    QPen pen(toQColor(color), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (dashed) {
        // Qt counts dashes in pen widths; the pattern is 4 on, 3 off in points.
        pen.setDashPattern({4 / width, 3 / width});
    }
    return pen;
}

// Rounds to the nearest device pixel, still in points: 10.3 at ratio 2 is 20.6 pixels, so 21,
// which is 10.5 points.
double snapped(double x, double ratio) {
    return std::round(x * ratio) / ratio;
}

// Quick at first, slow at the end: halfway through the time, 0.75 of the way is done.
double easeOut(double t) {
    return 1 - (1 - t) * (1 - t);
}

// Sample dates are set against this time, so both must count from the same origin. The fade reads
// monotonic() instead, which a change of the system's time does not disturb.
double wallNow() {
    return ViewTiming::clock().now();
}

constexpr double kRingPen = 1.2;
constexpr double kBorderPen = 2;
// Room past a shape's edge for its antialiasing.
constexpr double kEdge = 1.5;
// A dot's picture is kept per quarter of a device pixel it sits off the grid.
constexpr int kFractions = 4;
// More pictures than a few cycles' worth means the dots wander: start over.
constexpr std::size_t kMaxDotPictures = 384;
// The phase the pictures stand for while nothing moves: the ring at rest.
constexpr int kRestingStep = -1;

// 1.8 s at 20 frames a second is 36 steps, numbered 0 to 35.
int pulseSteps() {
    return static_cast<int>(
        std::lround(MonitorChartLayers::pulseDuration * MonitorChartLayers::pulseFrameRate));
}

// The defaults are the look at rest: a ring no larger than the dot, fully opaque.
struct RingLook final {
    double scale = 1;
    double opacity = 1;
};

// Step 0 gives scale 1 and opacity 0.6. Step 18 of 36 is eased to 0.75, so the scale is 1 + 2.2 ×
// 0.75 = 2.65 and the opacity 0.15.
RingLook ringLook(int step) {
    if (step == kRestingStep) {
        return {};
    }
    const double eased = easeOut(static_cast<double>(step) / pulseSteps());
    return {1 + (MonitorChartLayers::pulseScale - 1) * eased, 0.6 * (1 - eased)};
}

// How far from its centre a dot and its ring reach at a phase.
double reachOf(int step) {
    // The pen straddles the ring's radius, so half its width is taken off before scaling and added
    // back after. At rest the ring ends at the dot's edge, 4.5, and the reach is 6; at step 18 it
    // is 3.9 × 2.65 + 0.6 + 1.5, about 12.4.
    const double radius = MonitorChartLayers::dotDiameter / 2;
    const double ring = (radius - kRingPen / 2) * ringLook(step).scale;
    return std::max(radius, ring + kRingPen / 2) + kEdge;
}

// The device pixel a coordinate falls in and its quarter within it.
std::pair<int, int> gridOf(double device) {
    // Rounding down rather than towards zero keeps the fraction positive left of the view too:
    // -0.3 is pixel -1 and quarter 3. A fraction that rounds up to a full pixel moves to the next
    // one: 10.9 becomes pixel 11, quarter 0.
    int whole = static_cast<int>(std::floor(device));
    int fraction = static_cast<int>(std::lround((device - whole) * kFractions));
    if (fraction == kFractions) {
        ++whole;
        fraction = 0;
    }
    return {whole, fraction};
}

// Half a picture's side in whole device pixels, rounded up. dotFrame, dotPicture and paintEvent
// all place the dot by it, so they must pass the same step and ratio.
int pictureHalf(int step, double ratio) {
    return static_cast<int>(std::ceil(reachOf(step) * ratio));
}

} // namespace

// Mouse events pass through to what lies beneath. Both times get a value at once, so canvasOffset
// has something to count from before the first configuration. While the ViewExposure is being
// constructed exposure_ is still null, which updateTimers allows for.
MonitorChartLayers::MonitorChartLayers(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("monitorChartLayers"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    reference_ = wallNow();
    rebuiltAt_ = reference_;
    exposure_ = std::make_unique<ViewExposure>(this, [this](bool) { updateTimers(); });
}

// The exposure's callback and the frame callbacks use members of the chart, and some of those are
// destroyed before exposure_ would be. Ending them here means none can run on a half-destroyed
// chart.
MonitorChartLayers::~MonitorChartLayers() {
    pulse_.cancel();
    fade_.cancel();
    exposure_.reset();
}

// The subscriptions belong to the old clock, so they end before it is replaced or the own one
// destroyed; updateTimers then subscribes anew. A running fade goes on from where it was, since it
// is measured from fadeStart_ and not counted in frames. The same clock again disturbs nothing.
void MonitorChartLayers::setFrameClock(FrameClock* clock) {
    if (clock == lentClock_) {
        return;
    }
    pulse_.cancel();
    fade_.cancel();
    lentClock_ = clock;
    if (lentClock_ != nullptr) {
        ownClock_.reset();
    }
    updateTimers();
}

FrameClock& MonitorChartLayers::frameClock() {
    if (lentClock_ != nullptr) {
        return *lentClock_;
    }
    if (!ownClock_) {
        ownClock_ = std::make_unique<FrameClock>(this);
        // The frames repaint what they move themselves.
        ownClock_->setRepaint([] {});
    }
    return *ownClock_;
}

// The old picture and its place must be taken before configuration_ is replaced: canvasOffset
// still reads the old delay, and rebuild overwrites reference_, canvas_ and canvasLeft_. A first
// configuration counts as a change of scale but has no picture to fade from.
void MonitorChartLayers::setConfiguration(Configuration configuration) {
    if (configuration_ && *configuration_ == configuration) {
        return;
    }
    const bool scaleChanged = !(configuration_ && configuration_->maxValue == configuration.maxValue);
    const bool hadPicture = configuration_.has_value();
    if (scaleChanged && hadPicture && configuration.animated && !canvas_.isNull()) {
        fading_ = canvas_;
        fadingOffset_ = canvasOffset() + canvasLeft_;
        fadeStart_ = ViewTiming::clock().monotonic();
    }
    configuration_ = std::move(configuration);
    rebuild(scaleChanged);
}

void MonitorChartLayers::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A rebuild restarts the slide, the dots' glide and the pulse, so an event that brings the
    // same size is left without effect.
    if (size() != lastSize_) {
        lastSize_ = size();
        // A new size redraws without the fade: nothing about the scale changed.
        fading_ = QPixmap();
        rebuild(false);
    }
}

void MonitorChartLayers::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    onScreen_ = true;
    updateTimers();
}

void MonitorChartLayers::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A minimised window hides its widgets spontaneously and leaves them
    // "visible": only the events tell whether anything reaches the screen.
    onScreen_ = false;
    updateTimers();
}

// The steps depend on each other: reference_ comes before the curves and bands laid out from it,
// the curves before the dots that index them, and all of these before the canvas, the dots' frame
// and the timers. Without a configuration or an area to draw in, everything stays as it was.
void MonitorChartLayers::rebuild(bool scaleChanged) {
    if (!configuration_ || width() <= 0 || height() <= 0) {
        return;
    }
    const auto& config = *configuration_;
    const auto& samples = config.trace.samples();
    const double now = wallNow();
    const double w = width();
    const double h = height();

    // This date becomes canvas x = 0. With no samples the present moment stands in, so the offset
    // stays a small number.
    reference_ = samples.empty() ? now : samples.front().date;
    rebuiltAt_ = now;
    ++rebuilds_;
    // The old offset was counted from the old reference_, so the next paint, even a partial one,
    // must set a new one.
    paintedOffset_.reset();

    curves_ = MonitorChartModel::curves(config.trace, config.style, config.maxValue, reference_, w, h);
    if (samples.size() < 2) {
        // One point makes no line; an area of nothing is nothing.
        curves_.clear();
    }
    bands_ = MonitorChartModel::bands(config.trace, MonitorTrace::Level::warning, reference_, w);
    strongBands_ = MonitorChartModel::bands(config.trace, MonitorTrace::Level::critical, reference_, w);

    // A dot gets a curve only if that curve exists now. dotFrame relies on this and indexes
    // curves_ without a check of its own.
    const auto carriers = MonitorChartModel::dotCurves(config.style);
    for (std::size_t j = 0; j < dotCurves_.size(); ++j) {
        dotCurves_[j].reset();
        if (samples.size() >= 2 && j < carriers.size() &&
            static_cast<std::size_t>(carriers[j]) < curves_.size()) {
            dotCurves_[j] = carriers[j];
        }
    }
    // Only a change of scale keeps the fading picture. A plain new sample that arrives during a
    // fade ends it at once.
    if (!(scaleChanged && config.animated)) {
        fading_ = QPixmap();
    }
    canvas_ = paintCanvas();
    takeFrame(now);
    updateTimers();
    update();
}

// The picture is as wide as the curves and bands, not as the view, so it can hold parts that slide
// in or out later. Content from 0 to 200 gives 208 points with the margins, 416 pixels at ratio 2.
// With nothing to draw the result is a null picture, and canvasLeft_ keeps its old value.
QPixmap MonitorChartLayers::paintCanvas() {
    if (!configuration_ || width() <= 0 || height() <= 0) {
        return {};
    }
    const auto& config = *configuration_;
    const double h = height();
    double left = 0;
    double right = 0;
    bool any = false;
    // The first range replaces the initial zeros instead of joining them; otherwise content from
    // 50 to 200 would be stretched to begin at 0.
    auto extend = [&](double from, double to) {
        left = any ? std::min(left, from) : from;
        right = any ? std::max(right, to) : to;
        any = true;
    };
    for (const auto& curve : curves_) {
        for (const auto& point : curve.points) {
            extend(point.x, point.x);
        }
    }
    for (const auto* list : {&bands_, &strongBands_}) {
        for (const auto& band : *list) {
            extend(band.left, band.left + band.width);
        }
    }
    if (!any) {
        return {};
    }
    left -= kCanvasMargin;
    right += kCanvasMargin;
    const qreal ratio = devicePixelRatioF();
    QPixmap picture(static_cast<int>(std::ceil((right - left) * ratio)),
                    static_cast<int>(std::ceil(h * ratio)));
    // With the ratio set before the painter opens, all drawing below is in points. The translation
    // then puts the content's left edge at the picture's own x = 0.
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-left, 0);

    auto fillBands = [&](const std::vector<MonitorChartModel::Band>& list, const TavrinRGB& color) {
        for (const auto& band : list) {
            painter.fillRect(QRectF(band.left, 0, band.width, h), toQColor(color));
        }
    };
    // With fewer than two samples curves_ is empty while bands may remain, so a missing curve is
    // skipped here and in stroke.
    auto fillArea = [&](std::size_t index, const TavrinRGB& color) {
        if (index < curves_.size()) {
            painter.fillPath(areaOf(curves_[index], h), toQColor(color));
        }
    };
    auto stroke = [&](std::size_t index, const QPen& pen) {
        if (index < curves_.size()) {
            painter.strokePath(pathOf(curves_[index]), pen);
        }
    };
    const auto& palette = config.palette;
    // Later calls paint over earlier ones: critical bands cover warning bands, and lines come last
    // so that no fill dims them.
    switch (config.style) {
    case MonitorChartStyle::single:
        fillBands(bands_, palette.band);
        fillBands(strongBands_, palette.strongBand);
        fillArea(0, palette.fill);
        stroke(0, linePen(palette.line, 1.6, false));
        break;
    case MonitorChartStyle::stacked:
        // The total's area lies under everything else, bands included.
        fillArea(1, palette.fill);
        fillBands(bands_, palette.band);
        fillBands(strongBands_, palette.strongBand);
        fillArea(0, palette.baseFill);
        stroke(0, linePen(palette.secondLine, 1.0, false));
        stroke(1, linePen(palette.line, 1.6, false));
        break;
    case MonitorChartStyle::pair:
        fillBands(bands_, palette.band);
        fillBands(strongBands_, palette.strongBand);
        // Only the first part has an area.
        fillArea(0, palette.fill);
        stroke(0, linePen(palette.line, 1.6, false));
        stroke(1, linePen(palette.secondLine, 1.4, true));
        break;
    }
    painter.end();
    canvasLeft_ = left;
    return picture;
}

// With a rebuild at 1000 and a delay of 2, the time shown is 998 at first, 999.5 at 1001.5, and
// 1598 from 1600 on. The lower bound holds it still if the wall clock is set back before the
// rebuild. Without animation the newest sample's date is shown, and the picture stands.
double MonitorChartLayers::displayTime(double now) const {
    if (!configuration_) {
        return now;
    }
    const auto& config = *configuration_;
    if (config.animated) {
        // The slide runs for ten minutes after a rebuild, then rests.
        return rebuiltAt_ + std::clamp(now - rebuiltAt_, 0.0, slideSpan) - config.delay;
    }
    return config.trace.isEmpty() ? rebuiltAt_ : config.trace.samples().back().date;
}

// Runs from one delay before the rebuild to one delay after it, then stops: with a rebuild at 1000
// and a delay of 2, from 998 to 1002, reached at 1004.
double MonitorChartLayers::dotDisplayTime(double now) const {
    if (!configuration_ || !configuration_->animated) {
        return displayTime(now);
    }
    const double delay = configuration_->delay;
    return rebuiltAt_ + std::clamp(now - rebuiltAt_, 0.0, 2 * delay) - delay;
}

// Puts the display time at the plot's right end, x = plot, so the offset falls as time passes. On
// a plot of 240 points with a window of 120 s, a display time 30 s after reference_ gives 240 - 60
// = 180.
double MonitorChartLayers::canvasOffset() const {
    const double w = width();
    const double plot = MonitorChartModel::plotWidth(w);
    return plot - (displayTime(wallNow()) - reference_) * plot / MonitorChartModel::window;
}

std::optional<QPointF> MonitorChartLayers::dotCenter(int index) const {
    const auto frame = dotFrame(index, wallNow());
    return frame ? std::optional<QPointF>(frame->center) : std::nullopt;
}

// Absent for an index out of range or a dot without a curve; takeFrame stores that as it is, and
// painting skips it.
std::optional<MonitorChartLayers::DotFrame> MonitorChartLayers::dotFrame(int index, double now) const {
    if (!configuration_ || index < 0 || index >= static_cast<int>(dotCurves_.size()) ||
        !dotCurves_[static_cast<std::size_t>(index)]) {
        return std::nullopt;
    }
    const auto& curve = curves_[static_cast<std::size_t>(*dotCurves_[static_cast<std::size_t>(index)])];
    const auto point =
        MonitorChartModel::dotPosition(curve, dotDisplayTime(now), reference_, width(), height());
    DotFrame frame;
    frame.center = QPointF(point.x, point.y);
    frame.step = kRestingStep;
    if (configuration_->animated) {
        // The phase starts over with each rebuild. After 0.9 s it is 0.5, step 18; just before 1.8
        // s it rounds to 36, which the remainder turns into step 0 of the next pulse.
        const double phase = std::fmod(std::max(now - rebuiltAt_, 0.0), pulseDuration) / pulseDuration;
        frame.step = static_cast<int>(std::lround(phase * pulseSteps())) % pulseSteps();
    }
    // The rectangle of the dot's picture as paintEvent places it on the device grid.
    const qreal ratio = devicePixelRatioF();
    // This must match the placement in paintEvent and the size in dotPicture, or a repaint would
    // cut the ring. Aligning rounds outwards: at ratio 2 with half = 12 and x = 101, the span from
    // 44.5 to 57.5 becomes 44 to 58.
    const int half = pictureHalf(frame.step, ratio);
    const int x = gridOf(frame.center.x() * ratio).first;
    const int y = gridOf(frame.center.y() * ratio).first;
    frame.rect =
        QRectF((x - half) / ratio, (y - half) / ratio, (2 * half + 2) / ratio, (2 * half + 2) / ratio)
            .toAlignedRect();
    return frame;
}

void MonitorChartLayers::takeFrame(double now) {
    for (int j = 0; j < static_cast<int>(frame_.size()); ++j) {
        frame_[static_cast<std::size_t>(j)] = dotFrame(j, now);
    }
}

QRect MonitorChartLayers::paintedDotRect(int index) const {
    if (index < 0 || index >= static_cast<int>(frame_.size()) || !frame_[static_cast<std::size_t>(index)]) {
        return {};
    }
    return frame_[static_cast<std::size_t>(index)]->rect;
}

// Needs a configuration. The reference points into the cache, and a later call may clear that, so
// the picture must be drawn before the next one is asked for.
const QPixmap& MonitorChartLayers::dotPicture(int step, const QPointF& fraction, qreal ratio) {
    const auto& palette = configuration_->palette;
    const QColor accent = toQColor(palette.accent);
    const QColor border = toQColor(palette.dotBorder);
    const std::array<quint64, 2> colors{accent.rgba64(), border.rgba64()};
    // Only the two colours used here count, so other changes of palette keep the pictures. The
    // limit can be reached: 36 steps with 16 positions within a pixel make 576 keys. Clearing
    // comes before the lookup, so it cannot drop the picture about to be returned.
    if (colors != dotPictureColors_ || ratio != dotPictureRatio_ ||
        dotPictureCache_.size() >= kMaxDotPictures) {
        dotPictureCache_.clear();
        dotPictureColors_ = colors;
        dotPictureRatio_ = ratio;
    }
    const DotPictureKey key{step, static_cast<int>(std::lround(fraction.x() * kFractions)),
                            static_cast<int>(std::lround(fraction.y() * kFractions))};
    const auto found = dotPictureCache_.find(key);
    if (found != dotPictureCache_.end()) {
        return found->second;
    }
    ++dotPictures_;
    const int half = pictureHalf(step, ratio);
    // The centre lies up to three quarters of a pixel past half, so the two extra pixels keep the
    // far side at least as roomy as the near one.
    QPixmap picture(2 * half + 2, 2 * half + 2);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF center((half + fraction.x()) / ratio, (half + fraction.y()) / ratio);
    const double radius = dotDiameter / 2;
    const RingLook ringNow = ringLook(step);
    painter.setPen(Qt::NoPen);
    painter.setBrush(accent);
    painter.drawEllipse(center, radius, radius);
    painter.save();
    painter.setOpacity(ringNow.opacity);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(accent, kRingPen));
    const double ring = (radius - kRingPen / 2) * ringNow.scale;
    // Half a ring at a time: a whole wide ring is enough lines of
    // antialiased edge for the toolkit to hand it to its thread pool.
    for (const double top : {center.y() - ring - 2, center.y()}) {
        // The two clips meet at the centre's height; if they overlapped, the translucent ring
        // would be drawn twice there and look darker. Each clip is undone before the next, as two
        // intersected halves would leave nothing to draw in.
        painter.save();
        painter.setClipRect(QRectF(center.x() - ring - 2, top, 2 * ring + 4, ring + 2), Qt::IntersectClip);
        painter.drawEllipse(center, ring, ring);
        painter.restore();
    }
    painter.restore();
    // The border lies inside the dot, over its ring.
    painter.setBrush(Qt::NoBrush);
    // A pen of 2 around a radius one point smaller ends exactly at the dot's edge.
    painter.setPen(QPen(border, kBorderPen));
    painter.drawEllipse(center, radius - 1, radius - 1);
    painter.end();
    return dotPictureCache_.emplace(key, std::move(picture)).first->second;
}

// The lower bound avoids a division by zero when the plot has no width; the interval is then 1000
// s.
double MonitorChartLayers::slideRepaintInterval() const {
    const double perSecond = MonitorChartModel::plotWidth(width()) / MonitorChartModel::window;
    return 1 / std::max(perSecond * devicePixelRatioF(), 1e-3);
}

// Brings all three motions in line with the present state, so it can be called after any change of
// visibility, size, clock or configuration. A pulse or fade already running is left alone and
// keeps its rhythm.
void MonitorChartLayers::updateTimers() {
    const bool runs = onScreen_ && exposure_ != nullptr && exposure_->isSeen() && configuration_ &&
                      configuration_->animated && width() > 0 && height() > 0;
    const double now = wallNow();
    const bool anyDot = dotCurves_[0].has_value() || dotCurves_[1].has_value();
    const bool pulses = runs && anyDot;
    if (pulses) {
        if (!pulse_.isActive()) {
            // The dots may have moved while no one looked.
            takeFrame(now);
            lastPulse_ = frameClock().now();
            pulse_ = frameClock().subscribe(
                [this](double frame) {
                    // A clock that ticks faster for another animation
                    // carries every pulse frame on one of its own.
                    const double slack = 0.5 / std::max(frameClock().tickRate(), pulseFrameRate);
                    // Ticks rarely fall exactly 0.05 s apart, so half a tick of slack is allowed.
                    // At a tick rate of 60 the threshold is about 0.042 s: two ticks (0.033) are
                    // too few and the third (0.05) passes. Without the slack a tick a hair early
                    // would be skipped, and the pulse would wait for a fourth.
                    if (frame - lastPulse_ >= 1 / pulseFrameRate - slack) {
                        lastPulse_ = frame;
                        pulseTick();
                    }
                },
                pulseFrameRate);
        }
    } else {
        pulse_.cancel();
    }
    // Past the span displayTime stands still, so there is nothing left to slide.
    slides_ = runs && now - rebuiltAt_ < slideSpan && !canvas_.isNull();
    // While the dots pulse, their frames carry the slide's pixels too.
    if (slides_ && !pulses) {
        // Set anew at each call, because the interval depends on the width and the screen's
        // density.
        slideTimer_ =
            platform::Timer::every(ViewTiming::runLoop(), slideRepaintInterval(), [this] { slideTick(); });
    } else {
        slideTimer_.cancel();
    }
    if (runs && !fading_.isNull()) {
        if (!fade_.isActive()) {
            fade_ = frameClock().subscribe(
                [this](double) {
                    // The last tick also asks for a paint, which shows the new picture alone at
                    // full opacity.
                    if (ViewTiming::clock().monotonic() - fadeStart_ >= fadeDuration) {
                        fading_ = QPixmap();
                        fade_.cancel();
                    }
                    update();
                },
                kFadeFrameRate);
        }
    } else {
        // A fade cut off by hiding is not resumed: the old picture goes, and the chart comes back
        // with the new one only.
        fade_.cancel();
        fading_ = QPixmap();
    }
}

// Compares positions as drawn, not as computed: at ratio 2 a move from 100.2 to 100.24 stays on
// pixel 200, while 100.3 lands on 201. Before the first paint after a rebuild it counts as moved.
bool MonitorChartLayers::slideMoved() const {
    const qreal ratio = devicePixelRatioF();
    return !paintedOffset_ || snapped(canvasOffset(), ratio) != snapped(*paintedOffset_, ratio);
}

// The move is checked before the end of the span, so the last pixel still gets its paint.
void MonitorChartLayers::slideTick() {
    if (slideMoved()) {
        update();
    }
    if (wallNow() - rebuiltAt_ >= slideSpan) {
        slides_ = false;
        slideTimer_.cancel();
    }
}

void MonitorChartLayers::pulseTick() {
    if (slides_) {
        // Taken before slides_ may be cleared, so that the slide's last pixel is still painted.
        const bool moved = slideMoved();
        if (wallNow() - rebuiltAt_ >= slideSpan) {
            slides_ = false;
        }
        if (moved) {
            // A whole paint takes the dots' frame itself.
            update();
            return;
        }
    }
    // The old rectangles must be collected before takeFrame overwrites them. When a pulse starts
    // over, the ring shrinks from its widest to the dot's size, and without the old area its outer
    // part would stay on screen.
    QRegion region;
    for (const auto& dot : frame_) {
        if (dot) {
            region += dot->rect;
        }
    }
    takeFrame(wallNow());
    for (const auto& dot : frame_) {
        if (dot) {
            region += dot->rect;
        }
    }
    if (!region.isEmpty()) {
        update(region);
    }
}

void MonitorChartLayers::paintEvent(QPaintEvent* event) {
    if (!configuration_) {
        return;
    }
    const qreal ratio = devicePixelRatioF();
    // The layout is in points and stays valid, so only the picture is painted again. The timers
    // follow because a device pixel of slide now takes a different time.
    if (!canvas_.isNull() && canvas_.devicePixelRatio() != ratio) {
        // Moved to a screen of another density: the picture follows once.
        canvas_ = paintCanvas();
        updateTimers();
    }
    QPainter painter(this);
    // Only a paint of the whole chart moves the body: a dot's square drawn
    // at a newer offset would tear from the curve around it, and noting that
    // newer offset would hide the pixel of motion from the slide.
    const bool whole = (QRegion(rect()) - event->region()).isEmpty();
    // After a rebuild there is no offset yet, so even a partial paint has to set one.
    if (whole || !paintedOffset_) {
        paintedOffset_ = canvasOffset();
    }
    const double offset = *paintedOffset_;
    double fade = 1;
    // The old picture stays where it stood while the new one slides beneath the same fade: after
    // 0.175 s both are drawn at half opacity. Both are placed on whole device pixels so that the
    // copies stay sharp.
    if (!fading_.isNull()) {
        fade = std::clamp((ViewTiming::clock().monotonic() - fadeStart_) / fadeDuration, 0.0, 1.0);
        painter.setOpacity(1 - fade);
        CachedPicture::drawClipped(painter, event->region(), QPointF(snapped(fadingOffset_, ratio), 0),
                                   fading_);
    }
    if (!canvas_.isNull()) {
        painter.setOpacity(fade);
        CachedPicture::drawClipped(painter, event->region(), QPointF(snapped(offset + canvasLeft_, ratio), 0),
                                   canvas_);
    }
    painter.setOpacity(1);

    // Takes the dots at the same moment as the body's new offset. A partial paint keeps the frame
    // from pulseTick, whose rectangles are the ones being repainted.
    if (whole) {
        takeFrame(wallNow());
    }
    for (const auto& dot : frame_) {
        if (!dot) {
            continue;
        }
        const QRegion reached = event->region() & dot->rect;
        if (reached.isEmpty()) {
            continue;
        }
        // At ratio 2 a centre at 50.4 is device 100.8, so pixel 100 and quarter 3. With half = 12
        // the picture starts at pixel 88, 44 points, and the quarter is already drawn into it, so
        // the copy needs no resampling.
        const auto [x, fractionX] = gridOf(dot->center.x() * ratio);
        const auto [y, fractionY] = gridOf(dot->center.y() * ratio);
        const int half = pictureHalf(dot->step, ratio);
        const QPixmap& picture = dotPicture(
            dot->step,
            QPointF(static_cast<double>(fractionX) / kFractions, static_cast<double>(fractionY) / kFractions),
            ratio);
        CachedPicture::drawClipped(painter, reached, QPointF((x - half) / ratio, (y - half) / ratio),
                                   picture);
    }
}
