/*
 * Draws a small rounded outline dashed in the accent colour, either as a widget of fixed size or
 * through a static paint() that places it anywhere on another painter.
 */
#include "Features/Cleaner/DiskMap/Views/DiskMapReviewableSwatch.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/DecorativeAccessible.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QPainter>

namespace {

constexpr double kRadius = 3;
constexpr double kLineWidth = 1.5;
constexpr double kDashOn = 3;
constexpr double kDashOff = 2;

} // namespace

DiskMapReviewableSwatch::DiskMapReviewableSwatch(QWidget* parent) : QWidget(parent) {
    installAccessibleInterface<DiskMapReviewableSwatch, DecorativeAccessible>();
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(static_cast<int>(kWidth), static_cast<int>(kHeight));
}

DiskMapReviewableSwatch::~DiskMapReviewableSwatch() = default;

void DiskMapReviewableSwatch::paint(QPainter& painter, QPointF origin, const TavrinTheme& theme) {
    // A stroke is centred on its path, so the path is inset by half the line, 0.75, to keep the
    // outline within kWidth by kHeight.
    const double half = kLineWidth / 2;
    // Flat caps keep the dashes at their set length. Square caps would add 0.75 to each end and
    // shrink the gap of 2 to 0.5.
    QPen pen(toQColor(theme.accent()), kLineWidth, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    // Qt measures dashes in line widths.
    pen.setDashPattern({kDashOn / kLineWidth, kDashOff / kLineWidth});
    pen.setMiterLimit(10);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QRectF inner(origin.x() + half, origin.y() + half, kWidth - kLineWidth, kHeight - kLineWidth);
    // The radius shrinks with the inset, to 2.25, so that the stroke's outer edge has a radius of
    // 3.
    painter.drawPath(ControlPainting::roundedShape(inner, kRadius - half));
    painter.restore();
}

QSize DiskMapReviewableSwatch::sizeHint() const {
    return {static_cast<int>(kWidth), static_cast<int>(kHeight)};
}

void DiskMapReviewableSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, {0, 0}, ViewEnvironment::theme(this));
}
