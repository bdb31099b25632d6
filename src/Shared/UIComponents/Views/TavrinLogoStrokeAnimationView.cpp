/*
 * Plays the mark's animation by asking animation_ for the values of the current time and painting
 * them. Showing the view starts a run, a completed click first resets it and starts one after a
 * short delay, and timers carry the run through its pulse. These steps go through followFrames,
 * which repaints and keeps the frame subscription only as long as something moves. The delayed
 * steps carry the run's token, so one left over from an earlier run changes nothing.
 */
#include "Shared/UIComponents/Views/TavrinLogoStrokeAnimationView.h"

#include "Core/Localization/Loc.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/TavrinLogoShape.h"
#include "Shared/UIComponents/Views/TavrinLogoIconView.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QShowEvent>
#include <cmath>

namespace {

int wholePoints(double size) {
    return static_cast<int>(std::lround(size));
}

double validSize(double size) {
    return std::isfinite(size) && size > 0 ? size : 0;
}

} // namespace

// Members are initialised in the order they are declared, and size_ comes before both paths, so
// these are built from the checked size. Declared after them, it would be read before it had a
// value.
TavrinLogoStrokeAnimationView::TavrinLogoStrokeAnimationView(double size, QWidget* parent)
    : QWidget(parent), size_(validSize(size)), strokePath_(TavrinLogoShape().path({0, 0, size_, size_})),
      markPath_(tavrinLogoPath(QRectF(0, 0, size_, size_))), frameClock_(this) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(QString::fromStdString(loc("Tavrin")));
    setFixedSize(wholePoints(size_), wholePoints(size_));
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { update(); });
}

TavrinLogoStrokeAnimationView::~TavrinLogoStrokeAnimationView() = default;

// The values follow from the time and are not counted up tick by tick, so a late tick does not
// slow the animation down.
TavrinLogoStrokeAnimation::Frame TavrinLogoStrokeAnimationView::frame() const {
    return animation_.frameAt(frameClock_.now());
}

QSize TavrinLogoStrokeAnimationView::sizeHint() const {
    return {wholePoints(size_), wholePoints(size_)};
}

void TavrinLogoStrokeAnimationView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A spontaneous show is the window system's (a minimised window restored,
    // a desktop switched back): the view was on screen all along for the
    // program, so the mark stays as it stands.
    if (!event->spontaneous()) {
        runAnimation();
    }
}

void TavrinLogoStrokeAnimationView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // Taking the press keeps it from the parent and makes Qt send the matching release here,
        // even when the pointer has left the square by then.
        pressed_ = true;
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TavrinLogoStrokeAnimationView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && pressed_) {
        // Cleared before the position is checked, so a release outside the square ends the click
        // without a replay.
        pressed_ = false;
        event->accept();
        // The whole square is the target, not only the painted outline.
        if (rect().contains(event->position().toPoint())) {
            replayAnimation();
        }
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void TavrinLogoStrokeAnimationView::runAnimation() {
    const bool pulse = animation_.start(frameClock_.now(), ViewTiming::reducesMotion());
    if (pulse) {
        // Read after start, so that whatever start does to the run is already in the token the
        // delayed steps are checked against.
        const int token = animation_.run();
        pulseOut_ = platform::Timer::after(
            ViewTiming::runLoop(), TavrinLogoStrokeAnimation::kPulseDelay, [this, token] {
                if (!animation_.pulseOut(frameClock_.now(), token)) {
                    return;
                }
                // The way back is timed from the moment the pulse really went out, not from the
                // start of the run. It has a timer of its own because assigning to pulseOut_ here
                // would replace the timer whose callback is running.
                pulseBack_ = platform::Timer::after(ViewTiming::runLoop(),
                                                    TavrinLogoStrokeAnimation::kPulseOut, [this, token] {
                                                        if (animation_.pulseBack(frameClock_.now(), token)) {
                                                            followFrames();
                                                        }
                                                    });
                // The mark may have come to rest before the pulse, with the frame subscription
                // cancelled; this takes it up again.
                followFrames();
            });
    }
    followFrames();
}

void TavrinLogoStrokeAnimationView::replayAnimation() {
    animation_.replay(frameClock_.now());
    const int token = animation_.run();
    restart_ = platform::Timer::after(ViewTiming::runLoop(), TavrinLogoStrokeAnimation::kRestartDelay,
                                      [this, token] {
                                          // If another run has taken over during the delay, the
                                          // restart is dropped and does not cut into it.
                                          if (animation_.run() == token) {
                                              runAnimation();
                                          }
                                      });
    followFrames();
}

void TavrinLogoStrokeAnimationView::followFrames() {
    // Asked for before the check below, so a state that stands still, such as the finished mark
    // under reduced motion, is painted too.
    update();
    if (!animation_.isMoving(frameClock_.now())) {
        frames_.cancel();
        return;
    }
    // Several steps of one run come through here, and a subscription that is already active serves
    // them all.
    if (!frames_.isActive()) {
        frames_ = frameClock_.subscribe([this](double now) {
            if (!animation_.isMoving(now)) {
                // The clock repaints once more after this tick, with the end state.
                frames_.cancel();
            }
        });
    }
}

void TavrinLogoStrokeAnimationView::paintEvent(QPaintEvent*) {
    if (size_ <= 0) {
        return;
    }
    const TavrinLogoStrokeAnimation::Frame now = frame();
    const QColor ink = toQColor(TavrinLogoShape::markColor(ViewEnvironment::theme(this)));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(size_ / 2, size_ / 2);
    // Scales about the centre instead of the top left corner: at size 40 and scale 1.1 the point
    // 20 stays at 20, while the edge at 0 moves to -2.
    painter.translate(centre);
    painter.scale(now.settleScale, now.settleScale);
    painter.translate(-centre);

    const double fill = std::clamp(now.fillLevel, 0.0, 1.0);
    if (fill > 0) {
        painter.save();
        // The clip grows from the bottom edge: at size 40 a fill of 0.25 shows the strip from 30
        // down to 40. The save and restore around it keep the clip off the line drawn next.
        painter.setClipRect(QRectF(0, size_ * (1 - fill), size_, size_ * fill));
        painter.fillPath(markPath_, ink);
        painter.restore();
    }

    const auto traced = strokePath_.trimmed(now.strokeProgress);
    const double opacity = std::clamp(now.strokeOpacity, 0.0, 1.0);
    // A single point makes no line, so the trace appears once it has two.
    if (traced.size() >= 2 && opacity > 0) {
        QPolygonF line;
        line.reserve(static_cast<qsizetype>(traced.size()));
        for (const auto& p : traced) {
            line.append(QPointF(p.x, p.y));
        }
        QPen pen(ink, TavrinLogoStrokeAnimation::kLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        pen.setMiterLimit(10);
        // Set after the mark is filled, so the fading touches the line alone.
        painter.setOpacity(opacity);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(line);
    }
}
