/*
 * Paints each glow of the aurora model as a circle filled with a radial gradient. The effect is
 * passed as shaped, so the host relaunches it on show and after window events.
 */
#include "Shared/UIComponents/DesignSystem/Components/Effects/Views/LightAuroraView.h"

#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QPainter>
#include <QRadialGradient>

LightAuroraView::LightAuroraView(bool isActive, QWidget* parent)
    : LightEffectHostView(
          std::make_unique<AuroraLayerModel>(isActive, ViewTiming::runLoop(), ViewTiming::clock()),
          /*shaped=*/true, parent) {}

void LightAuroraView::paintEffect(QPainter& painter, double now) {
    painter.setPen(Qt::NoPen);
    for (const auto& spot : aurora().frame(now)) {
        const double radius = spot.side / 2;
        if (radius <= 0) {
            continue;
        }
        const QPointF centre(spot.center.x, spot.center.y);
        QRadialGradient gradient(centre, radius);
        for (const auto& stop : spot.stops) {
            // Qt counts locations from 0 at the centre to 1 at the rim.
            gradient.setColorAt(stop.location, toQColor(stop.color));
        }
        painter.setBrush(gradient);
        painter.drawEllipse(centre, radius, radius);
    }
}
