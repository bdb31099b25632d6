/*
 * Paints a symbol centred on a filled, outlined rounded square of fixed size. Symbol and selection
 * are the only things that can change; the colours, corner radius and glyph size are asked from
 * look() at each paint, so a setter or theme change needs no more than a repaint.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconTile.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/DecorativeAccessible.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/SymbolImage.h"

#include <QPainter>
#include <cmath>

// A size that is negative, infinite or not a number becomes 0, which keeps the rounding below and
// the painting well defined; such a tile takes no room.
TavrinIconTile::TavrinIconTile(const QString& systemImage, double size, bool isSelected, QWidget* parent)
    : QWidget(parent), systemImage_(systemImage), size_(std::isfinite(size) && size > 0 ? size : 0),
      isSelected_(isSelected) {
    // Decoration: the text beside it carries the meaning.
    installAccessibleInterface<TavrinIconTile, DecorativeAccessible>();
    setAttribute(Qt::WA_TranslucentBackground);
    // Widgets have whole-number sizes, so the side is rounded to the nearest: 27.5 gives 28.
    // sizeHint() rounds the same way and has to stay in step.
    const int side = static_cast<int>(std::lround(size_));
    setFixedSize(side, side);
    // Only a repaint: the tile's size does not depend on the environment, so no layout is needed.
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
    ControlPainting::fillOutlined(painter, bounds, colors.cornerRadius, toQColor(colors.fill),
                                  TavrinIconTileStyle::borderWidth, toQColor(colors.border));
    // The glyph is a square of its own size, placed by its centre so that it stays in the middle
    // at any tile size.
    const double glyph = colors.glyphSize;
    SymbolImage::paint(painter,
                       QRectF(bounds.center().x() - glyph / 2, bounds.center().y() - glyph / 2, glyph, glyph),
                       systemImage_.toStdString(), toQColor(colors.glyph));
}
