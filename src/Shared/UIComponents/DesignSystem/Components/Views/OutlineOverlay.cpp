/*
 * Strokes a rounded outline over a parent widget. setOutline asks for a repaint only when radius,
 * width or colour differs, cover matches the overlay to its parent's rectangle, and paintEvent
 * draws the line through a cached picture keyed by those three values.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/OutlineOverlay.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"

#include <QPaintEvent>
#include <QPainter>

OutlineOverlay::OutlineOverlay(QWidget* surface) : QWidget(surface) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName({});
    cover();
}

void OutlineOverlay::setOutline(double radius, double width, const QColor& color) {
    if (radius != radius_ || width != width_ || color != color_) {
        radius_ = radius;
        width_ = width;
        color_ = color;
        update();
    }
}

// Nothing here watches the parent, so this must be called again after the parent resizes or gains
// a child that would stack above the overlay.
void OutlineOverlay::cover() {
    if (parentWidget() != nullptr) {
        setGeometry(parentWidget()->rect());
    }
    raise();
}

void OutlineOverlay::paintEvent(QPaintEvent* event) {
    // A repaint wholly inside the line touches none of it and ends before a painter is opened.
    if (ControlPainting::missesOutline(QRectF(event->rect()), QRectF(rect()), radius_, width_)) {
        return;
    }
    QPainter painter(this);
    const auto key = CachedPicture::Key().add(radius_).add(width_).add(color_);
    line_.draw(painter, event->region(), QPointF(0, 0), size(), devicePixelRatioF(), key,
               [this](QPainter& line) {
                   line.setRenderHint(QPainter::Antialiasing);
                   ControlPainting::strokeInside(line, QRectF(QPoint(0, 0), size()), radius_, width_, color_);
               });
}
