/*
 * Draws a button face with a fill, an optional border and a row of symbol and caption. Its metrics
 * and colours are derived at each call from the window context, theme, enabled state, hover amount
 * and destructive flag, so a change of the flag needs no more than a repaint.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"

#include <QPainter>

TavrinSecondaryButton::TavrinSecondaryButton(std::optional<QString> title, std::optional<QString> systemImage,
                                             bool isDestructive, bool fillsWidth,
                                             std::optional<double> height, Action action, QWidget* parent)
    : TavrinCaptionedButton(std::nullopt, std::move(systemImage), fillsWidth, height, parent),
      isDestructive_(isDestructive) {
    // Set here rather than passed to the base, so that any virtual call this causes reaches the
    // overrides of this class.
    setAction(std::move(action));
    setTitle(std::move(title));
}

TavrinSecondaryButton::TavrinSecondaryButton(std::optional<QString> title, Action action, QWidget* parent)
    : TavrinSecondaryButton(std::move(title), std::nullopt, false, false, std::nullopt, std::move(action),
                            parent) {}

void TavrinSecondaryButton::setDestructive(bool isDestructive) {
    isDestructive_ = isDestructive;
    update();
}

TavrinButtonLayout TavrinSecondaryButton::layout() const {
    return TavrinButtonMetrics::secondary(isWindowContext(), fixedHeight(), title().has_value(),
                                          fillsWidth());
}

TavrinButtonFace TavrinSecondaryButton::face() const {
    const TavrinTheme current = theme();
    return TavrinButtonColors::interpolated(
        TavrinButtonColors::secondary(current, isDestructive_, isEnabled(), false),
        TavrinButtonColors::secondary(current, isDestructive_, isEnabled(), true), hoverAmount());
}

void TavrinSecondaryButton::paintFace(QPainter& painter, const QRectF& bounds) {
    const TavrinButtonFace colors = face();
    // Opacity, pen and brush are changed below, so the caller's painter state is saved and put
    // back at the end.
    painter.save();
    // Multiplied rather than replaced, so a fade already set on the painter is kept: 0.5 outside
    // and 0.4 here give 0.2 for fill, border and row alike.
    painter.setOpacity(painter.opacity() * colors.opacity);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(colors.fill));
    painter.drawPath(faceShape(bounds));
    // Drawn after the fill, which would otherwise cover it, and only when the current colours
    // include a border.
    if (colors.border) {
        ControlPainting::strokeInside(painter, bounds, layout().cornerRadius,
                                      TavrinButtonMetrics::borderWidth, toQColor(*colors.border));
    }
    row().paint(painter, bounds, layout().horizontalPadding);
    painter.restore();
}
