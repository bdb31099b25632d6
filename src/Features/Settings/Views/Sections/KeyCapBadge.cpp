/*
 * Draws one key's label centred in an outlined rounded box whose size is worked out from the
 * measured text. Measuring and painting both take their font from textFont, so the box fits the
 * text that is drawn in it. A change in the environment asks for a new layout as well as a
 * repaint.
 */
#include "Features/Settings/Views/Sections/KeyCapBadge.h"

#include "Features/Settings/KeyCapBadgeLayout.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

KeyCapBadge::KeyCapBadge(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
    setAttribute(Qt::WA_TranslucentBackground);
    // With a fixed policy a layout gives the badge exactly its sizeHint, so a change of that hint
    // has to be announced with updateGeometry.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text_);
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) {
        updateGeometry();
        update();
    });
}

KeyCapBadge::~KeyCapBadge() = default;

QFont KeyCapBadge::textFont() const {
    return tavrinFont(this, kTextStyle);
}

QSize KeyCapBadge::sizeHint() const {
    const QFontMetricsF metrics(textFont());
    const auto size = KeyCapBadgeLayout::size(metrics.horizontalAdvance(text_), metrics.height());
    // Rounded up, so a fraction of a pixel is not cut off the cap: 23.2 by 17.5 becomes 24 by 18.
    return {static_cast<int>(std::ceil(size.width)), static_cast<int>(std::ceil(size.height))};
}

void KeyCapBadge::paintEvent(QPaintEvent*) {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF bounds = rect();
    ControlPainting::fillOutlined(painter, bounds, KeyCapBadgeLayout::cornerRadius, toQColor(theme.control()),
                                  1, toQColor(theme.strongLine()));
    painter.setFont(textFont());
    painter.setPen(toQColor(theme.textPrimary()));
    painter.drawText(bounds, Qt::AlignCenter, text_);
}
