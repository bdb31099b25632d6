/*
 * Sizes and paints a text-only button whose look is worked out anew at each paint. face() turns
 * theme, destructive flag, enabled state and hover into colours, opacity and underline, which
 * paintFace() applies.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinTextButton.h"

#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

TavrinTextButton::TavrinTextButton(const QString& title, bool isDestructive, Action action, QWidget* parent)
    : TavrinButtonBase(Style::plain, HoverMotion::immediate, parent), isDestructive_(isDestructive) {
    setAction(std::move(action));
    setTitle(title);
}

TavrinTextButton::TavrinTextButton(const QString& title, Action action, QWidget* parent)
    : TavrinTextButton(title, false, std::move(action), parent) {}

void TavrinTextButton::setTitle(const QString& title) {
    setText(title);
    refresh();
}

void TavrinTextButton::setDestructive(bool isDestructive) {
    // sizeHint() does not depend on the flag, so a repaint is enough.
    isDestructive_ = isDestructive;
    update();
}

TavrinButtonFace TavrinTextButton::face() const {
    return TavrinButtonColors::text(theme(), isDestructive_, isEnabled(), isHovered());
}

QFont TavrinTextButton::titleFont() const {
    return tavrinFont(this, TavrinTextStyle::calloutStrong);
}

QSize TavrinTextButton::sizeHint() const {
    // Rounded up, so a title 41.2 wide asks for 42 and fits its own hint.
    const QFontMetricsF metrics(titleFont());
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text()))),
            static_cast<int>(std::ceil(metrics.height()))};
}

QPainterPath TavrinTextButton::faceShape(const QRectF& bounds) const {
    QPainterPath path;
    path.addRoundedRect(bounds, 3, 3);
    return path;
}

void TavrinTextButton::paintFace(QPainter& painter, const QRectF& bounds) {
    const TavrinButtonFace colors = face();
    QFont font = titleFont();
    font.setUnderline(colors.underlined);
    painter.save();
    // Multiplies the opacity already on the painter instead of replacing it; save and restore keep
    // it from leaking out.
    painter.setOpacity(painter.opacity() * colors.opacity);
    painter.setFont(font);
    painter.setPen(toQColor(colors.title));
    // The extra half pixel absorbs rounding: in bounds 42 wide, a title measuring 42.3 is still
    // drawn whole.
    const QString shown = QFontMetricsF(font).elidedText(text(), Qt::ElideRight, bounds.width() + 0.5);
    painter.drawText(bounds, Qt::AlignCenter, shown);
    painter.restore();
}
