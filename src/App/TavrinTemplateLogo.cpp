#include "App/TavrinTemplateLogo.h"

#include "Shared/UIComponents/Views/TavrinLogoIconView.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>

#include <cmath>

namespace {

// A status item needs tens of pixels; this only keeps a bad argument from
// asking for gigabytes.
constexpr double kMaxPixels = 4096;

} // namespace

QImage TavrinTemplateLogo::render(double size, qreal devicePixelRatio, QColor ink) {
    if (!(size > 0) || !(devicePixelRatio > 0) || !(size * devicePixelRatio <= kMaxPixels)) {
        return {};
    }
    const int pixels = std::max(1, static_cast<int>(std::lround(size * devicePixelRatio)));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The device pixel ratio already scales points to pixels; a rounded pixel
    // count would otherwise leave the mark a hair off the image's edge.
    const double scale = pixels / (size * devicePixelRatio);
    painter.scale(scale, scale);
    const QPainterPath path = tavrinLogoPath(QRectF(0, 0, size, size));
    painter.fillPath(path, ink);
    // The thin stroke thickens the mark at menu sizes, where a bare fill
    // looks faint next to the panel's other icons.
    QPen pen(ink, 0.011 * size, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.strokePath(path, pen);
    painter.end();
    return image;
}

QIcon TavrinTemplateLogo::icon(double size, QColor ink) {
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0}) {
        const QImage image = render(size, ratio, ink);
        if (!image.isNull()) {
            icon.addPixmap(QPixmap::fromImage(image));
        }
    }
    icon.setIsMask(true);
    return icon;
}
