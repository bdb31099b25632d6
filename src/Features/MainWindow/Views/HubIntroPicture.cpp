/*
 * Keeps one painted part of a film as an image, and lays out and draws the widgets and mock-ups
 * such a part is made of. On a miss, draw opens a painter on a fresh image, moved so that the
 * paint callback can work in stage coordinates, and then copies the image to the stage. The static
 * helpers hold no state and are meant to be called from such a callback; shadowed gives the area a
 * mock-up needs, measured with the same text breaking that drawCallout uses.
 */
#include "Features/MainWindow/Views/HubIntroPicture.h"

#include "Core/Localization/Loc.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinIntroStageStyle.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIntroCallout.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIntroWindow.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QFontMetricsF>
#include <QLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QWidget>

#include <cmath>

void HubIntroPicture::draw(QPainter& painter, const QRectF& area, const std::vector<HubIntroPiece>& pieces,
                           const TavrinTheme& theme, const Paint& paint) {
    if (area.isEmpty()) {
        return;
    }
    const double ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    // An empty theme_ makes the first call paint. The callback itself is not compared, so whatever
    // else it reads must show up in the pieces, or the old image stays.
    const bool current = theme_ && *theme_ == theme && pieces_ == pieces && area_ == area && ratio_ == ratio;
    if (!current) {
        // The image is sized in device pixels, rounded up: 100.5 points at ratio 1.5 are 150.75,
        // so 151 pixels. The ratio set on it below lets painting go on in points.
        const QSize pixels(static_cast<int>(std::ceil(area.width() * ratio)),
                           static_cast<int>(std::ceil(area.height() * ratio)));
        image_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        image_.setDevicePixelRatio(ratio);
        // A new QImage holds undefined pixels, and the parts left unpainted must let the stage
        // through.
        image_.fill(Qt::transparent);
        {
            QPainter picture(&image_);
            picture.setRenderHint(QPainter::Antialiasing);
            picture.setRenderHint(QPainter::SmoothPixmapTransform);
            // With the area at (72, 40), a piece at stage (100, 60) falls at (28, 20) in the
            // image.
            picture.translate(-area.topLeft());
            paint(picture);
        }
        ++builds_;
        pieces_ = pieces;
        theme_ = theme;
        area_ = area;
        ratio_ = ratio;
    }
    painter.drawImage(area.topLeft(), image_);
}

void HubIntroPicture::layOut(QWidget& widget, const QSizeF& size, const TavrinTheme& theme) {
    // The theme goes in before the size and the layout, which may depend on it. A widget that is
    // never shown gets no polish or layout pass by itself, so both are forced here; otherwise its
    // children would keep their old geometry.
    ViewEnvironment::setTheme(&widget, theme);
    widget.resize(size.toSize());
    widget.ensurePolished();
    if (auto* layout = widget.layout()) {
        layout->activate();
    }
}

void HubIntroPicture::render(QPainter& painter, QWidget& widget, const QRectF& target,
                             const QSizeF& logicalSize, const TavrinTheme& theme) {
    // An empty logical size would also mean a division by zero in the scale below.
    if (target.isEmpty() || logicalSize.isEmpty()) {
        return;
    }
    layOut(widget, logicalSize, theme);
    painter.save();
    painter.translate(target.topLeft());
    // The two sides scale separately: 400 × 200 into 200 × 100 halves both, while a target of
    // another shape stretches the widget.
    painter.scale(target.width() / logicalSize.width(), target.height() / logicalSize.height());
    // The ground is the stage's or the window mock-up's, never the widget's own.
    widget.render(&painter, {}, {}, QWidget::DrawChildren);
    painter.restore();
}

std::unique_ptr<QWidget> HubIntroPicture::block(const TavrinRGB& color, QSize size) {
    auto block = std::make_unique<QWidget>();
    if (size.width() > 0) {
        block->setFixedWidth(size.width());
    }
    if (size.height() > 0) {
        block->setFixedHeight(size.height());
    }
    // Without automatic filling a plain QWidget does not paint its palette's Window colour as a
    // child.
    block->setAutoFillBackground(true);
    QPalette palette = block->palette();
    palette.setColor(QPalette::Window, toQColor(color));
    block->setPalette(palette);
    return block;
}

namespace {

// Past the frame of a mock-up, as far as its soft shadow reaches.
constexpr double kShadowReach = 28;

// The call-out's text; with a width given, broken into lines at word
// boundaries so that the bubble fits in it.
QString calloutText(const HubIntroPiece& callout) {
    const QString text = QString::fromStdString(loc(callout.text("key")));
    // The bubble's inset on both sides comes off the width; a width that leaves no room keeps the
    // text unbroken.
    const double room = callout.width - 2 * TavrinIntroStageStyle::calloutHorizontalInset;
    if (callout.width <= 0 || room <= 0) {
        return text;
    }
    const QFontMetricsF metrics(TavrinFont::font(TavrinIntroStageStyle::calloutStyle));
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // With room for 100, words of 40, 50 and 30 and a space of 4, the first two make 94 and
        // share a line; the third would make 128 and starts the next. A single word wider than the
        // room is not split and sticks out.
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > room) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty()) {
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QRectF HubIntroPicture::shadowed(const HubIntroPiece& piece) {
    QSizeF size(piece.width, piece.height);
    // A call-out without a height is measured. Its bubble can be wider than the piece, with no
    // width given or one long word, so the larger width counts.
    if (piece.name == "callout" && size.height() <= 0) {
        const TavrinIntroCallout callout(calloutText(piece));
        size = QSizeF(std::max(piece.width, static_cast<double>(callout.sizeHint().width())),
                      callout.sizeHint().height());
    }
    return QRectF(QPointF(piece.x, piece.y), size)
        .adjusted(-kShadowReach, -kShadowReach, kShadowReach, kShadowReach);
}

void HubIntroPicture::drawWindow(QPainter& painter, const HubIntroPiece& window,
                                 std::unique_ptr<QWidget> content, const TavrinTheme& theme) {
    // The size is read from "logicalWidth" and "logicalHeight", not from the "design" values that
    // HubIntroFilmPainting reads, and the scale has no fallback of 1 here.
    const QSizeF logical(window.value("logicalWidth"), window.value("logicalHeight"));
    if (content) {
        layOut(*content, logical, theme);
    }
    TavrinIntroWindow mockUp(QString::fromStdString(loc(window.text("title"))), logical,
                             window.value("scale"), content.release());
    mockUp.drawAt(painter, QPointF(window.x, window.y), theme);
}

void HubIntroPicture::drawCallout(QPainter& painter, const HubIntroPiece& callout, const TavrinTheme& theme) {
    const TavrinIntroCallout mockUp(calloutText(callout));
    const double width = mockUp.sizeHint().width();
    // A bubble of 120 in a piece at x 100, 200 wide, starts at 140; one as wide as the piece or
    // wider starts at the piece's x.
    const double x = callout.width > width ? callout.x + (callout.width - width) / 2 : callout.x;
    mockUp.drawAt(painter, QPointF(x, callout.y), theme);
}
