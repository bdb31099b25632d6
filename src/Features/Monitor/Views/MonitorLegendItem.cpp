/*
 * Paints one legend entry by hand: a line or a block on the left, then the text, with no child
 * widgets. The size hint and the painting both use textFont() and the swatch measures, so the
 * reserved room and the drawn content stay in step. A new text asks for layout when the measured
 * size differs, while an environment change always asks for it.
 */
#include "Features/Monitor/Views/MonitorLegendItem.h"

#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr double kSpacing = 6;

} // namespace

MonitorLegendItem::MonitorLegendItem(Swatch swatch, const QString& text, QWidget* parent)
    : QWidget(parent), swatch_(swatch), text_(text) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text_);
    // Re-measures on every kind of change without looking at the flags, because the font, and with
    // it the size hint, may have changed.
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) {
        updateGeometry();
        update();
    });
}

MonitorLegendItem::~MonitorLegendItem() = default;

void MonitorLegendItem::setText(const QString& text) {
    if (text == text_) {
        return;
    }
    // A figure as wide as the last (most seconds) asks nothing of the layout.
    const QSize before = sizeHint();
    // sizeHint() measures text_, so the old size has to be taken before this assignment.
    text_ = text;
    setAccessibleName(text_);
    if (sizeHint() != before) {
        updateGeometry();
    }
    update();
}

QFont MonitorLegendItem::textFont() const {
    return tavrinFont(this, TavrinTextStyle::metricOf(12, TavrinFontWeight::medium));
}

QRectF MonitorLegendItem::swatchRect() const {
    return {0, (height() - MonitorRingsModel::swatchHeight) / 2, MonitorRingsModel::swatchWidth,
            MonitorRingsModel::swatchHeight};
}

QSize MonitorLegendItem::sizeHint() const {
    const QFontMetricsF metrics(textFont());
    const double width = MonitorRingsModel::swatchWidth + kSpacing + metrics.horizontalAdvance(text_);
    const double height = std::max(MonitorRingsModel::swatchHeight, metrics.height());
    // Rounds up because the size policy is fixed: content of 71.2 by 14.5 gets 72 by 15, where
    // cutting to whole numbers would clip the text.
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

void MonitorLegendItem::paintEvent(QPaintEvent*) {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF canvas = swatchRect();
    if (swatch_ == Swatch::line) {
        const double y = canvas.top() + MonitorRingsModel::lineSwatchY(canvas.height());
        painter.setPen(QPen(toQColor(theme.accent()), 1.6, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(canvas.left(), y), QPointF(canvas.right(), y));
    } else {
        const auto block = MonitorRingsModel::blockSwatchRect(canvas.width(), canvas.height());
        QColor fill = toQColor(theme.accent());
        // Scales the accent's own alpha instead of replacing it: 1.0 becomes 0.35 and 0.8 becomes
        // 0.28.
        fill.setAlphaF(fill.alphaF() * 0.35F);
        QPainterPath path;
        path.addRoundedRect(
            QRectF(canvas.left() + block.x, canvas.top() + block.y, block.width, block.height), 2, 2);
        painter.fillPath(path, fill);
    }
    painter.setFont(textFont());
    painter.setPen(toQColor(theme.textSecondary()));
    const QRectF textRect(canvas.right() + kSpacing, 0, width() - canvas.right() - kSpacing, height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text_);
}
