/*
 * Turns widgets into images and compares the results pixel by pixel. A test renders a widget,
 * which also checks its tree for backgrounds that would go stale on screen, then probes single
 * colours, counts differences or measures the drawn area, and may save the picture for a person to
 * look at. The comparisons share one notion of closeness, a tolerance per channel with alpha
 * included.
 */
#include "Support/ViewRendering.h"

#include "Support/QtTestApp.h"

#include <QApplication>
#include <QDir>
#include <QLayout>
#include <QPainter>
#include <QTextDocument>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

#ifndef TAVRIN_VIEW_OUTPUT_DIR
#define TAVRIN_VIEW_OUTPUT_DIR "test-output/views"
#endif

namespace tavrin::testing {

namespace {

// On screen the toolkit paints nothing under a widget that fills its own
// background with an opaque brush. One that is also told to draw no
// background (a translucent one, usually made so by QScrollArea::setWidget)
// then leaves whatever the window showed there before, which a render into
// a fresh image never shows. So every render checks the tree for it.
void expectEveryGroundPainted(const QWidget& root) {
    // findChildren() walks all descendants but leaves out the root, so the root is added by hand.
    auto widgets = root.findChildren<const QWidget*>();
    widgets.push_back(&root);
    for (const QWidget* widget : widgets) {
        const bool claimsOpaque =
            widget->autoFillBackground() && widget->palette().brush(widget->backgroundRole()).isOpaque();
        // A widget with WA_OpaquePaintEvent promises to paint all its pixels itself, so it is
        // exempt.
        if (claimsOpaque && widget->testAttribute(Qt::WA_NoSystemBackground) &&
            !widget->testAttribute(Qt::WA_OpaquePaintEvent)) {
            ADD_FAILURE() << widget->metaObject()->className() << " \"" << widget->objectName().toStdString()
                          << "\" fills its background yet draws none: the screen keeps stale pixels there";
        }
    }
}

} // namespace

QImage renderWidget(QWidget& widget, QSize size) {
    qtTestApp();
    widget.resize(size);
    // A widget that was never shown has not been polished yet; its style can change fonts and
    // margins, so this comes before the layout is worked out.
    widget.ensurePolished();
    if (auto* layout = widget.layout()) {
        // Places the children now instead of waiting for the event loop to deliver a layout
        // request.
        layout->activate();
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1.0);
    image.fill(Qt::transparent);
    // Without DrawWindowBackground, the root's background is drawn only if it fills its own;
    // otherwise the transparent ground shows through.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    expectEveryGroundPainted(widget);
    return image;
}

QImage renderWidget(QWidget& widget) {
    return renderWidget(widget, widget.size());
}

QString viewOutputFolder() {
    const QString folder = QStringLiteral(TAVRIN_VIEW_OUTPUT_DIR);
    QDir().mkpath(folder);
    return folder;
}

QString saveViewImage(const QImage& image, const QString& view, const QString& style,
                      const QString& appearance) {
    // View "shelf" with no style and appearance "dark" becomes shelf-dark.png.
    QStringList parts{view};
    for (const auto& part : {style, appearance}) {
        if (!part.isEmpty()) {
            parts << part;
        }
    }
    const QString path =
        QDir(viewOutputFolder()).filePath(parts.join(QLatin1Char('-')) + QStringLiteral(".png"));
    return image.save(path, "PNG") ? path : QString();
}

QColor colorAt(const QImage& image, QPoint point) {
    if (!image.rect().contains(point)) {
        return {};
    }
    return image.pixelColor(point);
}

bool colorsClose(const QColor& a, const QColor& b, int tolerance) {
    // With tolerance 8, reds of 100 and 108 are close, 100 and 109 are not.
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

int differingPixels(const QImage& a, const QImage& b, int tolerance) {
    if (a.size() != b.size()) {
        // Reports the larger pixel count, so an empty image against a 4x3 one gives 12.
        return std::max(a.width() * a.height(), b.width() * b.height());
    }
    // Both go to one 32-bit format with alpha not premultiplied, so that each scan line can be
    // read as QRgb values.
    const QImage left = a.convertToFormat(QImage::Format_ARGB32);
    const QImage right = b.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < left.height(); ++y) {
        const auto* l = reinterpret_cast<const QRgb*>(left.constScanLine(y));
        const auto* r = reinterpret_cast<const QRgb*>(right.constScanLine(y));
        for (int x = 0; x < left.width(); ++x) {
            if (!colorsClose(QColor::fromRgba(l[x]), QColor::fromRgba(r[x]), tolerance)) {
                ++count;
            }
        }
    }
    return count;
}

bool framesDiffer(const QImage& a, const QImage& b, int tolerance) {
    return differingPixels(a, b, tolerance) > 0;
}

QRect opaqueBounds(const QImage& image, int alphaThreshold) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QRect bounds;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) > alphaThreshold) {
                // Uniting with a null rectangle gives the other one, so the first hit starts the
                // box. Hits at (2,3) and (5,4) give x 2, y 3, width 4, height 2; with no hit the
                // result stays null.
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

QString toolTipAsShown(const QString& toolTip) {
    if (!Qt::mightBeRichText(toolTip)) {
        return toolTip;
    }
    QTextDocument document;
    document.setHtml(toolTip);
    return document.toPlainText();
}

} // namespace tavrin::testing
