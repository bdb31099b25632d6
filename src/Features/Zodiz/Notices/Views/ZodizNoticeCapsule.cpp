/*
 * Sizes, places and paints the pill form of a notice. Widget geometry includes the shadow's
 * margins while the layout works on the pill alone, so shadowReach is added on the way out
 * (sizeHint, frameIn) and taken off on the way in (pillRect). place() sets the button at the
 * trailing end first and gives the text what is left. paintEvent draws only shadow, fill and
 * border, since text and button are child widgets.
 */
#include "Features/Zodiz/Notices/Views/ZodizNoticeCapsule.h"

#include "Features/Zodiz/Notices/Views/ZodizNoticeButton.h"
#include "Features/Zodiz/Notices/ZodizNoticeStyle.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QMargins>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace Style = ZodizNoticeStyle;

ZodizNoticeCapsule::ZodizNoticeCapsule(ZodizNotice shown, ZodizNoticeCenterProtocol& center, QWidget* parent)
    : ZodizNoticeWidgetBase(std::move(shown), center, parent) {
    setObjectName(QStringLiteral("zodizNoticeCapsule"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    text().setLineLimit(1);
    // A plain pill is only something to read: the notch beneath keeps the pointer.
    setAttribute(Qt::WA_TransparentForMouseEvents, !Style::capsuleTakesPointer(notice().action.has_value()));
    // Comes last, once the line limit is set. The base constructor could not make this call, as a
    // virtual call there does not reach this class.
    place();
}

ZodizNoticeCapsule::~ZodizNoticeCapsule() = default;

namespace {

// How far the shadow reaches past the pill: its blur all round, moved down by its offset.
QMargins shadowReach() {
    // Each side rounds up, so that the blur is not clipped. A blur of 12 with an offset of 4 would
    // give 12 left and right, 8 above and 16 below.
    const auto whole = [](double length) { return static_cast<int>(std::ceil(length)); };
    return {whole(Style::shadowBlur), whole(Style::shadowBlur - Style::shadowOffsetY),
            whole(Style::shadowBlur), whole(Style::shadowBlur + Style::shadowOffsetY)};
}

} // namespace

// Everything in the pill but the text.
double ZodizNoticeCapsule::chromeWidth() const {
    const bool hasButton = button() != nullptr;
    const double buttonPart = hasButton ? Style::capsuleSpacing + button()->sizeHint().width() : 0;
    return Style::capsuleLeadingPadding + buttonPart + Style::capsuleTrailingPadding(hasButton);
}

int ZodizNoticeCapsule::pillHeight() const {
    // Measured at the natural width, where the line is uncut; the floor of 1 avoids asking for a
    // height at width 0.
    const double textHeight = text().heightForWidth(std::max(1, text().naturalWidth()));
    const double buttonHeight = button() != nullptr ? Style::buttonHeight : 0.0;
    return static_cast<int>(
        std::ceil(std::max(textHeight, buttonHeight) + 2 * Style::capsuleVerticalPadding));
}

QSize ZodizNoticeCapsule::sizeHint() const {
    const QSize pill(static_cast<int>(std::ceil(chromeWidth() + text().naturalWidth())), pillHeight());
    return pill.grownBy(shadowReach());
}

QSize ZodizNoticeCapsule::minimumSizeHint() const {
    // Room for the padding and the button alone: the text may shrink to nothing, the button may
    // not.
    return QSize(static_cast<int>(std::ceil(chromeWidth())), pillHeight()).grownBy(shadowReach());
}

QRect ZodizNoticeCapsule::frameIn(const QRect& area) const {
    // The padding comes off both sides: with 24 a side, an area 400 wide leaves 352, and one
    // narrower than 48 leaves 0 instead of a negative width.
    const int room = std::max(0, area.width() - static_cast<int>(2 * Style::capsuleOuterHorizontalPadding));
    // The text gives way first, then the pill is as wide as its content.
    const int width = std::min(room, sizeHint().shrunkBy(shadowReach()).width());
    const int height = pillHeight();
    // Uses top() plus height() because QRect::bottom() is one less than the real lower edge. The
    // shadow is added after placing, so the widget may reach past the area while the pill keeps
    // its distance.
    const QRect pill(area.left() + (area.width() - width) / 2,
                     area.top() + area.height() - static_cast<int>(Style::capsuleOuterBottomPadding) - height,
                     width, height);
    return pill.marginsAdded(shadowReach());
}

QRectF ZodizNoticeCapsule::pillRect() const {
    // A widget smaller than the shadow's margins gives an empty pill, not one of negative size.
    const QRect inside = rect().marginsRemoved(shadowReach());
    return {QPointF(inside.topLeft()), QSizeF(std::max(0, inside.width()), std::max(0, inside.height()))};
}

QString ZodizNoticeCapsule::shownText() const {
    // Breaks the text at the width place() last gave it, so the answer is as current as that
    // layout.
    const auto lines = text().lines(text().width());
    return lines.isEmpty() ? QString() : lines.front();
}

void ZodizNoticeCapsule::place() {
    const auto look = Style::capsuleLook(ViewEnvironment::theme(this));
    text().setColor(look.text);
    const QRectF pill = pillRect();
    const double centreY = pill.center().y();
    double textRight = pill.right() - Style::capsuleTrailingPadding(button() != nullptr);
    if (button() != nullptr) {
        const QSize hint = button()->sizeHint();
        const double x = textRight - hint.width();
        button()->setGeometry(static_cast<int>(std::lround(x)),
                              static_cast<int>(std::lround(centreY - hint.height() / 2.0)), hint.width(),
                              hint.height());
        // The text ends one gap before the button; without a button it runs up to the trailing
        // padding.
        textRight = x - Style::capsuleSpacing;
    }
    const double textX = pill.left() + Style::capsuleLeadingPadding;
    // Rounded down, and 0 when padding and button use up the pill: 57.8 gives 57, -3 gives 0.
    const int textWidth = std::max(0, static_cast<int>(std::floor(textRight - textX)));
    const int textHeight = text().heightForWidth(std::max(textWidth, 1));
    text().setGeometry(static_cast<int>(std::lround(textX)),
                       static_cast<int>(std::lround(centreY - textHeight / 2.0)), textWidth, textHeight);
}

void ZodizNoticeCapsule::paintEvent(QPaintEvent*) {
    const auto look = Style::capsuleLook(ViewEnvironment::theme(this));
    const QRectF pill = pillRect();
    const double radius = pill.height() / 2;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The shadow goes first, so that the pill is painted over it.
    ControlPainting::softShadow(painter, pill, radius, toQColor(look.shadow), Style::shadowBlur,
                                Style::shadowOffsetY);
    ControlPainting::fillOutlined(painter, pill, radius, toQColor(look.fill), Style::capsuleBorderWidth,
                                  toQColor(look.border));
}
