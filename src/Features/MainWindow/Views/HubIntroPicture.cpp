#include "Features/MainWindow/Views/HubIntroPicture.h"

#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QWidget>

#include <cmath>

void HubIntroPicture::draw(QPainter& painter, const QRectF& target, const QSizeF& logicalSize,
                           const std::vector<HubIntroPiece>& pieces, const TavrinTheme& theme,
                           const Build& build) {
    if (target.isEmpty() || logicalSize.isEmpty()) {
        return;
    }
    const double ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    const bool current = theme_ && *theme_ == theme && pieces_ == pieces && target_.size() == target.size() &&
                         logical_ == logicalSize && ratio_ == ratio;
    if (!current) {
        image_ = {};
        if (auto widget = build()) {
            ViewEnvironment::setTheme(widget.get(), theme);
            widget->resize(logicalSize.toSize());
            widget->ensurePolished();
            if (auto* layout = widget->layout()) {
                layout->activate();
            }
            const QSize pixels(static_cast<int>(std::ceil(target.width() * ratio)),
                               static_cast<int>(std::ceil(target.height() * ratio)));
            image_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
            image_.setDevicePixelRatio(ratio);
            image_.fill(Qt::transparent);
            QPainter picture(&image_);
            picture.setRenderHint(QPainter::Antialiasing);
            picture.setRenderHint(QPainter::SmoothPixmapTransform);
            picture.scale(target.width() / logicalSize.width(), target.height() / logicalSize.height());
            // The ground is the stage's or the window mock-up's, never the widget's own.
            widget->render(&picture, {}, {}, QWidget::DrawChildren);
        }
        ++builds_;
        pieces_ = pieces;
        theme_ = theme;
        target_ = target;
        logical_ = logicalSize;
        ratio_ = ratio;
    }
    if (!image_.isNull()) {
        painter.drawImage(target.topLeft(), image_);
    }
}

std::unique_ptr<QWidget> HubIntroPicture::block(const TavrinRGB& color, QSize size) {
    auto block = std::make_unique<QWidget>();
    if (size.width() > 0) {
        block->setFixedWidth(size.width());
    }
    if (size.height() > 0) {
        block->setFixedHeight(size.height());
    }
    block->setAutoFillBackground(true);
    QPalette palette = block->palette();
    palette.setColor(QPalette::Window, toQColor(color));
    block->setPalette(palette);
    return block;
}
