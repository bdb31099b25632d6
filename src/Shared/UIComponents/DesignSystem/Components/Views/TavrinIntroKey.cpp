/*
 * Paints one key cap whose size follows from its label. labelSize measures the text, sizeHint
 * turns that into a whole-point cap size, and paintKey draws at exactly this size, for paintEvent
 * as well as for drawAt. The widget's own geometry is not consulted, so drawAt works without a
 * layout or a visible widget.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIntroKey.h"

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

TavrinIntroKey::TavrinIntroKey(const QString& label, QWidget* parent) : QWidget(parent), label_(label) {
    // A picture: the text around it carries the meaning.
    installAccessibleInterface<TavrinIntroKey, DecorativeAccessible>();
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // paintKey ignores the actual widget size, so a stretched widget would show the cap in its
    // top-left corner with a gap beside it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

TavrinIntroKey::~TavrinIntroKey() = default;

void TavrinIntroKey::setLabel(const QString& label) {
    if (label == label_) {
        return;
    }
    label_ = label;
    // The label decides the width, so layouts have to ask for the size hint again.
    updateGeometry();
    update();
}

// Has to use the same font style as paintKey, or the cap would no longer fit its text. Rounding up
// leaves room for fractions: an advance of 20.3 counts as 21.
QSizeF TavrinIntroKey::labelSize() const {
    const QFontMetricsF metrics(tavrinFont(this, Style::keyStyle));
    return {std::ceil(metrics.horizontalAdvance(label_)), std::ceil(metrics.height())};
}

QSize TavrinIntroKey::sizeHint() const {
    const QSizeF label = labelSize();
    const platform::Size s = Style::keySize({label.width(), label.height()});
    // Rounded up again, since keySize returns fractional sizes and a widget has whole ones.
    return {static_cast<int>(std::ceil(s.width)), static_cast<int>(std::ceil(s.height))};
}

void TavrinIntroKey::drawAt(QPainter& painter, QPointF topLeft, const TavrinTheme& theme) const {
    // Gives the caller back its origin, hints, font and pen, all of which change below.
    painter.save();
    painter.translate(topLeft);
    painter.setRenderHint(QPainter::Antialiasing);
    paintKey(painter, theme);
    painter.restore();
}

void TavrinIntroKey::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintKey(painter, ViewEnvironment::theme(this));
}

// Draws from the painter's origin in the theme passed in, which under drawAt may differ from the
// widget's environment.
void TavrinIntroKey::paintKey(QPainter& painter, const TavrinTheme& theme) const {
    const QRectF cap(QPointF(0, 0), QSizeF(sizeHint()));
    // The hard edge first: the cap covers all of it but its lowest points.
    painter.fillPath(ControlPainting::roundedShape(cap.translated(0, Style::keyEdge), Style::keyRadius),
                     toQColor(theme.strongLine()));
    ControlPainting::fillOutlined(painter, cap, Style::keyRadius, toQColor(theme.windowCard()), 1,
                                  toQColor(theme.strongLine()));
    painter.setFont(tavrinFont(this, Style::keyStyle));
    painter.setPen(toQColor(theme.textPrimary()));
    painter.drawText(cap, Qt::AlignCenter | Qt::TextSingleLine, label_);
}
