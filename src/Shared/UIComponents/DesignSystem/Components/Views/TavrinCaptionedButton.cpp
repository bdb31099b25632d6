/*
 * Keeps the caption, symbol, width mode and height of a captioned button and turns them into a
 * size and a row ready to draw. The subclass supplies metrics through layout() and colours through
 * face(); row() combines them with the stored content. The setters end in applyLayout(), which
 * renews the size policy, the geometry and the picture.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCaptionedButton.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <cmath>

// layout() and face() are pure virtual and cannot be asked from here, so the values are only
// stored; applyLayout() is what turns `fillsWidth` into a size policy.
TavrinCaptionedButton::TavrinCaptionedButton(std::optional<QString> title, std::optional<QString> systemImage,
                                             bool fillsWidth, std::optional<double> height, QWidget* parent)
    : TavrinButtonBase(Style::pressable, HoverMotion::animated, parent), title_(std::move(title)),
      systemImage_(std::move(systemImage)), fillsWidth_(fillsWidth), fixedHeight_(height) {}

void TavrinCaptionedButton::setTitle(std::optional<QString> title) {
    // No caption and an empty caption compare as different here, though both take no width in the
    // row.
    if (title == title_) {
        return;
    }
    title_ = std::move(title);
    // The caption is the button's text, and so what assistive tools read; a
    // symbol-only button reads as an empty label.
    setText(title_.value_or(QString()));
    applyLayout();
}

void TavrinCaptionedButton::setSystemImage(std::optional<QString> systemImage) {
    if (systemImage == systemImage_) {
        return;
    }
    systemImage_ = std::move(systemImage);
    applyLayout();
}

void TavrinCaptionedButton::setFillsWidth(bool fillsWidth) {
    fillsWidth_ = fillsWidth;
    applyLayout();
}

void TavrinCaptionedButton::setButtonHeight(std::optional<double> height) {
    fixedHeight_ = height;
    applyLayout();
}

TavrinButtonRow TavrinCaptionedButton::row() const {
    const TavrinButtonLayout metrics = layout();
    const TavrinButtonFace colors = face();
    TavrinButtonRow content;
    content.symbol = systemImage_.value_or(QString());
    content.title = title_;
    content.titleFont = tavrinFont(this, metrics.titleStyle);
    // Scaled by hand with the text scale, so the symbol grows along with the caption.
    content.symbolSize = metrics.symbolStyle.scaledSize(textScale());
    content.spacing = metrics.spacing;
    content.symbolColor = toQColor(colors.symbol);
    content.titleColor = toQColor(colors.title);
    return content;
}

void TavrinCaptionedButton::applyLayout() {
    setSizePolicy(fillsWidth_ ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    refresh();
}

QSize TavrinCaptionedButton::sizeHint() const {
    const TavrinButtonLayout metrics = layout();
    // The width is rounded up so the caption keeps its room, 80.2 becoming 81, while the height
    // goes to the nearest whole number. The height comes from layout(), not from fixedHeight_
    // directly.
    return {static_cast<int>(std::ceil(metrics.idealWidth(row().width()))),
            static_cast<int>(std::lround(metrics.height))};
}

QPainterPath TavrinCaptionedButton::faceShape(const QRectF& bounds) const {
    // Uses the corner radius of the current metrics, so the click area and the focus ring follow a
    // change of layout.
    return ControlPainting::roundedShape(bounds, layout().cornerRadius);
}
