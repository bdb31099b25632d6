/*
 * Draws a button as an accent-filled shape with a row of symbol, caption or spinner on top.
 * layout(), face() and row() are worked out from the current state at each call, and paintFace()
 * combines the three. Loading only records a start time and holds a frame clock subscription; how
 * far the spinner has turned is derived at paint time.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"

#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"

#include <QPainter>

TavrinPrimaryButton::TavrinPrimaryButton(std::optional<QString> title, std::optional<QString> systemImage,
                                         bool isLoading, bool fillsWidth, std::optional<double> height,
                                         Action action, QWidget* parent)
    : TavrinCaptionedButton(std::nullopt, std::move(systemImage), fillsWidth, height, parent) {
    // The base is built without a caption because virtual calls made during its construction would
    // not reach the overrides here; in this body they do.
    setAction(std::move(action));
    setTitle(std::move(title));
    setLoading(isLoading);
}

TavrinPrimaryButton::TavrinPrimaryButton(std::optional<QString> title, Action action, QWidget* parent)
    : TavrinPrimaryButton(std::move(title), std::nullopt, false, false, std::nullopt, std::move(action),
                          parent) {}

// A repeated true returns early and keeps the first start time, so a turning spinner does not jump
// back to its beginning.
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

TavrinButtonLayout TavrinPrimaryButton::layout() const {
    return TavrinButtonMetrics::primary(isWindowContext(), fixedHeight(), title().has_value(), fillsWidth());
}

// Blends the resting and hovered colours by the hover amount, so a half-finished hover gives a
// colour between them.
TavrinButtonFace TavrinPrimaryButton::face() const {
    const TavrinTheme current = theme();
    const TavrinAccentRole role = accentRole();
    return TavrinButtonColors::interpolated(TavrinButtonColors::primary(current, role, isEnabled(), false),
                                            TavrinButtonColors::primary(current, role, isEnabled(), true),
                                            hoverAmount());
}

TavrinButtonRow TavrinPrimaryButton::row() const {
    TavrinButtonRow content = TavrinCaptionedButton::row();
    content.showsSpinner = isLoading_;
    // A start at 12.0 painted at 12.4 gives 0.4.
    content.spinnerElapsed = frameClock().now() - loadingStart_;
    return content;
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
