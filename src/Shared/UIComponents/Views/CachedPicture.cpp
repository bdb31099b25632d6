/*
 * Keeps one painted image with the size, density and key it was painted for, and copies it to the
 * screen while all three still match. A mismatch repaints the image in full before the copy; the
 * copy itself is split by exposed rectangle.
 */
#include "Shared/UIComponents/Views/CachedPicture.h"

#include <QColor>
#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace {

void eachRect(QPainter& painter, const QRegion& exposed, const std::function<void()>& draw) {
    // With one rectangle or none, the drawing relies on whatever clip the painter already has.
    if (exposed.rectCount() <= 1) {
        draw();
        return;
    }
    for (const QRect& rect : exposed) {
        // Each clip is intersected with the current one, so without the restore a second, separate
        // rectangle would be clipped away to nothing.
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
        draw();
        painter.restore();
    }
}

} // namespace

// Numbers and texts go into separate lists, so order counts within each kind but not between them;
// an owner has to add its values in the same order each time.
CachedPicture::Key& CachedPicture::Key::add(double number) {
    numbers_.push_back(number);
    return *this;
}

CachedPicture::Key& CachedPicture::Key::add(const QColor& color) {
    const QRgba64 rgba = color.rgba64();
    numbers_.insert(numbers_.end(), {static_cast<double>(rgba.red()), static_cast<double>(rgba.green()),
                                     static_cast<double>(rgba.blue()), static_cast<double>(rgba.alpha())});
    return *this;
}

CachedPicture::Key& CachedPicture::Key::add(const QString& text) {
    texts_.push_back(text);
    return *this;
}

void CachedPicture::draw(QPainter& painter, const QRegion& exposed, const QPointF& topLeft, const QSize& size,
                         double ratio, const Key& key, const Paint& paint) {
    if (size.isEmpty() || !(ratio > 0)) {
        return;
    }
    if (image_.isNull() || size != size_ || ratio != ratio_ || key != key_) {
        // Rounded up so that a partly covered last pixel is not cut off: 33 logical pixels at 1.25
        // are 41.25, giving 42.
        image_ =
            QImage(static_cast<int>(std::ceil(size.width() * ratio)),
                   static_cast<int>(std::ceil(size.height() * ratio)), QImage::Format_ARGB32_Premultiplied);
        // Set before the painter opens, so that paint works in logical pixels at any density.
        image_.setDevicePixelRatio(ratio);
        // A new QImage holds uninitialised memory, which would show through wherever paint leaves
        // gaps.
        image_.fill(Qt::transparent);
        QPainter picture(&image_);
        paint(picture);
        picture.end();
        size_ = size;
        ratio_ = ratio;
        key_ = key;
        ++paints_;
    }
    drawClipped(painter, exposed, topLeft, image_);
}

void CachedPicture::drawClipped(QPainter& painter, const QRegion& exposed, const QPointF& topLeft,
                                const QImage& image) {
    eachRect(painter, exposed, [&] { painter.drawImage(topLeft, image); });
}

void CachedPicture::drawClipped(QPainter& painter, const QRegion& exposed, const QPointF& topLeft,
                                const QPixmap& pixmap) {
    eachRect(painter, exposed, [&] { painter.drawPixmap(topLeft, pixmap); });
}

void CachedPicture::clear() {
    // The null image alone forces the next draw to paint, whatever size and ratio were remembered.
    image_ = QImage();
    key_ = {};
}
