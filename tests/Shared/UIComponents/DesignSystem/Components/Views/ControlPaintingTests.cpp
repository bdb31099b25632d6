/*
 * Checks that `ControlPainting::drawPicture` gives exactly the pixels of a single `drawImage`
 * call, for both images and pixmaps. Each case paints the same translucent picture on three equal
 * canvases, one directly and two through the function, with the same painter settings. Fractional
 * positions, scaling, a denser screen and a moved painter are covered, since a seam between bands
 * would show there.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"

#include "Support/QtTestApp.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

// A picture whose every row differs, so a row drawn twice or skipped shows.
QImage rowsPicture(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // The alpha runs from 120 to 239, so no pixel is opaque and a row blended twice
            // differs from one blended once. The format stores premultiplied colours, hence the
            // conversion.
            image.setPixel(
                x, y, qPremultiply(qRgba((y * 37) % 256, (x * 11 + y) % 256, (y * 5) % 256, 120 + y % 120)));
        }
    }
    return image;
}

TEST(ControlPainting, APictureDrawnInBandsComesOutPixelForPixelAsOneDrawing) {
    tavrin::testing::qtTestApp();
    const QImage picture = rowsPicture({40, 150});
    const struct {
        const char* what;
        double ratio;
        QRectF target;
        QRectF source;
        bool smooth;
        double opacity;
        // A move of the painter itself, before the drawing.
        double shift = 0;
    } cases[] = {
        {"moved by a fraction, fading", 1, {3, 7.4, 40, 150}, {0, 0, 40, 150}, true, 0.6},
        {"scaled up smoothly", 1, {0.5, 2.25, 52, 230}, {0, 0, 40, 150}, true, 1},
        {"one column stretched down", 1, {5, 0, 3, 260}, {10, 20, 1, 1}, false, 1},
        {"on a screen of twice the density", 2, {1.5, 3.5, 30, 120}, {0, 0, 40, 150}, true, 0.8},
        {"too short to band", 1, {0, 0.5, 40, 50}, {0, 0, 40, 150}, true, 1},
        {"a painter moved by half a row", 1, {0, 2, 40, 150}, {0, 0, 40, 150}, true, 0.7, 0.5},
        {"a painter moved by whole rows", 1, {0, 2, 40, 150}, {0, 0, 40, 150}, true, 0.7, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto canvas = [&] {
            // The size is in device pixels: at a ratio of 2 the image is 128 by 560, while the
            // painter still works in 64 by 280.
            QImage image(QSize(64, 280) * c.ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(c.ratio);
            image.fill(qRgba(10, 20, 30, 255));
            return image;
        };
        const auto prepare = [&](QPainter& painter) {
            painter.translate(0, c.shift);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, c.smooth);
            painter.setOpacity(c.opacity);
        };
        QImage once = canvas();
        QImage banded = canvas();
        QImage bandedPixmap = canvas();
        {
            // The inner scope ends the painter, so painting is finished before the canvases are
            // compared.
            QPainter painter(&once);
            prepare(painter);
            painter.drawImage(c.target, picture, c.source);
        }
        {
            QPainter painter(&banded);
            prepare(painter);
            ControlPainting::drawPicture(painter, c.target, picture, c.source);
        }
        {
            QPainter painter(&bandedPixmap);
            prepare(painter);
            ControlPainting::drawPicture(painter, c.target, QPixmap::fromImage(picture), c.source);
        }
        // Exact equality, with no tolerance: a seam off by a single step in one channel is a
        // failure.
        EXPECT_EQ(banded, once);
        EXPECT_EQ(bandedPixmap, once);
    }
}

} // namespace
