#pragma once

#include <QImage>
#include <QPointF>
#include <QRegion>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

class QColor;
class QPainter;
class QPixmap;

// A picture painted once and then copied for as long as what it shows stays
// the same. Every repaint of a view's changing part repaints the surfaces
// beneath it too, and an antialiased, translucent or blurred surface costs
// far more to paint again than to copy. The owner names everything the
// picture depends on besides its size and the screen's pixel density (its
// key); a key, size or density that differs from the last paints it again.
// Main thread only.
class CachedPicture final {
public:
    // What the picture shows, told value by value.
    class Key final {
    public:
        Key& add(double number);
        // All four channels.
        Key& add(const QColor& color);
        Key& add(const QString& text);
        friend bool operator==(const Key&, const Key&) = default;

    private:
        std::vector<double> numbers_;
        std::vector<QString> texts_;
    };
    using Paint = std::function<void(QPainter&)>;

    // Draws the picture of `size` logical pixels with its top left at
    // `topLeft` over the part `exposed` of the painter's device (a paint
    // event's region), painting it first when it is not the one last
    // painted. `paint` draws in the picture's own coordinates, (0, 0) at its
    // top left, on a clear ground.
    void draw(QPainter& painter, const QRegion& exposed, const QPointF& topLeft, const QSize& size,
              double ratio, const Key& key, const Paint& paint);
    // Draws `image` over `exposed` one rectangle at a time: clipped to a
    // region of several, the toolkit blends it line by line and hands tall
    // ones to its thread pool, where a single rectangle is a plain copy.
    static void drawClipped(QPainter& painter, const QRegion& exposed, const QPointF& topLeft,
                            const QImage& image);
    static void drawClipped(QPainter& painter, const QRegion& exposed, const QPointF& topLeft,
                            const QPixmap& pixmap);
    // Forgets the picture (and its memory) until it is drawn again.
    void clear();

    // How often the picture was painted: what a test counts to see it reused.
    int paintCount() const { return paints_; }

private:
    QImage image_;
    QSize size_;
    double ratio_ = 0;
    Key key_;
    int paints_ = 0;
};
