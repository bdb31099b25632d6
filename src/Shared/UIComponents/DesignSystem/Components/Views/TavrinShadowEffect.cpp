#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinShadowEffect.h"

#include "Shared/UIComponents/Views/CachedPicture.h"

#include <QGraphicsDropShadowEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>

#include <cmath>

TavrinShadowEffect::TavrinShadowEffect(QObject* parent) : QGraphicsEffect(parent) {}

TavrinShadowEffect::~TavrinShadowEffect() = default;

void TavrinShadowEffect::setBlurRadius(double radius) {
    if (radius != blurRadius_) {
        blurRadius_ = radius;
        stale_ = true;
        updateBoundingRect();
    }
}

void TavrinShadowEffect::setOffset(const QPointF& offset) {
    if (offset != offset_) {
        offset_ = offset;
        stale_ = true;
        updateBoundingRect();
    }
}

void TavrinShadowEffect::setColor(const QColor& color) {
    if (color != color_) {
        color_ = color;
        stale_ = true;
        update();
    }
}

QRectF TavrinShadowEffect::boundingRectFor(const QRectF& rect) const {
    // As the toolkit's drop shadow reaches: the widget, and the widget moved
    // by the offset and grown by the blur.
    return rect.united(
        rect.translated(offset_).adjusted(-blurRadius_, -blurRadius_, blurRadius_, blurRadius_));
}

void TavrinShadowEffect::blur(double ratio) {
    QPoint where;
    QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &where, QGraphicsEffect::PadToEffectiveBoundingRect);
    const QPoint widget = sourceBoundingRect(Qt::DeviceCoordinates).toAlignedRect().topLeft();
    shadow_ = QImage();
    if (source.isNull()) {
        return;
    }
    // The toolkit's drop shadow makes the shadow: the widget's picture on a
    // scene, in device pixels, its shadow moved clear of it, so that the
    // shadow alone is kept. The blur counts device pixels, the offset points.
    const double sourceRatio = source.devicePixelRatio();
    source.setDevicePixelRatio(1);
    const QPointF clear(source.width() + 4 * blurRadius_ + 8, 0);
    QGraphicsScene scene;
    auto* item = scene.addPixmap(source);
    auto* effect = new QGraphicsDropShadowEffect;
    effect->setBlurRadius(blurRadius_);
    effect->setColor(color_);
    effect->setOffset(offset_ * sourceRatio + clear);
    item->setGraphicsEffect(effect);
    // The scene draws only what reaches into the part asked for: the
    // picture with its shadow, of which the shadow's part is kept.
    const QRectF both(0, 0, clear.x() + source.width(), source.height());
    QImage rendered(both.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    rendered.fill(Qt::transparent);
    QPainter painter(&rendered);
    scene.render(&painter, both, both);
    painter.end();
    QImage shadow = rendered.copy(QRect(QPoint(static_cast<int>(clear.x()), 0), source.size()));
    shadow.setDevicePixelRatio(sourceRatio);
    shadow_ = shadow;
    shadowOrigin_ = where - widget;
    ratio_ = ratio;
    ++blurs_;
}

void TavrinShadowEffect::draw(QPainter* painter) {
    if (color_.alpha() == 0 || (blurRadius_ <= 0 && offset_.isNull())) {
        drawSource(painter);
        return;
    }
    const QRect widget = sourceBoundingRect(Qt::DeviceCoordinates).toAlignedRect();
    const double ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
    if (stale_ || widget.size() != sourceSize_ || ratio != ratio_) {
        blur(ratio);
        sourceSize_ = widget.size();
        stale_ = false;
    }
    if (!shadow_.isNull()) {
        const QTransform restore = painter->worldTransform();
        painter->setWorldTransform(QTransform());
        // The repaint's region, where it counts the painter's own pixels.
        const QRegion exposed = painter->paintEngine() != nullptr && ratio == 1
                                    ? painter->paintEngine()->systemClip()
                                    : QRegion();
        CachedPicture::drawClipped(*painter, exposed, QPointF(widget.topLeft() + shadowOrigin_), shadow_);
        painter->setWorldTransform(restore);
    }
    drawSource(painter);
}
