#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/TavrinMotion.h"
#include "Shared/UIComponents/TavrinZodizShape.h"
#include "Shared/UIComponents/Views/FrameClock.h"

#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <QWidget>
#include <vector>

// A painter path of the outline elements the notch and the brand mark share
// (the fill rule left at Qt's default).
QPainterPath outlinePath(const std::vector<TavrinZodizShape::Element>& elements);

// The notch outline as a painter path for `rect`.
QPainterPath zodizShapePath(const TavrinZodizShape& shape, const QRectF& rect);

// A surface in the notch's silhouette, filled with one colour. A change of
// radii can glide along a motion curve; the frame clock runs only during
// that glide.
class ZodizOutlineView final : public QWidget {
    Q_OBJECT

public:
    explicit ZodizOutlineView(QWidget* parent = nullptr);
    ~ZodizOutlineView() override;

    // The shape drawn at this moment (mid-glide while animating).
    TavrinZodizShape shape() const;
    void setShape(const TavrinZodizShape& shape);
    void animateTo(const TavrinZodizShape& shape, const TavrinAnimationCurve& curve);
    bool isAnimating() const { return frameSubscription_.isActive(); }

    QColor fillColor() const { return fill_; }
    void setFillColor(const QColor& color);

    FrameClock& frameClock() { return frameClock_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TavrinZodizShape from_{0, 0};
    TavrinZodizShape to_{0, 0};
    TavrinAnimationCurve curve_ = TavrinMotion::standard();
    double start_ = 0;
    QColor fill_ = Qt::black;
    FrameClock frameClock_;
    platform::Subscription frameSubscription_;
};
