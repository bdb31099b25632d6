/*
 * Strokes the rings the pulse model gives for the time passed in, as circles without a fill. The
 * model is handed over to the host view at construction and read back through pulse().
 */
#include "Shared/UIComponents/DesignSystem/Components/Effects/Views/LightPulseView.h"

#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QPainter>
#include <QPen>

LightPulseView::LightPulseView(bool isActive, QWidget* parent)
    : LightEffectHostView(
          std::make_unique<PulseLayerModel>(isActive, ViewTiming::runLoop(), ViewTiming::clock()),
          /*shaped=*/true, parent) {}

void LightPulseView::paintEffect(QPainter& painter, double now) {
    painter.setBrush(Qt::NoBrush);
    for (const auto& ring : pulse().frame(now)) {
        if (ring.opacity <= 0 || ring.radius <= 0) {
            continue;
        }
        // The ring's opacity scales its colour's own alpha: 0.5 on an alpha of 0.8 strokes at 0.4.
        QPen pen(toQColor(ring.stroke, ring.stroke.alpha * ring.opacity));
        pen.setWidthF(ring.lineWidth);
        painter.setPen(pen);
        painter.drawEllipse(QPointF(ring.center.x, ring.center.y), ring.radius, ring.radius);
    }
}
