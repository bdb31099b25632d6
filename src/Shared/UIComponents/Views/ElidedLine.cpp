/*
 * Draws one line of text, cutting it afresh for the current width at each paint, so a resize needs
 * no stored state. Setters repaint only on a real change.
 */
#include "Shared/UIComponents/Views/ElidedLine.h"

#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

ElidedLine::ElidedLine(const TavrinTextStyle& style, Qt::TextElideMode elide, Qt::Alignment alignment,
                       QWidget* parent)
    : QWidget(parent), elide_(elide), alignment_(alignment) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    applyTavrinFont(this, style);
}

ElidedLine::~ElidedLine() = default;

void ElidedLine::setText(const QString& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    setAccessibleName(text);
    // The size hint depends on the text, so the layout has to ask for it again.
    updateGeometry();
    update();
}

void ElidedLine::setColor(const QColor& color) {
    if (color != color_) {
        color_ = color;
        update();
    }
}

QString ElidedLine::shown() const {
    return QFontMetricsF(font()).elidedText(text_, elide_, width());
}

QSize ElidedLine::sizeHint() const {
    const QFontMetricsF metrics(font());
    // Rounded up: a text 41.2 wide asks for 42, as 41 would already cut it.
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text_))),
            static_cast<int>(std::ceil(metrics.height()))};
}

QSize ElidedLine::minimumSizeHint() const {
    // A minimum width of 0 lets a layout squeeze the line below its text's width, which is when
    // the cutting takes effect.
    return {0, sizeHint().height()};
}

void ElidedLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(color_);
    painter.drawText(rect(), static_cast<int>(alignment_ | Qt::AlignVCenter | Qt::TextSingleLine), shown());
}
