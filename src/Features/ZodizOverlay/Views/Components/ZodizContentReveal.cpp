/*
 * Paints its source through a cached picture whose opacity, place and size all follow one amount.
 * setAmount() only stores the value and asks for a repaint; draw() does the rest, taking the
 * picture when it has none and reusing it on later frames. The half-size copy is derived from that
 * picture, so wherever the picture is dropped or retaken the copy is cleared with it.
 */
#include "Features/ZodizOverlay/Views/Components/ZodizContentReveal.h"

#include "Features/ZodizOverlay/ViewModels/ZodizOverlayRules.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

ZodizContentReveal::ZodizContentReveal(Style style, QObject* parent)
    : QGraphicsEffect(parent), style_(style) {}

ZodizContentReveal::~ZodizContentReveal() = default;

void ZodizContentReveal::setAmount(double amount) {
    // std::clamp would let NaN through, and NaN never equals the stored amount. Any non-finite
    // input, infinity included, becomes 0, the fully shown state.
    const double clamped = std::isfinite(amount) ? std::clamp(amount, 0.0, 1.0) : 0.0;
    if (clamped == amount_) {
        return;
    }
    amount_ = clamped;
    update();
}

void ZodizContentReveal::redrawSource() {
    picture_ = QPixmap();
    half_ = QPixmap();
    update();
}

void ZodizContentReveal::sourceChanged(ChangeFlags) {
    // Attached to another piece, detached or resized: the picture is stale.
    picture_ = QPixmap();
    half_ = QPixmap();
}

double ZodizContentReveal::blurRadius() const {
    return style_ == Style::reveal ? ZodizOverlayRules::revealBlurRadius * amount_ : 0;
}

void ZodizContentReveal::draw(QPainter* painter) {
    if (amount_ >= 1) {
        return;
    }
    // Where the piece stands in the window now: the owner moves it on every
    // frame of a size change, without it changing.
    const QRectF area = sourceBoundingRect(Qt::DeviceCoordinates);
    // The picture's size is in pixels, so it is divided by its pixel ratio first: 200 by 80 at
    // ratio 2 counts as 100 by 40. Position is not compared, so a mere move keeps the picture.
    if (picture_.isNull() || QSizeF(picture_.size()) / picture_.devicePixelRatio() != area.size()) {
        QPoint drawnAt;
        picture_ = sourcePixmap(Qt::DeviceCoordinates, &drawnAt, QGraphicsEffect::PadToEffectiveBoundingRect);
        half_ = QPixmap();
        ++sourceDraws_;
    }
    if (picture_.isNull()) {
        return;
    }
    const QPixmap& source = picture_;
    const QPoint offset = area.topLeft().toPoint();
    painter->save();
    // The area is already in device coordinates; a transform left on the painter would be applied
    // a second time.
    painter->setWorldTransform(QTransform());
    painter->setOpacity(painter->opacity() * (1 - amount_));
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    QRectF target(offset, QSizeF(source.size()) / source.devicePixelRatio());
    QPixmap drawn = source;
    if (style_ == Style::reveal) {
        const double scale = 1 - ZodizOverlayRules::revealShrink * amount_;
        const QPointF anchor(target.center().x(), target.top());
        // At a scale of 0.98, a target 200 wide becomes 196 and starts 2 further right, while its
        // top edge stays put.
        target = QRectF(anchor.x() - target.width() * scale / 2, anchor.y(), target.width() * scale,
                        target.height() * scale);
        const double radius = blurRadius();
        if (radius >= 0.5) {
            // A cheap blur: down by the radius, and smoothly back up as it is
            // drawn. Most of the way down is taken once, from a picture half
            // as large.
            const QSize small((source.size() / (1 + radius / 2)).expandedTo(QSize(1, 1)));
            // With a source 400 wide, radius 6 divides by 4 and gives 100, so the half picture
            // serves. Radius 1 divides by 1.5 and gives 267, more than half, so the full picture
            // is used.
            if (small.width() * 2 <= source.width() && half_.isNull()) {
                half_ = source.scaled(source.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            }
            const QPixmap& from = small.width() * 2 <= source.width() ? half_ : source;
            drawn = from.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
    } else if (style_ == Style::slideFromBottom) {
        target.translate(0, target.height() * amount_);
    } else if (style_ == Style::pop) {
        constexpr double kPopShrink = 0.05;
        const double scale = 1 - kPopShrink * amount_;
        const QPointF centre = target.center();
        target = QRectF(centre.x() - target.width() * scale / 2, centre.y() - target.height() * scale / 2,
                        target.width() * scale, target.height() * scale);
    }
    // The whole of the drawn picture is stretched over the target, which is what brings a reduced
    // one back to full size.
    ControlPainting::drawPicture(*painter, target, drawn, QRectF(drawn.rect()));
    painter->restore();
}
