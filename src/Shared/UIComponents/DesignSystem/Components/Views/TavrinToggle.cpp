/*
 * Shows one boolean as a capsule switch and keeps the value, the knob and what assistive tools
 * read in step. Clicks and assistive actions meet in write(), which stores the value, moves the
 * knob, repaints, announces the change and runs the callback; setIsOn() is the caller's way in and
 * skips the last two. Painting follows the knob's current position rather than the value, so
 * colours and knob move together during a slide. The size comes from the metrics for the
 * surroundings and is applied again when the environment reports a window change.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToggle.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"

#include "Core/Localization/Loc.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <mutex>

namespace {

// What assistive technologies see: one check-box-like switch named by the
// label, whose value reads "on" or "off" in the app's language, and which
// they can flip directly.
class ToggleAccessible final : public QAccessibleWidget {
public:
    explicit ToggleAccessible(TavrinToggle* toggle) : QAccessibleWidget(toggle, QAccessible::CheckBox) {}

    // Name and value are read from the switch at each query, so there is no copy here to refresh
    // when they change.
    QString text(QAccessible::Text kind) const override {
        switch (kind) {
        case QAccessible::Name:
            return QString::fromStdString(toggle()->label());
        case QAccessible::Value:
            return QString::fromStdString(loc(ToggleLayout::accessibilityValueKey(toggle()->isOn())));
        default:
            return QAccessibleWidget::text(kind);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // QAccessibleWidget supplies the general flags such as focus and enabled but knows nothing
        // of checking, so these two are added to its answer.
        state.checkable = true;
        state.checked = toggle()->isOn();
        return state;
    }

    QStringList actionNames() const override {
        return {QAccessibleActionInterface::toggleAction(), QAccessibleActionInterface::pressAction()};
    }

    void doAction(const QString& name) override {
        // Disabled widgets get no clicks, but an action arrives here directly, so the enabled
        // state has to be tested by hand.
        if (!toggle()->isEnabled()) {
            return;
        }
        if (name == QAccessibleActionInterface::toggleAction() ||
            name == QAccessibleActionInterface::pressAction()) {
            toggle()->flipWithoutAnimation();
        }
    }

private:
    // The cast holds because the constructor takes only a TavrinToggle.
    TavrinToggle* toggle() const { return static_cast<TavrinToggle*>(widget()); }
};

} // namespace

// frameClock_ has to be declared before knob_, which is constructed with it. The knob starts at
// the end that matches the value, so a new switch does not slide into place.
TavrinToggle::TavrinToggle(bool isOn, std::string label, QWidget* parent)
    : ControlButton(parent), isOn_(isOn), label_(std::move(label)), frameClock_(this),
      knob_(frameClock_, isOn ? 1 : 0) {
    installAccessibleInterface<TavrinToggle, ToggleAccessible>();
    setAttribute(Qt::WA_TranslucentBackground);
    // Reached by Tab like any switch of a settings page, without taking the
    // keyboard away from a text field when clicked.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(QString::fromStdString(label_));
    connect(this, &QAbstractButton::clicked, this, [this] { flip(); });
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::isWindowChanged) != 0U) {
            applyMetrics();
        }
        update();
    });
    applyMetrics();
}

TavrinToggle::~TavrinToggle() = default;

ToggleLayout::Metrics TavrinToggle::metrics() const {
    return ToggleLayout::metrics(ViewEnvironment::isWindow(this));
}

void TavrinToggle::applyMetrics() {
    const auto m = metrics();
    // A fixed size keeps layouts from stretching the switch. Fractions are cut off exactly as in
    // sizeHint(), so the two agree.
    setFixedSize(static_cast<int>(m.width), static_cast<int>(m.height));
    updateGeometry();
    update();
}

QSize TavrinToggle::sizeHint() const {
    const auto m = metrics();
    return {static_cast<int>(m.width), static_cast<int>(m.height)};
}

void TavrinToggle::setIsOn(bool isOn) {
    // Both the value and the knob's target must match. If the user flips to on and the callback
    // hands true back, isOn_ is true and the target already 1, so the running slide goes on
    // instead of being cut short by jumpTo().
    if (isOn == isOn_ && knob_.target() == (isOn ? 1 : 0)) {
        return;
    }
    isOn_ = isOn;
    knob_.jumpTo(isOn ? 1 : 0);
    update();
}

void TavrinToggle::setOnIsOnChange(std::function<void(bool)> onChange) {
    onChange_ = std::move(onChange);
}

void TavrinToggle::setLabel(std::string label) {
    label_ = std::move(label);
    setAccessibleName(QString::fromStdString(label_));
}

void TavrinToggle::flip() {
    write(!isOn_, true);
}

void TavrinToggle::flipWithoutAnimation() {
    write(!isOn_, false);
}

void TavrinToggle::write(bool isOn, bool animated) {
    // Stored before the announcement below, since an assistive tool that reacts to it reads isOn()
    // back.
    isOn_ = isOn;
    if (animated) {
        knob_.animateTo(isOn ? 1 : 0, TavrinMotion::standard(ViewTiming::reducesMotion()));
    } else {
        knob_.jumpTo(isOn ? 1 : 0);
    }
    update();
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        // The flags in this event say which states changed, not their new values, so checked is
        // set when switching off too.
        changed.checked = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
    // Last: the callback may set the same value back or even delete us.
    if (onChange_) {
        // The copy keeps the running function alive if the callback replaces onChange_ or deletes
        // the switch. No member may be touched after the call.
        auto onChange = onChange_;
        onChange(isOn);
    }
}

bool TavrinToggle::hitButton(const QPoint& pos) const {
    // The corners of the box outside the rounded ends do not count as a hit.
    return ControlPainting::roundedShape(QRectF(rect()), height() / 2.0).contains(QPointF(pos));
}

void TavrinToggle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const double opacity = ToggleLayout::opacity(ViewEnvironment::isEnabled(this));
    if (opacity >= 1) {
        paintSwitch(painter);
        return;
    }
    // Track, border and knob dim as one picture: dimmed one by one, the
    // track would show through the knob.
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels so that the dimmed switch stays sharp: at a ratio of 2, a 40 by 24
    // widget gets an 80 by 48 image, while drawing still uses widget coordinates.
    QImage layer(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the image is drawn.
        QPainter layerPainter(&layer);
        paintSwitch(layerPainter);
    }
    painter.setOpacity(opacity);
    painter.drawImage(QPointF(0, 0), layer);
}

void TavrinToggle::paintSwitch(QPainter& painter) const {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    const auto m = metrics();
    const double position = knob_.value();
    const QRectF track(0, 0, m.width, m.height);
    const double radius = m.height / 2;

    painter.setRenderHint(QPainter::Antialiasing);
    ControlPainting::fillOutlined(
        painter, track, radius, toQColor(ToggleLayout::trackFillAt(theme, position)),
        ToggleLayout::kBorderWidth, toQColor(ToggleLayout::borderAt(theme, position)));

    const double diameter = m.knobDiameter();
    const QRectF knob(ToggleLayout::knobX(m, position), ToggleLayout::Metrics::kKnobInset(), diameter,
                      diameter);
    // Drawn before the knob, which then covers all but the shadow's outer part.
    ControlPainting::softShadow(painter, knob, diameter / 2,
                                QColor::fromRgbF(0, 0, 0, ToggleLayout::kKnobShadowOpacity),
                                ToggleLayout::kKnobShadowRadius, ToggleLayout::kKnobShadowOffsetY);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(ToggleLayout::knob(theme)));
    painter.drawEllipse(knob);

    if (hasKeyboardFocus()) {
        ControlPainting::focusRing(painter, track, radius, theme);
    }
}
