#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconTile.h"

#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/SymbolImage.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

TavrinIconTile::TavrinIconTile(const QString& systemImage, double size, bool isSelected, QWidget* parent)
    : QWidget(parent), systemImage_(systemImage), size_(std::isfinite(size) && size > 0 ? size : 0),
      isSelected_(isSelected) {
    setAttribute(Qt::WA_TranslucentBackground);
    const int side = static_cast<int>(std::lround(size_));
    setFixedSize(side, side);
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { update(); });
}

void TavrinIconTile::setSystemImage(const QString& systemImage) {
    systemImage_ = systemImage;
    update();
}

void TavrinIconTile::setSelected(bool isSelected) {
    isSelected_ = isSelected;
    update();
}

TavrinIconTileLook TavrinIconTile::look() const {
    return TavrinIconTileStyle::look(ViewEnvironment::theme(this), size_, isSelected_);
}

QSize TavrinIconTile::sizeHint() const {
    const int side = static_cast<int>(std::lround(size_));
    return {side, side};
}

void TavrinIconTile::paintEvent(QPaintEvent*) {
    const TavrinIconTileLook colors = look();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(0, 0, size_, size_);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(colors.fill));
    painter.drawRoundedRect(bounds, colors.cornerRadius, colors.cornerRadius);
    const double inset = TavrinIconTileStyle::borderWidth / 2;
    QPen pen(toQColor(colors.border));
    pen.setWidthF(TavrinIconTileStyle::borderWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const double radius = std::max(colors.cornerRadius - inset, 0.0);
    painter.drawRoundedRect(bounds.adjusted(inset, inset, -inset, -inset), radius, radius);
    const double glyph = colors.glyphSize;
    SymbolImage::paint(painter,
                       QRectF(bounds.center().x() - glyph / 2, bounds.center().y() - glyph / 2, glyph, glyph),
                       systemImage_.toStdString(), toQColor(colors.glyph));
}
