/*
 * Keeps a pulsing highlight behind a control by watching the control's events. introHint finds or
 * creates the highlight through a property on the control, and set() passes changes to follow(),
 * which copies the control's parent, place and visibility and then lets startOrStop() decide
 * whether frames are needed. The opacity is worked out from the clock at each paint, so no
 * animation state is stored beyond the start time.
 */
#include "Features/MainWindow/Views/IntroHint.h"

#include "Shared/UIComponents/DesignSystem/TavrinMotion.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/FrameClock.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

constexpr const char* kHintProperty = "tavrinIntroHint";
// The pulse is slow: a few frames a second more would change nothing seen.
constexpr double kFrameRate = 30;
constexpr double kBorderOpacity = 0.45;

} // namespace

double IntroHint::opacityAt(double elapsed, bool reduceMotion) {
    if (reduceMotion) {
        return kSteadyOpacity;
    }
    if (!std::isfinite(elapsed) || elapsed <= 0) {
        return kDimOpacity;
    }
    // A full cycle lasts 3.2 seconds, rising in the first half and falling in the second. At 4.0
    // seconds the phase is 0.8, halfway up; at 5.6 it is 2.4, halfway down.
    const double phase = std::fmod(elapsed, 2 * kHalfPeriod);
    const bool rising = phase < kHalfPeriod;
    const double eased = TavrinMotion::easeInEaseOut((rising ? phase : phase - kHalfPeriod) / kHalfPeriod);
    const double brightness = rising ? eased : 1 - eased;
    return kDimOpacity + (kBrightOpacity - kDimOpacity) * brightness;
}

// An inset of -6 turns a control of 100 by 30 into an area of 112 by 36, since the vertical inset
// is halved.
QRectF IntroHint::area(const QRectF& control, double inset) {
    return control.adjusted(inset, inset * 0.5, -inset, -inset * 0.5);
}

IntroHint* IntroHint::of(const QWidget* target) {
    if (target == nullptr) {
        return nullptr;
    }
    return qobject_cast<IntroHint*>(target->property(kHintProperty).value<QObject*>());
}

IntroHint::IntroHint(QWidget* target) : target_(target) {
    setObjectName(QStringLiteral("introHint"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    clock_ = std::make_unique<FrameClock>(this);
    // The property is how of() finds the highlight again, so a control gets one highlight however
    // often it is marked.
    target->setProperty(kHintProperty, QVariant::fromValue<QObject*>(this));
    target->installEventFilter(this);
    // The highlight is the control's sibling, not its child, so it would otherwise outlive a
    // control that is deleted alone.
    connect(target, &QObject::destroyed, this, &QObject::deleteLater);
    reduceMotion_ = ViewTiming::subscribeReducesMotionChanges([this] {
        startOrStop();
        // Under reduce motion no frames arrive, so this repaint is what brings up the steady
        // opacity.
        update();
    });
}

IntroHint::~IntroHint() {
    if (target_) {
        target_->removeEventFilter(this);
        target_->setProperty(kHintProperty, QVariant());
    }
}

double IntroHint::opacity() const {
    const bool reduces = ViewTiming::reducesMotion();
    return opacityAt(reduces ? 0 : clock_->now() - pulseStart_, reduces);
}

void IntroHint::set(bool isOn, double inset) {
    const bool changed = isOn != isOn_ || inset != inset_;
    isOn_ = isOn;
    inset_ = inset;
    if (changed) {
        follow();
    }
}

void IntroHint::follow() {
    QWidget* parent = target_ ? target_->parentWidget() : nullptr;
    if (parent != parentWidget()) {
        // Must come before stackUnder, which works only between siblings. It also hides the
        // highlight, and setVisible below settles that.
        setParent(parent);
    }
    const bool shows = isOn_ && parent != nullptr && target_->isVisibleTo(parent);
    if (shows) {
        setGeometry(area(QRectF(target_->geometry()), inset_).toAlignedRect());
        stackUnder(target_);
    }
    setVisible(shows);
    startOrStop();
}

void IntroHint::startOrStop() {
    const bool pulses = isVisibleTo(parentWidget()) && isOn_ && !ViewTiming::reducesMotion();
    if (!pulses) {
        frames_.reset();
        return;
    }
    // A running pulse keeps its start time, so moving or resizing the control does not throw it
    // back to the dim phase.
    if (!frames_) {
        pulseStart_ = clock_->now();
        frames_ = clock_->subscribe([](double) {}, kFrameRate);
    }
}

bool IntroHint::eventFilter(QObject* watched, QEvent* event) {
    if (watched == target_) {
        switch (event->type()) {
        case QEvent::ParentChange:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ZOrderChange:
            follow();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void IntroHint::paintEvent(QPaintEvent*) {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity());
    // Half a point in from the edge, the 1-point border stays whole inside the widget.
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setBrush(toQColor(theme.accentSoft()));
    TavrinRGB border = theme.accent();
    // The painter's opacity multiplies this again: at the steady 0.8 the border has 0.8 * 0.45 =
    // 0.36 of the accent's alpha.
    border.alpha *= kBorderOpacity;
    painter.setPen(QPen(toQColor(border), 1));
    painter.drawRoundedRect(bounds, kCornerRadius, kCornerRadius);
}

void introHint(QWidget* target, bool isOn, double inset) {
    if (target == nullptr) {
        return;
    }
    IntroHint* hint = IntroHint::of(target);
    if (hint == nullptr) {
        // A control that was never marked needs no highlight just to be told it is off.
        if (!isOn) {
            return;
        }
        hint = new IntroHint(target);
    }
    hint->set(isOn, inset);
}
