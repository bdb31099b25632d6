/*
 * Draws a short text on a rounded, slightly see-through plate whose size follows that text. A new
 * name is first cut to the character limit and stored in text_; sizeHint then measures text_ to
 * fix the widget's size. Measuring and painting both take their font from badgeFont, so the text
 * is drawn as it was measured.
 */
#include "Features/Tray/FileShelf/Views/FileTypeBadgeView.h"

#include "Features/Tray/FileShelf/ViewModels/ShelfCardRules.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"
#include "Shared/Utilities/UnicodeText.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace {

QFont badgeFont(const QWidget* widget) {
    return tavrinFont(widget,
                      TavrinTextStyle{9.5, TavrinFontWeight::semibold, TavrinFontDesign::standard, true});
}

} // namespace

FileTypeBadgeView::FileTypeBadgeView(const QString& extensionName, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("fileTypeBadge"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setExtensionName(extensionName);
}

FileTypeBadgeView::~FileTypeBadgeView() = default;

void FileTypeBadgeView::setExtensionName(const QString& extensionName) {
    const QString text = QString::fromStdString(
        UnicodeText::prefix(extensionName.toStdString(), ShelfCardRules::badgeCharacterLimit));
    // An empty text goes on even when unchanged: text_ starts out empty, so a badge built with an
    // empty name still gets its font and fixed size here.
    if (text == text_ && !text.isEmpty()) {
        return;
    }
    text_ = text;
    setFont(badgeFont(this));
    setFixedSize(sizeHint());
    updateGeometry();
    update();
}

QSize FileTypeBadgeView::sizeHint() const {
    const double width = QFontMetricsF(badgeFont(this)).horizontalAdvance(text_);
    // Rounded up so that the text is not cut: 21.3 points of text with 4 of padding on each side
    // make 29.3, which gives a width of 30.
    return {static_cast<int>(std::ceil(width + 2 * ShelfCardRules::badgePadding)),
            static_cast<int>(ShelfCardRules::badgeHeight)};
}

void FileTypeBadgeView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The setFont below raises a FontChange event, not a ParentChange one, so this branch does not
    // set itself off again.
    if (event->type() == QEvent::ParentChange) {
        // The text scale may differ under the new parent.
        setFont(badgeFont(this));
        setFixedSize(sizeHint());
    }
}

void FileTypeBadgeView::paintEvent(QPaintEvent*) {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(rect());
    TavrinRGB ground = theme.cardRaised();
    // Scales the theme's own alpha instead of replacing it, so a colour that is already
    // translucent stays in proportion.
    ground.alpha *= 0.94;
    painter.fillPath(ControlPainting::roundedShape(bounds, ShelfCardRules::badgeCornerRadius),
                     toQColor(ground));
    ControlPainting::strokeInside(painter, bounds, ShelfCardRules::badgeCornerRadius, 1,
                                  toQColor(ShelfCardRules::frameLineColor(theme)));
    painter.setFont(badgeFont(this));
    painter.setPen(toQColor(theme.textPrimary()));
    painter.drawText(bounds, Qt::AlignCenter | Qt::TextSingleLine, text_);
}
