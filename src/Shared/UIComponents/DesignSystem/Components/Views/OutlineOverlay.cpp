#include "Shared/UIComponents/DesignSystem/Components/Views/OutlineOverlay.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"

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

void OutlineOverlay::cover() {
    if (parentWidget() != nullptr) {
        setGeometry(parentWidget()->rect());
    }
    raise();
}

void OutlineOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    ControlPainting::strokeInside(painter, QRectF(rect()), radius_, width_, color_);
}
