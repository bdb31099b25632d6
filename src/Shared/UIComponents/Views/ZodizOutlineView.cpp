/*
 * Paints a filled outline and glides it from one shape to another. What is drawn comes from
 * shape(), which blends from_ and to_ by the time since start_ while a frame subscription is
 * active, and gives to_ otherwise. setShape ends a glide at once, animateTo starts or redirects
 * one, and the clock's callback ends it when the curve has finished.
 */
#include "Shared/UIComponents/Views/ZodizOutlineView.h"

#include <QPainter>

QPainterPath outlinePath(const std::vector<TavrinZodizShape::Element>& elements) {
    QPainterPath path;
    using Kind = TavrinZodizShape::Element::Kind;
    for (const auto& element : elements) {
        switch (element.kind) {
        case Kind::move:
            path.moveTo(element.end.x, element.end.y);
            break;
        case Kind::line:
            path.lineTo(element.end.x, element.end.y);
            break;
        case Kind::curve:
            path.cubicTo(element.control1.x, element.control1.y, element.control2.x, element.control2.y,
                         element.end.x, element.end.y);
            break;
        case Kind::close:
            path.closeSubpath();
            break;
        }
    }
    return path;
}

QPainterPath zodizShapePath(const TavrinZodizShape& shape, const QRectF& rect) {
    return outlinePath(shape.path({rect.x(), rect.y(), rect.width(), rect.height()}));
}

ZodizOutlineView::ZodizOutlineView(QWidget* parent) : QWidget(parent), frameClock_(this) {
    // Pixels outside the filled path stay transparent, so the widget does not show as a rectangle.
    setAttribute(Qt::WA_TranslucentBackground);
}

ZodizOutlineView::~ZodizOutlineView() = default;

TavrinZodizShape ZodizOutlineView::shape() const {
    if (!isAnimating()) {
        return to_;
    }
    return TavrinZodizShape::interpolated(from_, to_, curve_.progress(frameClock_.now() - start_));
}

void ZodizOutlineView::setShape(const TavrinZodizShape& shape) {
    frameSubscription_.cancel();
    from_ = shape;
    to_ = shape;
    update();
}

void ZodizOutlineView::animateTo(const TavrinZodizShape& shape, const TavrinAnimationCurve& curve) {
    // A glide interrupted by another starts from wherever the first had got to.
    from_ = this->shape();
    // The target changes only after from_ has been read: shape() still needs the old to_, curve_
    // and start_, and replacing one of them earlier would make the outline jump.
    to_ = shape;
    curve_ = curve;
    start_ = frameClock_.now();
    // A glide already under way keeps its subscription, since the callback reads curve_ and start_
    // afresh on each call.
    if (!frameSubscription_.isActive()) {
        frameSubscription_ = frameClock_.subscribe([this](double now) {
            if (curve_.isFinished(now - start_)) {
                from_ = to_;
                frameSubscription_.cancel();
            }
        });
    }
    update();
}

void ZodizOutlineView::setFillColor(const QColor& color) {
    if (fill_ != color) {
        fill_ = color;
        update();
    }
}

void ZodizOutlineView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(zodizShapePath(shape(), QRectF(rect())), fill_);
}
