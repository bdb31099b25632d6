/*
 * Paints a module's symbol tile and keeps a drop-shadow effect in step with it. One animated
 * amount, 0 for still and 1 for live, feeds look, from which both the painted colours and the glow
 * are taken. The effect holds its own copy of the glow colour, so applyGlow must run whenever the
 * amount or the theme changes: setLive, the environment subscription, painting and a temporary
 * frame subscription all call it.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinModuleIcon.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/DecorativeAccessible.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QGraphicsDropShadowEffect>
#include <QLinearGradient>
#include <QPainter>
#include <cmath>

// A size that is infinite, not a number or not positive becomes 0, which keeps the rounding and
// the fixed size valid. The frame clock is declared ahead of live_, which is built on it.
TavrinModuleIcon::TavrinModuleIcon(const QString& systemImage, bool isLive, double size, QWidget* parent)
    : QWidget(parent), systemImage_(systemImage), size_(std::isfinite(size) && size > 0 ? size : 0),
      frameClock_(this), live_(frameClock_, isLive ? 1 : 0), glow_(new QGraphicsDropShadowEffect(this)) {
    installAccessibleInterface<TavrinModuleIcon, DecorativeAccessible>();
    setAttribute(Qt::WA_TranslucentBackground);
    const int side = static_cast<int>(std::lround(size_));
    setFixedSize(side, side);
    glow_->setBlurRadius(TavrinModuleIconStyle::glowBlur);
    glow_->setOffset(0, TavrinModuleIconStyle::glowOffsetY);
    // The widget takes ownership of the effect here.
    setGraphicsEffect(glow_);
    applyGlow();
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) {
        applyGlow();
        update();
    });
}

TavrinModuleIcon::~TavrinModuleIcon() = default;

void TavrinModuleIcon::setSystemImage(const QString& systemImage) {
    systemImage_ = systemImage;
    update();
}

void TavrinModuleIcon::setLive(bool isLive) {
    // Compares the target, not the current amount, so repeating a call halfway through a change
    // does not start it over.
    if (live_.target() == (isLive ? 1 : 0)) {
        // Nothing moves and nothing is drawn again; the glow takes the
        // theme in force, which a new parent may have changed.
        applyGlow();
        return;
    }
    live_.moveTo(isLive ? 1 : 0, TavrinModuleIconStyle::liveChange(ViewTiming::reducesMotion()));
    // A reversal in mid-change finds the subscription still active and keeps using it instead of
    // adding a second.
    if (live_.isAnimating() && !frames_.isActive()) {
        // The glow follows the eased look frame by frame, and only while it eases.
        frames_ = frameClock_.subscribe([this](double) {
            applyGlow();
            // Checked after applyGlow, so the final amount reaches the effect before the frames
            // stop.
            if (!live_.isAnimating()) {
                frames_.cancel();
            }
        });
    }
    // Brings the glow up to date at once, also when the change is immediate and no frame
    // subscription is made.
    applyGlow();
    update();
}

TavrinModuleIconLook TavrinModuleIcon::look() const {
    return TavrinModuleIconStyle::look(ViewEnvironment::theme(this), live_.value());
}

void TavrinModuleIcon::applyGlow() {
    const TavrinRGB glow = look().glow;
    glow_->setColor(toQColor(glow));
    // A still icon casts nothing, so nothing is blurred for it.
    glow_->setEnabled(glow.alpha > 0);
}

QSize TavrinModuleIcon::sizeHint() const {
    const int side = static_cast<int>(std::lround(size_));
    return {side, side};
}

void TavrinModuleIcon::paintEvent(QPaintEvent*) {
    // Catches up with a change that eased while the icon was not shown.
    applyGlow();
    const TavrinModuleIconLook colors = look();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(0, 0, size_, size_);
    const double radius = TavrinModuleIconStyle::cornerRadius(size_);

    QLinearGradient background(bounds.topLeft(), bounds.bottomLeft());
    background.setColorAt(0, toQColor(colors.top));
    background.setColorAt(1, toQColor(colors.bottom));
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    painter.drawPath(ControlPainting::roundedShape(bounds, radius));

    // The highlight fades from the top edge to nothing at the middle.
    const double half = TavrinModuleIconStyle::lineWidth / 2;
    // The gradient ends at the middle, and its last, clear stop carries on below, so the outline
    // does not show in the lower half.
    QLinearGradient highlight(bounds.topLeft(), QPointF(bounds.left(), bounds.center().y()));
    highlight.setColorAt(0, toQColor(colors.highlight));
    highlight.setColorAt(1, toQColor(colors.highlight.withAlpha(0)));
    QPen pen(QBrush(highlight), TavrinModuleIconStyle::lineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A stroke straddles its path, so the path moves in by half the line to stay inside the tile.
    // The radius shrinks equally to keep the corners parallel: a line of 1 turns a radius of 8
    // into 7.5.
    painter.drawPath(ControlPainting::roundedShape(bounds.adjusted(half, half, -half, -half),
                                                   std::max(radius - half, 0.0)));

    ControlPainting::strokeInside(painter, bounds, radius, TavrinModuleIconStyle::lineWidth,
                                  toQColor(colors.ring));

    // Centred on the tile: a glyph of 16 in a tile of 32 starts at 8 on both axes.
    const double glyph = TavrinModuleIconStyle::glyphSize(size_);
    SymbolImage::paint(painter,
                       QRectF(bounds.center().x() - glyph / 2, bounds.center().y() - glyph / 2, glyph, glyph),
                       systemImage_.toStdString(), toQColor(colors.glyph));
}
