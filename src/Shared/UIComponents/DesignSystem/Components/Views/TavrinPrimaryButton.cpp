#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinButtonRow.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QPainter>
#include <cmath>

TavrinPrimaryButton::TavrinPrimaryButton(std::optional<QString> title, std::optional<QString> systemImage,
                                         bool isLoading, bool fillsWidth, std::optional<double> height,
                                         Action action, QWidget* parent)
    : TavrinButtonBase(Style::pressable, HoverMotion::animated, parent), title_(std::move(title)),
      systemImage_(std::move(systemImage)), fillsWidth_(fillsWidth), fixedHeight_(height) {
    setAction(std::move(action));
    setTitle(title_);
    setLoading(isLoading);
    applyLayout();
}

TavrinPrimaryButton::TavrinPrimaryButton(std::optional<QString> title, Action action, QWidget* parent)
    : TavrinPrimaryButton(std::move(title), std::nullopt, false, false, std::nullopt, std::move(action),
                          parent) {}

void TavrinPrimaryButton::setTitle(std::optional<QString> title) {
    title_ = std::move(title);
    // The caption is the button's text, and so what assistive tools read;
    // a symbol-only button reads as an empty label.
    setText(title_.value_or(QString()));
    setAccessibleName(title_.value_or(QString()));
    applyLayout();
}

void TavrinPrimaryButton::setSystemImage(std::optional<QString> systemImage) {
    systemImage_ = std::move(systemImage);
    applyLayout();
}

void TavrinPrimaryButton::setLoading(bool isLoading) {
    if (isLoading == isLoading_) {
        return;
    }
    isLoading_ = isLoading;
    if (isLoading_) {
        loadingStart_ = frameClock().now();
        spinner_ = frameClock().subscribe([](double) {});
    } else {
        spinner_.cancel();
    }
    applyLayout();
}

void TavrinPrimaryButton::setFillsWidth(bool fillsWidth) {
    fillsWidth_ = fillsWidth;
    applyLayout();
}

void TavrinPrimaryButton::setButtonHeight(std::optional<double> height) {
    fixedHeight_ = height;
    applyLayout();
}

TavrinButtonLayout TavrinPrimaryButton::layout() const {
    return TavrinButtonMetrics::primary(isWindowContext(), fixedHeight_, title_.has_value(), fillsWidth_);
}

TavrinButtonFace TavrinPrimaryButton::face() const {
    const TavrinTheme current = theme();
    const TavrinAccentRole role = accentRole();
    return TavrinButtonColors::interpolated(TavrinButtonColors::primary(current, role, isEnabled(), false),
                                            TavrinButtonColors::primary(current, role, isEnabled(), true),
                                            hoverAmount());
}

TavrinButtonRow TavrinPrimaryButton::row() const {
    const TavrinButtonLayout metrics = layout();
    const TavrinButtonFace colors = face();
    TavrinButtonRow content;
    content.symbol = systemImage_.value_or(QString());
    content.showsSpinner = isLoading_;
    content.spinnerElapsed = frameClock().now() - loadingStart_;
    content.title = title_;
    content.titleFont = tavrinFont(this, metrics.titleStyle);
    content.symbolSize = metrics.symbolStyle.scaledSize(textScale());
    content.spacing = metrics.spacing;
    content.symbolColor = toQColor(colors.symbol);
    content.titleColor = toQColor(colors.title);
    return content;
}

void TavrinPrimaryButton::applyLayout() {
    const auto policy = fillsWidth_ ? QSizePolicy::Expanding : QSizePolicy::Fixed;
    setSizePolicy(policy, QSizePolicy::Fixed);
    refresh();
}

QSize TavrinPrimaryButton::sizeHint() const {
    const TavrinButtonLayout metrics = layout();
    return {static_cast<int>(std::ceil(metrics.idealWidth(row().width()))),
            static_cast<int>(std::lround(metrics.height))};
}

QSize TavrinPrimaryButton::minimumSizeHint() const {
    return sizeHint();
}

QPainterPath TavrinPrimaryButton::faceShape(const QRectF& bounds) const {
    return ControlPainting::roundedShape(bounds, layout().cornerRadius);
}

TavrinRGB TavrinPrimaryButton::focusRingColor() const {
    // Drawn over the accent fill, so in the fill's own ink.
    return face().title.withAlpha(0.8);
}

void TavrinPrimaryButton::paintFace(QPainter& painter, const QRectF& bounds) {
    const TavrinButtonFace colors = face();
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(colors.fill));
    painter.drawPath(faceShape(bounds));
    row().paint(painter, bounds, layout().horizontalPadding);
}
