#pragma once

#include <QColor>
#include <QGraphicsEffect>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QSize>

// A soft shadow under a widget, as the toolkit's drop shadow draws it (the
// widget's shape blurred, tinted and moved), blurred once and kept. The
// toolkit's own effect blurs again for every repaint of anything inside the
// widget, so a clock ticking in a card re-blurs the whole card each second;
// this one blurs again only when the widget's size, the shadow's colour,
// blur or offset, or the screen's density change, and draws the widget
// itself directly, repainting only what changed in it. The shadow follows
// the widget's shape as drawn when it was made: a widget whose content
// changes its outline is not one to use it on. Main thread only.
class TavrinShadowEffect final : public QGraphicsEffect {
    Q_OBJECT

public:
    explicit TavrinShadowEffect(QObject* parent = nullptr);
    ~TavrinShadowEffect() override;

    // In device pixels, as the toolkit's drop shadow counts them.
    double blurRadius() const { return blurRadius_; }
    void setBlurRadius(double radius);
    QPointF offset() const { return offset_; }
    void setOffset(const QPointF& offset);
    QColor color() const { return color_; }
    void setColor(const QColor& color);

    QRectF boundingRectFor(const QRectF& rect) const override;

    // How often the shadow was blurred: what a test counts to see it kept.
    int blurCount() const { return blurs_; }

protected:
    void draw(QPainter* painter) override;

private:
    void blur(double ratio);

    double blurRadius_ = 1;
    QPointF offset_{8, 8};
    QColor color_{63, 63, 63, 180};

    QImage shadow_;
    // Where the shadow lies from the widget's top left, in device pixels.
    QPoint shadowOrigin_;
    QSize sourceSize_;
    double ratio_ = 0;
    bool stale_ = true;
    int blurs_ = 0;
};
