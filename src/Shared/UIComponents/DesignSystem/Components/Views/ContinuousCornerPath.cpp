/*
 * Copies a continuous-corner outline into a QPainterPath, segment by segment from its start point,
 * turning cubics into curves and all else into lines, then closes it; an empty outline gives an
 * empty path.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/ContinuousCornerPath.h"

QPainterPath toPainterPath(const ContinuousCornerOutline& outline) {
    QPainterPath path;
    if (outline.isEmpty()) {
        return path;
    }
    const auto point = [](const ContinuousCornerOutline::Point& p) { return QPointF(p.x, p.y); };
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
