/*
 * Paints a track, a gradient fill and an optional knob from one stored value, and reports that
 * value to assistive technologies. The value is kept exactly as given; fillRect(), knobRect() and
 * accessibleValue() each hand it to ProgressBarLayout, which turns it into positions and text.
 * Setters store the new state first and then ask for a repaint, and those that affect the size go
 * through applyHeight(). Theme and accent role are not stored but read again at each paint.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinProgressBar.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"

#include "Core/Localization/LocalizationManager.h"
#include "Shared/UIComponents/DesignSystem/Components/ProgressBarLayout.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLinearGradient>
#include <QPainter>
#include <cmath>
#include <mutex>

namespace {

constexpr int kPreferredWidth = 120;

// One element with a value and no name: callers put any label beside it.
class ProgressBarAccessible final : public QAccessibleWidget {
public:
    explicit ProgressBarAccessible(TavrinProgressBar* bar)
        : QAccessibleWidget(bar, QAccessible::ProgressBar) {}

    // The value is asked from the bar at each query, so it cannot lag behind setValue(). The name
    // is deliberately empty, and the other kinds of text come from the widget's own properties.
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return static_cast<TavrinProgressBar*>(widget())->accessibleValue();
        }
        if (kind == QAccessible::Name) {
            return {};
        }
        return QAccessibleWidget::text(kind);
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

// A QColor may be held in another model such as HSV, so it is converted to RGB before its channels
// are read as fractions from 0 to 1.
TavrinRGB toRGB(const QColor& color) {
    const QColor rgb = color.toRgb();
    return {rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF()};
}

} // namespace

TavrinProgressBar::TavrinProgressBar(double value, double height, bool showsKnob, std::optional<QColor> color,
                                     QWidget* parent)
    : QWidget(parent), value_(value), height_(height), showsKnob_(showsKnob),
      overrideColor_(std::move(color)) {
    installAccessibleInterface<TavrinProgressBar, ProgressBarAccessible>();
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Any change of the environment repaints, whatever its kind, because paintEvent() looks up
    // both theme and accent role afresh.
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { update(); });
    applyHeight();
}

TavrinProgressBar::~TavrinProgressBar() = default;

void TavrinProgressBar::setValue(double value) {
    // NaN never equals itself; without this every repeated NaN would repaint and announce.
    if (value == value_ || (std::isnan(value) && std::isnan(value_))) {
        return;
    }
    // The value must be stored before the announcement, since announceValue() builds its text from
    // value_.
    value_ = value;
    update();
    announceValue();
}

void TavrinProgressBar::setBarHeight(double height) {
    height_ = height;
    applyHeight();
}

void TavrinProgressBar::setShowsKnob(bool showsKnob) {
    showsKnob_ = showsKnob;
    applyHeight();
}

void TavrinProgressBar::setOverrideColor(std::optional<QColor> color) {
    overrideColor_ = std::move(color);
    update();
}

void TavrinProgressBar::applyHeight() {
    setFixedHeight(static_cast<int>(std::ceil(ProgressBarLayout::frameHeight(height_, showsKnob_))));
    updateGeometry();
    update();
}

void TavrinProgressBar::announceValue() {
    // Without a listening assistive technology the localized text is not even built.
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, accessibleValue());
        QAccessible::updateAccessibility(&event);
    }
}

QString TavrinProgressBar::accessibleValue() const {
    return QString::fromStdString(
        ProgressBarLayout::accessibilityValue(value_, LocalizationManager::appLocale()));
}

// Uses the widget's actual, rounded-up height, so the fill covers the track from top to bottom.
QRectF TavrinProgressBar::fillRect() const {
    return {0, 0, ProgressBarLayout::fillWidth(width(), value_, height_), static_cast<double>(height())};
}

std::optional<QRectF> TavrinProgressBar::knobRect() const {
    if (!showsKnob_) {
        return std::nullopt;
    }
    const double diameter = ProgressBarLayout::kKnobDiameter;
    // Centred vertically: a 10-point knob in a 16-point widget has its top at (16 - 10) / 2 = 3.
    return QRectF(ProgressBarLayout::knobX(width(), value_), (height() - diameter) / 2, diameter, diameter);
}

QSize TavrinProgressBar::sizeHint() const {
    return {kPreferredWidth,
            static_cast<int>(std::ceil(ProgressBarLayout::frameHeight(height_, showsKnob_)))};
}

// A minimum width of zero lets a layout squeeze the bar below its preferred width, while the
// height stays as it is.
QSize TavrinProgressBar::minimumSizeHint() const {
    return {0, sizeHint().height()};
}

// The order matters: the track lies at the bottom, the fill covers its start, and the knob with
// its shadow goes over both.
void TavrinProgressBar::paintEvent(QPaintEvent*) {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    const TavrinAccentRole role = ViewEnvironment::accentRole(this);
    const double h = height();

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    const QRectF track(0, 0, width(), h);
    painter.setBrush(toQColor(ProgressBarLayout::trackColor(theme)));
    painter.drawPath(ControlPainting::roundedShape(track, h / 2));

    const QRectF fill = fillRect();
    // An empty fill is skipped; its gradient would start and end at the same point.
    if (fill.width() > 0) {
        const std::optional<TavrinRGB> override =
            overrideColor_.has_value() ? std::optional<TavrinRGB>(toRGB(*overrideColor_)) : std::nullopt;
        const auto [start, end] = ProgressBarLayout::fillColors(theme, role, override);
        // The gradient spans the fill itself, so a short fill still shows
        // both ends of it.
        QLinearGradient gradient(fill.topLeft(), fill.topRight());
        gradient.setColorAt(0, toQColor(start));
        gradient.setColorAt(1, toQColor(end));
        painter.setBrush(gradient);
        painter.drawPath(ControlPainting::roundedShape(fill, h / 2));
    }

    if (const auto knob = knobRect()) {
        const double diameter = ProgressBarLayout::kKnobDiameter;
        ControlPainting::softShadow(painter, *knob, diameter / 2,
                                    QColor::fromRgbF(0, 0, 0, ProgressBarLayout::kKnobShadowOpacity),
                                    ProgressBarLayout::kKnobShadowRadius, 0);
        // Pen and brush are set again so that the knob does not depend on what the shadow call
        // left in the painter.
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(ProgressBarLayout::knobColor(theme)));
        painter.drawEllipse(*knob);
    }
}
