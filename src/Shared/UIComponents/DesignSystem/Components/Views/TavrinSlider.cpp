/*
 * Sends presses, drags, keys and the requests of assistive tools through pick(), which steps the
 * value, repaints, announces the change and runs the callback. The caller's own way in is
 * setValue(), which only clamps and repaints, so a caller can answer a callback with it without
 * starting a loop. SliderLayout converts between values and positions both ways, from the same
 * range and width, so the knob is drawn where a press would pick it.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSlider.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr double kKnobShadowOpacity = 0.3;
constexpr double kKnobShadowBlur = 1.5;
constexpr double kKnobShadowOffsetY = 0.5;

// A slider to assistive tools: named by its label, with its value to read and set.
class SliderAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SliderAccessible(TavrinSlider* slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

    // The cast to the value interface comes before the conversion to a plain pointer, because as
    // the second base it lies at another address than the object itself.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this)
                                                   : QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            return QString::fromStdString(slider()->label());
        }
        if (kind == QAccessible::Value) {
            return QString::number(slider()->value());
        }
        return QAccessibleWidget::text(kind);
    }
    QVariant currentValue() const override { return slider()->value(); }
    void setCurrentValue(const QVariant& value) override {
        // A disabled slider and a value that is no number are passed over. Anything else goes the
        // user's way, so it is stepped and the callback runs.
        if (slider()->isEnabled() && value.canConvert<double>()) {
            slider()->pick(value.toDouble());
        }
    }
    QVariant maximumValue() const override { return slider()->range().maximum; }
    QVariant minimumValue() const override { return slider()->range().minimum; }
    // A range without a step reports 0.
    QVariant minimumStepSize() const override { return slider()->range().step.value_or(0.0); }

private:
    TavrinSlider* slider() const { return static_cast<TavrinSlider*>(widget()); }
};

} // namespace

// The value is clamped with the parameter, not the member: value_ is declared before range_ and so
// is initialised while range_ is still unset.
TavrinSlider::TavrinSlider(double value, SliderLayout::Range range, std::string label, QWidget* parent)
    : QWidget(parent), value_(SliderLayout::clamped(range, value)), range_(range), label_(std::move(label)) {
    installAccessibleInterface<TavrinSlider, SliderAccessible>();
    setAttribute(Qt::WA_TranslucentBackground);
    // Reached with the Tab key only; a click moves the knob without taking the focus from where it
    // is.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(QString::fromStdString(label_));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(static_cast<int>(SliderLayout::kHeight));
    // Repaints on every kind of change, not just the theme, since painting also depends on whether
    // the environment is enabled.
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { update(); });
}

TavrinSlider::~TavrinSlider() = default;

void TavrinSlider::setValue(double value) {
    // Compared after clamping: on a range of 0 to 10 already at 10, setting 12 changes nothing and
    // repaints nothing. The value is not stepped, so one between steps stays there.
    const double shown = SliderLayout::clamped(range_, value);
    if (shown == value_) {
        return;
    }
    value_ = shown;
    update();
}

void TavrinSlider::setOnValueChange(std::function<void(double)> onChange) {
    onChange_ = std::move(onChange);
}

QPointF TavrinSlider::knobCentre() const {
    return {SliderLayout::knobCentreX(range_, value_, width()), height() / 2.0};
}

void TavrinSlider::pick(double value) {
    // Stored before anything is told, so that tools and the callback read the new value. An
    // unchanged value is not filtered out: End pressed at the maximum reports the maximum again.
    value_ = SliderLayout::stepped(range_, value);
    update();
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, value_);
        QAccessible::updateAccessibility(&event);
    }
    // Last: the callback may set a value back or even delete us.
    if (onChange_) {
        // Runs a copy, because the callback may replace onChange_ or delete the slider, and either
        // would destroy the function while it runs.
        auto onChange = onChange_;
        onChange(value_);
    }
}

// The press that starts a drag arrives with dragging_ still false, so it gets past the check
// below. If the next two moves both give 4, only the first is reported.
void TavrinSlider::pickAt(double x) {
    const double picked = SliderLayout::valueAt(range_, x, width());
    // A drag reports each step it reaches, not each pixel it moves.
    if (dragging_ && picked == value_) {
        return;
    }
    pick(picked);
}

QSize TavrinSlider::sizeHint() const {
    return {static_cast<int>(SliderLayout::kIdealWidth), static_cast<int>(SliderLayout::kHeight)};
}

QSize TavrinSlider::minimumSizeHint() const {
    return {static_cast<int>(SliderLayout::kMinimumWidth), static_cast<int>(SliderLayout::kHeight)};
}

void TavrinSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // A press is a choice of its own, also on the value already shown.
    pickAt(event->position().x());
    dragging_ = true;
    event->accept();
}

void TavrinSlider::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    pickAt(event->position().x());
    event->accept();
}

void TavrinSlider::mouseReleaseEvent(QMouseEvent* event) {
    // Only the left button ends a drag; releasing another one meanwhile leaves it going.
    if (event->button() == Qt::LeftButton && dragging_) {
        dragging_ = false;
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void TavrinSlider::keyPressEvent(QKeyEvent* event) {
    // Arrow keys step from the current value, the sign giving the direction. Unknown keys go to
    // the base class, which leaves them for the parent to handle.
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        pick(SliderLayout::keyStep(range_, value_, -1));
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        pick(SliderLayout::keyStep(range_, value_, 1));
        break;
    case Qt::Key_Home:
        pick(range_.minimum);
        break;
    case Qt::Key_End:
        pick(range_.maximum);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TavrinSlider::focusInEvent(QFocusEvent* event) {
    // The reason is kept because the ring is drawn only when the focus came by keyboard, not when
    // it was set some other way.
    keyboardFocus_ = isKeyboardFocusReason(event->reason());
    update();
    QWidget::focusInEvent(event);
}

void TavrinSlider::focusOutEvent(QFocusEvent* event) {
    keyboardFocus_ = false;
    update();
    QWidget::focusOutEvent(event);
}

void TavrinSlider::paintEvent(QPaintEvent*) {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!ViewEnvironment::isEnabled(this)) {
        // Set before the first shape, so it fades the track, fill, knob and ring alike.
        painter.setOpacity(SliderLayout::kDisabledOpacity);
    }
    const double w = width();
    const double h = height();
    const double radius = SliderLayout::kKnobDiameter / 2;
    // Inset by the knob's radius at both ends, so the knob stays inside the widget at the limits:
    // with a knob of 16 in a width of 200, the track runs from 8 to 192. A widget narrower than
    // the knob gets a track of zero width, not a negative one.
    const QRectF track(radius, (h - SliderLayout::kTrackHeight) / 2, std::max(0.0, w - 2 * radius),
                       SliderLayout::kTrackHeight);
    const double trackRadius = SliderLayout::kTrackHeight / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(theme.track()));
    painter.drawPath(ControlPainting::roundedShape(track, trackRadius));

    const QPointF centre = knobCentre();
    QRectF fill = track;
    // The fill ends at the knob's centre, so its rounded end is hidden under the knob, which is
    // painted later.
    fill.setRight(centre.x());
    painter.setBrush(toQColor(theme.accent()));
    painter.drawPath(ControlPainting::roundedShape(fill, trackRadius));

    const QRectF knob(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    // The shadow goes down before the knob, so that only the part reaching beyond the knob shows.
    ControlPainting::softShadow(painter, knob, radius, QColor::fromRgbF(0, 0, 0, kKnobShadowOpacity),
                                kKnobShadowBlur, kKnobShadowOffsetY);
    ControlPainting::fillOutlined(painter, knob, radius, toQColor(theme.knob()), 1,
                                  toQColor(theme.hairline()));
    if (keyboardFocus_) {
        ControlPainting::focusRing(painter, knob, radius, theme);
    }
}
