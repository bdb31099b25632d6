/*
 * Draws a rounded, outlined card ground through a cached picture, keyed by its two colors.
 */
#include "Features/Cleaner/Views/CleanerCardSurface.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"

#include <QPaintEvent>
#include <QPainter>

CleanerCardSurface::CleanerCardSurface(double radius, QWidget* parent) : QWidget(parent), radius_(radius) {
    setAttribute(Qt::WA_TranslucentBackground);
}

CleanerCardSurface::~CleanerCardSurface() = default;

void CleanerCardSurface::setLook(const QColor& fill, const QColor& outline) {
    // Setting the same look again asks for no repaint.
    if (fill != fill_ || outline != outline_) {
        fill_ = fill;
        outline_ = outline;
        update();
    }
}

void CleanerCardSurface::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Both colors are in the key because the callback draws with them. The radius can stay out: it
    // is set in the constructor and never changes.
    surface_.draw(painter, event->region(), QPointF(0, 0), size(), devicePixelRatioF(),
                  CachedPicture::Key().add(fill_).add(outline_), [this](QPainter& card) {
                      card.setRenderHint(QPainter::Antialiasing);
                      ControlPainting::fillOutlined(card, QRectF(rect()), radius_, fill_, 1, outline_);
                  });
}
