#pragma once

#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <QColor>
#include <QPainterPath>
#include <QRectF>

class QImage;
class QPainter;
class QPixmap;

// Painting shared by every control of the design system, so all of them
// round their corners the same way and keep their outlines inside the edge.
namespace ControlPainting {

// A rounded rectangle with continuous corners; a radius of half the
// shorter side or more makes a capsule (or a circle).
QPainterPath roundedShape(const QRectF& rect, double radius);
// A line of `width` kept wholly inside `rect`'s edge, so a thicker line never
// makes the shape larger.
void strokeInside(QPainter& painter, const QRectF& rect, double radius, double width, const QColor& color);
// Whether a repaint of `area` has nothing to draw of a line `width` wide
// along the rectangle `rect` with corners of `radius`: it lies inside the
// line and clear of the corners. A frame of something small moving inside
// a card or the notch then skips stroking their whole outline. Corners are
// the continuous ones of roundedShape(), unless `arcCorners` says they reach
// `radius` along the edges and run outside the circle of that radius.
bool missesOutline(const QRectF& area, const QRectF& rect, double radius, double width,
                   bool arcCorners = false);
// The rounded shape filled with `fill`, then outlined inside its edge. The
// painter is left with no pen and `fill` as its brush.
void fillOutlined(QPainter& painter, const QRectF& rect, double radius, const QColor& fill,
                  double outlineWidth, const QColor& outline);
// A soft shadow under a shape: `color` spread over `blur` points, moved
// down by `offsetY`. A clear colour draws nothing.
void softShadow(QPainter& painter, const QRectF& rect, double radius, const QColor& color, double blur,
                double offsetY);
// The ring that shows which control the keyboard reaches, inside its edge.
void focusRing(QPainter& painter, const QRectF& rect, double radius, const TavrinTheme& theme);
// Draws `source` of a picture into `target`, as drawImage and drawPixmap
// do, pixel for pixel. The toolkit hands a scaled or moved drawing of more
// than about a hundred rows to its thread pool; for a picture drawn again
// on every frame of a motion, waking the pool costs more than the drawing.
// So a tall one is drawn here in bands of fewer rows, each on this thread.
void drawPicture(QPainter& painter, const QRectF& target, const QImage& image, const QRectF& source);
void drawPicture(QPainter& painter, const QRectF& target, const QPixmap& pixmap, const QRectF& source);

} // namespace ControlPainting
