/*
 * Paints the particle model's current frame as radial gradients. The host view is told the effect
 * is not shaped, so neither showing the widget nor a window event relaunches it.
 */
#include "Shared/UIComponents/DesignSystem/Components/Effects/Views/ArtworkParticlesView.h"

#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QPainter>
#include <QRadialGradient>

ArtworkParticlesView::ArtworkParticlesView(bool isActive, QWidget* parent)
    : LightEffectHostView(
          std::make_unique<ParticleEmitterModel>(isActive, ViewTiming::runLoop(), ViewTiming::clock()),
          /*shaped=*/false, parent) {}

void ArtworkParticlesView::paintEffect(QPainter& painter, double now) {
    painter.setPen(Qt::NoPen);
    // Older cells come first, so dots in new colours cover retired ones.
    for (const auto& p : particles().frame(now)) {
        if (p.radius <= 0) {
            continue;
        }
        // The sprite: opaque at the centre, clear at the rim, in the cell's colour.
        const QPointF centre(p.center.x, p.center.y);
        QRadialGradient gradient(centre, p.radius);
        gradient.setColorAt(0, toQColor(p.color));
        // The same colour at alpha zero: only transparency changes outward.
        gradient.setColorAt(1, toQColor(p.color, 0));
        painter.setBrush(gradient);
        painter.drawEllipse(centre, p.radius, p.radius);
    }
}
