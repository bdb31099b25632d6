/*
 * Draws a round button whose look is mixed from four faces: active or not, hovered or not. Setters
 * store state and ask for a repaint; paintFace() then takes the colours from face() and the shape
 * from circle(), which faceShape() uses as well. Two animators carry the active state because the
 * fill may glide to its new colour while the symbol follows its own timing.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"

#include "Shared/UIComponents/DesignSystem/Components/SymbolColorChangesInstantly.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinButtonMetrics.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/Views/PlainText.h"
#include "Shared/UIComponents/Views/SymbolImage.h"

#include <QPainter>
#include <cmath>

// Both animators start at their end value, 0 or 1, so a button created active shows that at once
// instead of animating into it.
TavrinIconButton::TavrinIconButton(const QString& systemImage, const QString& label, bool isActive,
                                   bool isDestructive, std::optional<double> size, std::optional<QColor> tint,
                                   Action action, QWidget* parent)
    : TavrinButtonBase(Style::pressable, HoverMotion::animated, parent), systemImage_(systemImage),
      isDestructive_(isDestructive), size_(size), tint_(std::move(tint)),
      active_(frameClock(), isActive ? 1 : 0), symbolActive_(frameClock(), isActive ? 1 : 0) {
    setAction(std::move(action));
    setLabel(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

TavrinIconButton::TavrinIconButton(const QString& systemImage, const QString& label, Action action,
                                   QWidget* parent)
    : TavrinIconButton(systemImage, label, false, false, std::nullopt, std::nullopt, std::move(action),
                       parent) {}

void TavrinIconButton::setSystemImage(const QString& systemImage) {
    systemImage_ = systemImage;
    update();
}

// The label is the only text this button has, so tooltip and accessible name are set together and
// cannot drift apart.
void TavrinIconButton::setLabel(const QString& label) {
    label_ = label;
    setToolTip(plainToolTip(label_));
    setAccessibleName(label_);
}

void TavrinIconButton::setActive(bool isActive, const std::optional<TavrinAnimationCurve>& animation) {
    // The old state is read from the target, not the current value, so a switch made in the middle
    // of an animation still compares the two intended states. It has to be read before
    // symbolActive_ moves.
    const bool before = symbolActive_.target() > 0.5;
    active_.moveTo(isActive ? 1 : 0, animation);
    // The symbol gets its own animation argument, worked out from the old state, the new state and
    // the caller's animation.
    symbolActive_.moveTo(isActive ? 1 : 0, symbolColorChangesInstantly(before, isActive, animation));
    update();
}

void TavrinIconButton::setDestructive(bool isDestructive) {
    isDestructive_ = isDestructive;
    update();
}

void TavrinIconButton::setSize(std::optional<double> size) {
    size_ = size;
    // The size feeds sizeHint(), unlike the other setters' values, so this goes through refresh()
    // and not a bare update().
    refresh();
}

void TavrinIconButton::setTint(std::optional<QColor> tint) {
    tint_ = std::move(tint);
    update();
}

double TavrinIconButton::diameter() const {
    return TavrinButtonMetrics::iconDiameter(isWindowContext(), size_);
}

double TavrinIconButton::symbolSize() const {
    return TavrinButtonMetrics::iconSymbolSize(diameter());
}

// An invalid QColor counts as no tint. The colour is turned into RGB first, whatever model it was
// given in, and its alpha is kept.
std::optional<TavrinRGB> TavrinIconButton::tintColor() const {
    if (!tint_ || !tint_->isValid()) {
        return std::nullopt;
    }
    const QColor rgb = tint_->toRgb();
    return TavrinRGB(rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF());
}

// Mixes in two steps: first rest and hover within each active state, then the two results by the
// fill's progress. With hover at 0.25 and the fill at 0.5, the inactive and active pairs are each
// mixed at 0.25, and those two faces at 0.5.
TavrinButtonFace TavrinIconButton::face() const {
    const TavrinTheme current = theme();
    const auto tint = tintColor();
    const bool enabled = isEnabled();
    const auto at = [&](bool active, bool hovered) {
        return TavrinButtonColors::icon(current, active, isDestructive_, tint, enabled, hovered);
    };
    const double hover = hoverAmount();
    const auto blendHover = [&](bool active) {
        return TavrinButtonColors::interpolated(at(active, false), at(active, true), hover);
    };
    TavrinButtonFace shown =
        TavrinButtonColors::interpolated(blendHover(false), blendHover(true), active_.value());
    // Symbol and title colours come from the unhovered faces and the symbol's own animator, so
    // neither hovering nor the fill's progress changes them. The fill, border and opacity stay as
    // mixed above.
    const TavrinButtonFace symbolFace =
        TavrinButtonColors::interpolated(at(false, false), at(true, false), symbolActive_.value());
    shown.symbol = symbolFace.symbol;
    shown.title = symbolFace.title;
    return shown;
}

QSize TavrinIconButton::sizeHint() const {
    const int side = static_cast<int>(std::lround(diameter()));
    return {side, side};
}

// The circle shrinks to fit and stays centred: a diameter of 28 in bounds of 20 by 30 gives a
// circle 20 across, 5 from the top.
QRectF TavrinIconButton::circle(const QRectF& bounds) const {
    const double d = std::min({diameter(), bounds.width(), bounds.height()});
    return {bounds.center().x() - d / 2, bounds.center().y() - d / 2, d, d};
}

QPainterPath TavrinIconButton::faceShape(const QRectF& bounds) const {
    QPainterPath path;
    path.addEllipse(circle(bounds));
    return path;
}

void TavrinIconButton::paintFace(QPainter& painter, const QRectF& bounds) {
    const TavrinButtonFace colors = face();
    const QRectF round = circle(bounds);
    painter.save();
    // Multiplied so that an opacity already set on the painter still applies; restore() puts it
    // back.
    painter.setOpacity(painter.opacity() * colors.opacity);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(colors.fill));
    painter.drawEllipse(round);
    if (colors.border) {
        // A pen is centred on its path, so the outline is pulled in by half its width to keep its
        // outer edge on the circle's edge.
        const double inset = TavrinButtonMetrics::borderWidth / 2;
        QPen pen(toQColor(*colors.border));
        pen.setWidthF(TavrinButtonMetrics::borderWidth);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(round.adjusted(inset, inset, -inset, -inset));
    }
    const double glyph = symbolSize();
    SymbolImage::paint(painter,
                       QRectF(round.center().x() - glyph / 2, round.center().y() - glyph / 2, glyph, glyph),
                       systemImage_.toStdString(), toQColor(colors.symbol));
    painter.restore();
}
