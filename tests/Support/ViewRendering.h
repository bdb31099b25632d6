#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace tavrin::testing {

// Lays the widget out at `size` and paints it, children included, into an
// image of that many pixels (device pixel ratio 1) over a transparent ground.
// The widget need not be shown.
QImage renderWidget(QWidget& widget, QSize size);
// The same at the widget's current size.
QImage renderWidget(QWidget& widget);

// The folder view tests write their pictures to (created on demand): the
// build tree's test-output/views.
QString viewOutputFolder();
// Saves `image` as <view>-<style>-<appearance>.png in that folder (an empty
// part is left out) and answers the file's path, or an empty text on failure.
QString saveViewImage(const QImage& image, const QString& view, const QString& style = {},
                      const QString& appearance = {});

// The colour of one pixel, alpha not premultiplied; invalid outside the image.
QColor colorAt(const QImage& image, QPoint point);
// Whether two colours differ by at most `tolerance` in every channel.
bool colorsClose(const QColor& a, const QColor& b, int tolerance = 8);
// Pixels whose colour differs by more than `tolerance` in some channel;
// images of different sizes differ everywhere.
int differingPixels(const QImage& a, const QImage& b, int tolerance = 0);
bool framesDiffer(const QImage& a, const QImage& b, int tolerance = 0);
// The bounding box of the pixels with an alpha above `alphaThreshold`.
QRect opaqueBounds(const QImage& image, int alphaThreshold = 0);

// The text a tool tip puts on screen: Qt renders it as rich text when it
// takes it for markup, else letter for letter.
QString toolTipAsShown(const QString& toolTip);

} // namespace tavrin::testing
