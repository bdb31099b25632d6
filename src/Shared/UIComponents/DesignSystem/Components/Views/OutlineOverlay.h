#pragma once

#include "Shared/UIComponents/Views/CachedPicture.h"

#include <QColor>
#include <QWidget>

// The outline a surface lays over its content: a line inside the edge of a
// rounded rectangle as large as the overlay, drawn above every sibling and
// invisible to the pointer and to screen readers. The surface sizes it to
// itself and keeps it on top. The line is painted once per size and look and
// copied for every repaint of what lies under it. Main thread only.
class OutlineOverlay final : public QWidget {
    Q_OBJECT

public:
    explicit OutlineOverlay(QWidget* surface);

    void setOutline(double radius, double width, const QColor& color);
    double radius() const { return radius_; }
    double lineWidth() const { return width_; }
    QColor color() const { return color_; }

    // Over the surface's whole rectangle, above its other children.
    void cover();

    // How often the line was painted anew.
    int paintCount() const { return line_.paintCount(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double radius_ = 0;
    double width_ = 1;
    QColor color_;
    CachedPicture line_;
};
