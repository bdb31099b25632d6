/*
 * Builds a notice's action button: the constructor fixes its title, accessible name and press
 * handler, sizeHint measures the title, and paintFace draws capsule and label. Measuring and
 * painting take the same font and text style, so the label gets the width that was reserved for
 * it. Colours are looked up from the theme at each paint.
 */
#include "Features/Zodiz/Notices/Views/ZodizNoticeButton.h"

#include "Features/Zodiz/Notices/ZodizNoticeCenterProtocol.h"
#include "Features/Zodiz/Notices/ZodizNoticeStyle.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace NoticeStyle = ZodizNoticeStyle;

ZodizNoticeButton::ZodizNoticeButton(TavrinNoticeAction action, ZodizNoticeCenterProtocol& center,
                                     QWidget* parent)
    : TavrinButtonBase(TavrinButtonBase::Style::pressable, HoverMotion::animated, parent), action_(action) {
    // The title is the program's own text, read once as the button is made.
    setText(QString::fromStdString(NoticeStyle::buttonTitle(action)));
    setAccessibleName(text());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Whatever notice shows when it is pressed is the one dismissed.
    setAction([&center, action] { center.perform(action); });
}

ZodizNoticeButton::~ZodizNoticeButton() = default;

QSize ZodizNoticeButton::sizeHint() const {
    const QFont font = tavrinFont(this, NoticeStyle::textStyle);
    const double label = QFontMetricsF(font).horizontalAdvance(text());
    // Rounded up, so that a fraction is not cut off the label: 83.2 for label and padding together
    // gives 84.
    return {static_cast<int>(std::ceil(label + 2 * NoticeStyle::buttonHorizontalPadding)),
            static_cast<int>(NoticeStyle::buttonHeight)};
}

QPainterPath ZodizNoticeButton::faceShape(const QRectF& bounds) const {
    // Half the height as the radius makes both ends full half circles.
    return ControlPainting::roundedShape(bounds, bounds.height() / 2);
}

void ZodizNoticeButton::paintFace(QPainter& painter, const QRectF& bounds) {
    const auto look = NoticeStyle::buttonLook(theme());
    // The painter comes from the caller, so the pen, brush and font set below are undone by
    // restore().
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(look.fill));
    painter.drawPath(faceShape(bounds));
    painter.setFont(tavrinFont(this, NoticeStyle::textStyle));
    painter.setPen(toQColor(look.label));
    painter.drawText(bounds, Qt::AlignCenter | Qt::TextSingleLine, text());
    painter.restore();
}
