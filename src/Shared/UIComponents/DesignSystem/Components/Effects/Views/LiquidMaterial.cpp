/*
 * Fills a shape with two flat colours, the second blended over the first; edge smoothing is left
 * to the caller's painter.
 */
#include "Shared/UIComponents/DesignSystem/Components/Effects/Views/LiquidMaterial.h"

#include "Shared/UIComponents/DesignSystem/Components/Effects/Views/LightEffectHostView.h"
#include "Shared/UIComponents/DesignSystem/TavrinTokens.h"

#include <QPainter>
#include <QPainterPath>

namespace LiquidMaterial {

void paint(QPainter& painter, const QPainterPath& shape) {
    // The dark heads-up-display material.
    static const TavrinRGB backdrop = TavrinRGB::fromHex(0x1C1C1E, 0.72);
    // At 0.72 alpha, 28% of what was painted beneath still shows before the tint.
    painter.fillPath(shape, LightEffectHostView::toQColor(backdrop));
    painter.fillPath(shape, LightEffectHostView::toQColor(TavrinTokens::liquidTint));
}

} // namespace LiquidMaterial
