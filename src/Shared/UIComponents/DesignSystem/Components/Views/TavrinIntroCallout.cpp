/*
 * Measures a short text, puts a capsule around it and paints both in the theme's accent colours.
 * Everything starts from textSize(): sizeHint() adds the insets, and both ways of painting build
 * the bubble from sizeHint() and not from the widget's current size. So drawAt() can paint the
 * bubble onto another painter without the widget being shown or resized, while paintEvent() serves
 * the ordinary widget.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIntroCallout.h"

#include "Shared/UIComponents/DesignSystem/Components/TavrinIntroStageStyle.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/DecorativeAccessible.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace Style = TavrinIntroStageStyle;

namespace {
// Measuring and drawing share these flags so that both break and align the lines in the same way.
constexpr int kTextFlags = Qt::AlignCenter;
// Wide enough that only the text's own line breaks wrap it.
constexpr double kUnbounded = 100000;
} // namespace

TavrinIntroCallout::TavrinIntroCallout(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
    // A picture: the text around it carries the meaning.
    installAccessibleInterface<TavrinIntroCallout, DecorativeAccessible>();
    setFocusPolicy(Qt::NoFocus);
    // Clicks and hovering go to whatever lies behind the bubble.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

TavrinIntroCallout::~TavrinIntroCallout() = default;

void TavrinIntroCallout::setText(const QString& text) {
    // An unchanged text costs neither a new layout nor a repaint.
    if (text == text_) {
        return;
    }
    text_ = text;
    updateGeometry();
    update();
}

// Only the size of the measured rectangle counts, since centring in the huge area puts it far from
// the origin. The height is at least one line, so an empty text still gives a bubble of normal
// height, and rounding up keeps fractions from cutting the text.
QSizeF TavrinIntroCallout::textSize() const {
    const QFontMetricsF metrics(tavrinFont(this, Style::calloutStyle));
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, kUnbounded, kUnbounded), kTextFlags, text_);
    return {std::ceil(bounds.width()), std::ceil(std::max(bounds.height(), metrics.height()))};
}

QSize TavrinIntroCallout::sizeHint() const {
    const QSizeF text = textSize();
    const platform::Size s = Style::calloutSize({text.width(), text.height()});
    return {static_cast<int>(std::ceil(s.width)), static_cast<int>(std::ceil(s.height))};
}

// The theme is the caller's, but the font is still resolved through this widget. Moving the origin
// to `topLeft` lets the bubble be painted at 0, 0 just as in paintEvent(), and save() and
// restore() leave the caller's painter as it was.
void TavrinIntroCallout::drawAt(QPainter& painter, QPointF topLeft, const TavrinTheme& theme) const {
    painter.save();
    painter.translate(topLeft);
    painter.setRenderHint(QPainter::Antialiasing);
    const Style::Shadow shadow = Style::calloutShadow(theme);
    const QRectF bubble(QPointF(0, 0), QSizeF(sizeHint()));
    // The shadow has to come first so that the capsule covers its middle. Its radius is the
    // capsule's own, so the two outlines match.
    ControlPainting::softShadow(painter, bubble, bubble.height() / 2,
                                QColor::fromRgbF(0, 0, 0, static_cast<float>(shadow.opacity)), shadow.blur,
                                shadow.offsetY);
    paintCallout(painter, theme);
    painter.restore();
}

// Paints the capsule without the shadow, which would fall outside the widget's own area.
void TavrinIntroCallout::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintCallout(painter, ViewEnvironment::theme(this));
}

void TavrinIntroCallout::paintCallout(QPainter& painter, const TavrinTheme& theme) const {
    const QRectF bubble(QPointF(0, 0), QSizeF(sizeHint()));
    // Half the height as radius makes the ends full half circles: a bubble 30 high gets a radius
    // of 15. More lines make a taller bubble and so rounder ends.
    painter.fillPath(ControlPainting::roundedShape(bubble, bubble.height() / 2), toQColor(theme.accent()));
    painter.setFont(tavrinFont(this, Style::calloutStyle));
    painter.setPen(toQColor(theme.onAccent()));
    // The insets are taken off again here, so they must be the ones sizeHint() allows for, or the
    // text would no longer fit its room.
    painter.drawText(bubble.adjusted(Style::calloutHorizontalInset, Style::calloutVerticalInset,
                                     -Style::calloutHorizontalInset, -Style::calloutVerticalInset),
                     kTextFlags, text_);
}
