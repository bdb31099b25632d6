#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSidebarValue.h"

#include "Shared/UIComponents/DesignSystem/Components/TavrinSidebarRowStyle.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace {

// The width a text takes on one line, in whole points.
double oneLineWidth(const QString& text, const QFont& font) {
    return std::ceil(QFontMetricsF(font).horizontalAdvance(text));
}

} // namespace

TavrinSidebarValue::TavrinSidebarValue(const QString& text, bool isLive, QWidget* parent)
    : QWidget(parent), text_(text), isLive_(isLive) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(text_);
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) {
        updateGeometry();
        update();
    });
}

TavrinSidebarValue::~TavrinSidebarValue() = default;

void TavrinSidebarValue::setText(const QString& text) {
    text_ = text;
    setAccessibleName(text_);
    updateGeometry();
    update();
}

void TavrinSidebarValue::setLive(bool isLive) {
    isLive_ = isLive;
    update();
}

QColor TavrinSidebarValue::color() const {
    return toQColor(TavrinSidebarRowStyle::valueColor(ViewEnvironment::theme(this), isLive_));
}

QFont TavrinSidebarValue::font() const {
    return tavrinFont(this, TavrinSidebarRowStyle::valueStyle);
}

QString TavrinSidebarValue::shownText() const {
    return QFontMetricsF(font()).elidedText(text_, Qt::ElideRight, width() + 0.5);
}

QSize TavrinSidebarValue::sizeHint() const {
    return {static_cast<int>(oneLineWidth(text_, font())),
            static_cast<int>(std::ceil(QFontMetricsF(font()).height()))};
}

QSize TavrinSidebarValue::minimumSizeHint() const {
    return {0, sizeHint().height()};
}

void TavrinSidebarValue::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    painter.setPen(color());
    painter.drawText(QRectF(rect()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownText());
}
