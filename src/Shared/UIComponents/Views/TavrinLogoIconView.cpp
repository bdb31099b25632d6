/*
 * Paints the brand mark on its tile from one stored size: the widget takes that size rounded to
 * whole points, while painting works with the unrounded value. The look is asked of the theme at
 * each paint and never kept, so a change in the environment needs nothing but a repaint. Ground,
 * sheen, border and mark go down in that order, later ones over earlier ones.
 */
#include "Shared/UIComponents/Views/TavrinLogoIconView.h"

#include "Core/Localization/Loc.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/TavrinLogoShape.h"
#include "Shared/UIComponents/Views/ZodizOutlineView.h"

#include <QLinearGradient>
#include <QPainter>
#include <cmath>

namespace {

int wholePoints(double size) {
    return static_cast<int>(std::lround(size));
}

} // namespace

QPainterPath tavrinLogoPath(const QRectF& rect) {
    QPainterPath path =
        outlinePath(TavrinLogoShape().path({rect.x(), rect.y(), rect.width(), rect.height()}));
    // A QPainterPath starts with the odd-even rule, under which parts of the outline that overlap
    // could cancel out into holes.
    path.setFillRule(Qt::WindingFill);
    return path;
}

TavrinLogoIconView::TavrinLogoIconView(double size, QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(QString::fromStdString(loc("Tavrin")));
    setTileSize(size);
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { update(); });
}

void TavrinLogoIconView::setTileSize(double size) {
    // NaN, infinity, zero and negative sizes all become 0, which paintEvent takes as nothing to
    // draw; rounding NaN to an integer would have no defined result.
    size_ = std::isfinite(size) && size > 0 ? size : 0;
    setFixedSize(wholePoints(size_), wholePoints(size_));
    update();
}

TavrinLogoTileLook TavrinLogoIconView::look() const {
    return TavrinLogoTileStyle::look(ViewEnvironment::theme(this), size_);
}

QSize TavrinLogoIconView::sizeHint() const {
    return {wholePoints(size_), wholePoints(size_)};
}

void TavrinLogoIconView::paintEvent(QPaintEvent*) {
    if (size_ <= 0) {
        return;
    }
    const TavrinLogoTileLook tile = look();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(0, 0, size_, size_);
    const QPainterPath ground = ControlPainting::roundedShape(bounds, tile.cornerRadius);
    if (tile.isFlat()) {
        painter.fillPath(ground, toQColor(tile.groundTop));
    } else {
        QLinearGradient fill(bounds.topLeft(), bounds.bottomLeft());
        fill.setColorAt(0, toQColor(tile.groundTop));
        fill.setColorAt(1, toQColor(tile.groundBottom));
        painter.fillPath(ground, fill);
        // The sheen fades from the top edge down to its share of the height: a depth of 0.5 on a
        // 40-point tile ends at 20, and below that the gradient stays at its transparent last
        // stop.
        QLinearGradient sheen(QPointF(bounds.center().x(), 0),
                              QPointF(bounds.center().x(), tile.sheenDepth * size_));
        sheen.setColorAt(0, toQColor(tile.sheen));
        sheen.setColorAt(1, toQColor(tile.sheen.withAlpha(0)));
        painter.fillPath(ground, sheen);
    }
    // Drawn after the fills, which would otherwise cover the border.
    ControlPainting::strokeInside(painter, bounds, tile.cornerRadius, tile.borderWidth,
                                  toQColor(tile.border));
    const QRectF mark(tile.mark.x, tile.mark.y, tile.mark.width, tile.mark.height);
    painter.fillPath(tavrinLogoPath(mark), toQColor(tile.markColor));
}
