#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPressEffect.h"

#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Adds `brightness` to the unpremultiplied channels of every pixel: for a
// premultiplied pixel of alpha a that is brightness × a on each channel,
// kept between 0 and a so the pixel stays valid.
void shiftBrightness(QImage& image, double brightness) {
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            const int alpha = qAlpha(pixel);
            if (alpha == 0) {
                continue;
            }
            const int shift = static_cast<int>(std::lround(brightness * alpha));
            const auto channel = [&](int value) { return std::clamp(value + shift, 0, alpha); };
            line[x] = qRgba(channel(qRed(pixel)), channel(qGreen(pixel)), channel(qBlue(pixel)), alpha);
        }
    }
}

} // namespace

TavrinPressEffect::TavrinPressEffect(FrameClock& clock) : pressed_(clock) {}

void TavrinPressEffect::setPressed(bool isPressed) {
    pressed_.animateTo(isPressed ? 1 : 0, TavrinPressStyle::curve(ViewTiming::reducesMotion()));
}

void TavrinPressEffect::paint(QPainter& painter, const QRectF& bounds, const FacePainter& drawFace) const {
    paint(painter, bounds, look(), drawFace);
}

void TavrinPressEffect::paint(QPainter& painter, const QRectF& bounds, const TavrinPressLook& look,
                              const FacePainter& drawFace) {
    if (!drawFace) {
        return;
    }
    const bool scaled = look.scale != 1;
    const bool shifted = look.brightness != 0;
    if (!scaled && !shifted) {
        drawFace(painter);
        return;
    }
    painter.save();
    if (scaled) {
        const QPointF centre = bounds.center();
        painter.translate(centre);
        painter.scale(look.scale, look.scale);
        painter.translate(-centre);
    }
    if (!shifted) {
        drawFace(painter);
        painter.restore();
        return;
    }
    // The darkening must reach whatever the face draws (fills, borders,
    // text, images), so the face is drawn once into a layer of its own.
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    const QRectF area = bounds.adjusted(-1, -1, 1, 1);
    QImage layer((area.size() * ratio).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        QPainter face(&layer);
        face.setRenderHints(painter.renderHints());
        face.translate(-area.topLeft());
        drawFace(face);
    }
    shiftBrightness(layer, look.brightness);
    painter.drawImage(area.topLeft(), layer);
    painter.restore();
}
