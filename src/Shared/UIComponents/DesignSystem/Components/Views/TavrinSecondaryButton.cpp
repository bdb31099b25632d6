#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QPainter>
#include <cmath>

TavrinSecondaryButton::TavrinSecondaryButton(std::optional<QString> title, std::optional<QString> systemImage,
                                             bool isDestructive, bool fillsWidth,
                                             std::optional<double> height, Action action, QWidget* parent)
    : TavrinButtonBase(Style::pressable, HoverMotion::animated, parent), systemImage_(std::move(systemImage)),
      isDestructive_(isDestructive), fillsWidth_(fillsWidth), fixedHeight_(height) {
    setAction(std::move(action));
    setTitle(std::move(title));
}

TavrinSecondaryButton::TavrinSecondaryButton(std::optional<QString> title, Action action, QWidget* parent)
    : TavrinSecondaryButton(std::move(title), std::nullopt, false, false, std::nullopt, std::move(action),
                            parent) {}

void TavrinSecondaryButton::setTitle(std::optional<QString> title) {
    title_ = std::move(title);
    // No label of its own: the caption, as the button's text, is what
    // assistive tools read.
    setText(title_.value_or(QString()));
    applyLayout();
}

void TavrinSecondaryButton::setSystemImage(std::optional<QString> systemImage) {
    systemImage_ = std::move(systemImage);
    applyLayout();
}

void TavrinSecondaryButton::setDestructive(bool isDestructive) {
    isDestructive_ = isDestructive;
    update();
}

void TavrinSecondaryButton::setFillsWidth(bool fillsWidth) {
    fillsWidth_ = fillsWidth;
    applyLayout();
}

void TavrinSecondaryButton::setButtonHeight(std::optional<double> height) {
    fixedHeight_ = height;
    applyLayout();
}

TavrinButtonLayout TavrinSecondaryButton::layout() const {
    return TavrinButtonMetrics::secondary(isWindowContext(), fixedHeight_, title_.has_value(), fillsWidth_);
}

TavrinButtonFace TavrinSecondaryButton::face() const {
    const TavrinTheme current = theme();
    return TavrinButtonColors::interpolated(
        TavrinButtonColors::secondary(current, isDestructive_, isEnabled(), false),
        TavrinButtonColors::secondary(current, isDestructive_, isEnabled(), true), hoverAmount());
}

TavrinButtonRow TavrinSecondaryButton::row() const {
    const TavrinButtonLayout metrics = layout();
    const TavrinButtonFace colors = face();
    TavrinButtonRow content;
    content.symbol = systemImage_.value_or(QString());
    content.title = title_;
    content.titleFont = tavrinFont(this, metrics.titleStyle);
    content.symbolSize = metrics.symbolStyle.scaledSize(textScale());
    content.spacing = metrics.spacing;
    content.symbolColor = toQColor(colors.symbol);
    content.titleColor = toQColor(colors.title);
    return content;
}

void TavrinSecondaryButton::applyLayout() {
    setSizePolicy(fillsWidth_ ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    refresh();
}

QSize TavrinSecondaryButton::sizeHint() const {
    const TavrinButtonLayout metrics = layout();
    return {static_cast<int>(std::ceil(metrics.idealWidth(row().width()))),
            static_cast<int>(std::lround(metrics.height))};
}

QSize TavrinSecondaryButton::minimumSizeHint() const {
    return sizeHint();
}

QPainterPath TavrinSecondaryButton::faceShape(const QRectF& bounds) const {
    return ControlPainting::roundedShape(bounds, layout().cornerRadius);
}

void TavrinSecondaryButton::paintFace(QPainter& painter, const QRectF& bounds) {
    const TavrinButtonFace colors = face();
    painter.save();
    painter.setOpacity(painter.opacity() * colors.opacity);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(colors.fill));
    painter.drawPath(faceShape(bounds));
    if (colors.border) {
        ControlPainting::strokeInside(painter, bounds, layout().cornerRadius, TavrinButtonMetrics::borderWidth,
                                      toQColor(*colors.border));
    }
    row().paint(painter, bounds, layout().horizontalPadding);
    painter.restore();
}
