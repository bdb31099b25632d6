/*
 * Builds rounded shapes as painter paths, fills, strokes and shadows them, and draws pictures in
 * thin strips. roundedShape is the one source of geometry for fill, inner stroke, focus ring and
 * shadow, so their corners match; missesOutline repeats its corner extent as arithmetic and has to
 * change with it. The helpers work on the caller's painter, and all but fillOutlined leave its pen
 * and brush as they were.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"

#include "Shared/UIComponents/DesignSystem/Components/ContinuousCornerOutline.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <algorithm>
#include <cmath>

namespace ControlPainting {

namespace {

constexpr double kFocusRingWidth = 1.5;
constexpr double kFocusRingOpacity = 0.55;
constexpr int kShadowSteps = 4;

QPainterPath toPainterPath(const ContinuousCornerOutline& outline) {
    QPainterPath path;
    if (outline.isEmpty()) {
        return path;
    }
    const auto point = [](const platform::Point& p) { return QPointF(p.x, p.y); };
    path.moveTo(point(outline.start));
    for (const auto& segment : outline.segments) {
        if (segment.kind == ContinuousCornerOutline::Segment::Kind::cubic) {
            path.cubicTo(point(segment.control1), point(segment.control2), point(segment.to));
        } else {
            path.lineTo(point(segment.to));
        }
    }
    path.closeSubpath();
    return path;
}

// Rows of a picture the toolkit draws on the calling thread in one go.
constexpr int kBandRows = 64;

// Runs the whole draw once per band with only the clip moved, so each band maps the picture in the
// same way and the bands join up. With a target 50 high from y 10 at scale 2, the 100 device rows
// exceed 64, so bands of 32 painter rows start at 10 and 42.
template <class Picture, class Draw>
void drawInBands(QPainter& painter, const QRectF& target, const Picture& picture, const QRectF& source,
                 Draw draw) {
    const QTransform device = painter.deviceTransform();
    const double scale = device.m22();
    // Integer bands of the painter's rows stay whole rows of the device's
    // only under a move by whole rows and a whole scale; anything else
    // draws once.
    const bool banded = device.type() <= QTransform::TxScale && device.m11() > 0 && scale >= 1 &&
                        scale == std::round(scale) && device.dy() == std::round(device.dy()) &&
                        target.height() * scale > kBandRows;
    if (!banded) {
        draw(painter, target, picture, source);
        return;
    }
    // At a scale of 3 this rounds down to 21 rows, 63 on the device; above 64 it would reach 0 and
    // the loop would not advance, hence the minimum of 1.
    const int rows = std::max(1, static_cast<int>(kBandRows / scale));
    // Rounded outwards, so a target with fractional edges keeps its partly covered rows.
    const QRect covered = target.toAlignedRect();
    for (int top = covered.top(); top <= covered.bottom(); top += rows) {
        painter.save();
        // Intersecting keeps the caller's own clip in force, and restore() drops this band's clip
        // before the next one.
        painter.setClipRect(QRect(covered.left(), top, covered.width(), rows), Qt::IntersectClip);
        draw(painter, target, picture, source);
        painter.restore();
    }
}

} // namespace

QPainterPath roundedShape(const QRectF& rect, double radius) {
    const double half = std::min(rect.width(), rect.height()) / 2;
    if (radius >= half) {
        // Capsules and circles stay round: continuous corners would need
        // more edge than a capsule has and flatten it.
        QPainterPath path;
        path.addRoundedRect(rect, half, half);
        return path;
    }
    return toPainterPath(
        ContinuousCornerOutline::make({rect.x(), rect.y(), rect.width(), rect.height()}, radius));
}

void strokeInside(QPainter& painter, const QRectF& rect, double radius, double width, const QColor& color) {
    if (color.alpha() == 0 || width <= 0) {
        return;
    }
    // The pen straddles its path, so the path moves in by half the width and the radius shrinks
    // with it: width 1.5 and radius 8 give an inset of 0.75 and a radius of 7.25.
    const double half = width / 2;
    const QRectF inner = rect.adjusted(half, half, -half, -half);
    QPen pen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(roundedShape(inner, std::max(radius - half, 0.0)));
    painter.restore();
}

// A wrong true would leave a gap in the line, while a wrong false only costs an extra stroke, so
// doubtful cases return false. With a 100 by 100 rect, radius 10, width 1 and arc corners, line is
// 2: an area starting at (5, 5) is 7.07 from the centre (10, 10), within 8, and passes this
// corner; one starting at (4, 4) is 8.49 away and fails.
bool missesOutline(const QRectF& area, const QRectF& rect, double radius, double width, bool arcCorners) {
    // A pixel's worth more than the line, for its antialiased edge.
    const double line = std::max(width, 0.0) + 1;
    const double r = std::max(radius, 0.0);
    if (!rect.adjusted(line, line, -line, -line).contains(area)) {
        return false;
    }
    const double reach = (arcCorners ? 1.0 : ContinuousCornerOutline::kCornerExtent) * r + line;
    const struct {
        QPointF corner;
        double dx;
        double dy;
    } corners[] = {{rect.topLeft(), 1, 1},
                   {rect.topRight(), -1, 1},
                   {rect.bottomLeft(), 1, -1},
                   {rect.bottomRight(), -1, -1}};
    for (const auto& c : corners) {
        const QRectF square = QRectF(c.corner, QSizeF(c.dx * reach, c.dy * reach)).normalized();
        if (!square.intersects(area)) {
            continue;
        }
        // Continuous corners are not measured; overlapping the corner square is enough to count as
        // a hit.
        if (!arcCorners) {
            return false;
        }
        // The point of the area nearest the corner must lie well inside the arc.
        const QPointF centre(c.corner.x() + c.dx * r, c.corner.y() + c.dy * r);
        const QPointF nearest(c.dx > 0 ? area.left() : area.right(), c.dy > 0 ? area.top() : area.bottom());
        // An area reaching past the centre on one axis counts as having no distance on that axis.
        const QPointF towards(
            c.dx > 0 ? std::min(nearest.x(), centre.x()) : std::max(nearest.x(), centre.x()),
            c.dy > 0 ? std::min(nearest.y(), centre.y()) : std::max(nearest.y(), centre.y()));
        if (std::hypot(towards.x() - centre.x(), towards.y() - centre.y()) > r - line) {
            return false;
        }
    }
    return true;
}

void fillOutlined(QPainter& painter, const QRectF& rect, double radius, const QColor& fill,
                  double outlineWidth, const QColor& outline) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(roundedShape(rect, radius));
    strokeInside(painter, rect, radius, outlineWidth, outline);
}

void softShadow(QPainter& painter, const QRectF& rect, double radius, const QColor& color, double blur,
                double offsetY) {
    if (color.alpha() == 0) {
        return;
    }
    painter.save();
    painter.setPen(Qt::NoPen);
    // Nested shapes, each wider and fainter, stand in for a blur; together
    // they add up to about the colour's opacity under the shape.
    const QRectF base = rect.translated(0, offsetY);
    // With blur 8 the shapes grow by 8, 6, 4 and 2, widest first. A colour of opacity 0.4 gives
    // layers of 0.1, which stack to about 0.34 where all four overlap and thin out to a single
    // layer at the rim.
    for (int step = kShadowSteps; step >= 1; --step) {
        const double grow = blur * step / kShadowSteps;
        QColor layer = color;
        layer.setAlphaF(static_cast<float>(color.alphaF() / kShadowSteps));
        painter.setBrush(layer);
        painter.drawPath(roundedShape(base.adjusted(-grow, -grow, grow, grow), radius + grow));
    }
    painter.restore();
}

void focusRing(QPainter& painter, const QRectF& rect, double radius, const TavrinTheme& theme) {
    strokeInside(painter, rect, radius, kFocusRingWidth,
                 toQColor(theme.textPrimary().withAlpha(theme.textPrimary().alpha * kFocusRingOpacity)));
}

void drawPicture(QPainter& painter, const QRectF& target, const QImage& image, const QRectF& source) {
    drawInBands(painter, target, image, source,
                [](QPainter& p, const QRectF& t, const QImage& i, const QRectF& s) { p.drawImage(t, i, s); });
}

void drawPicture(QPainter& painter, const QRectF& target, const QPixmap& pixmap, const QRectF& source) {
    drawInBands(
        painter, target, pixmap, source,
        [](QPainter& p, const QRectF& t, const QPixmap& i, const QRectF& s) { p.drawPixmap(t, i, s); });
}

} // namespace ControlPainting
