/*
 * Draws the wave shapes of one moment into an offscreen layer, fades that layer, then copies it to
 * the view. The model gives shapes and fade in view coordinates, and gives no frame when there is
 * nothing to draw.
 */
#include "Shared/UIComponents/DesignSystem/Components/Effects/Views/LightWavesView.h"

#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <cmath>

LightWavesView::LightWavesView(bool isActive, QWidget* parent)
    : LightEffectHostView(
          std::make_unique<WaveLayerModel>(isActive, ViewTiming::runLoop(), ViewTiming::clock()),
          /*shaped=*/true, parent) {}

void LightWavesView::paintEffect(QPainter& painter, double now) {
    const auto frame = waves().frame(now);
    if (!frame) {
        return;
    }
    // The waves overlap inside the band and the band fades as a whole, so
    // they are drawn together first and the fade is applied to the result.
    const QRectF band(frame->band.x, frame->band.y, frame->band.width, frame->band.height);
    // Rounded outwards to whole pixels, then cut to the widget, so the layer is no larger than
    // what can show.
    const QRect area = band.toAlignedRect().intersected(rect());
    if (area.isEmpty()) {
        return;
    }
    QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        // Lets view coordinates be used unchanged: with the area's top at 60, a point at y 75
        // lands on row 15.
        p.translate(-area.topLeft());
        p.setPen(Qt::NoPen);
        for (const auto& shape : frame->shapes) {
            QPolygonF polygon;
            polygon.reserve(static_cast<int>(shape.outline.size()));
            for (const auto& point : shape.outline) {
                polygon << QPointF(point.x, point.y);
            }
            p.setBrush(toQColor(shape.fill));
            p.drawPolygon(polygon);
        }
        // From here a fill only scales what the layer holds by the fill's alpha: halfway from
        // opaqueY to clearY, half remains.
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        QLinearGradient fade(QPointF(0, frame->opaqueY), QPointF(0, frame->clearY));
        fade.setColorAt(0, QColor(0, 0, 0, 255));
        fade.setColorAt(1, QColor(0, 0, 0, 0));
        p.fillRect(QRectF(area), fade);
    }
    painter.drawImage(area.topLeft(), layer);
}
