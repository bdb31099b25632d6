/*
 * Lays out and paints the row form of a notice: badge at the left, button at the right, text
 * between them. place() positions logo and button, finds the room left over, then steps the text's
 * scale down until the lines fit or the lower limit is reached. paintEvent draws just the badge's
 * disc, since logo, text and button are child widgets above it. fixedWidth and place() count the
 * same gaps, so a change to one needs the same change in the other.
 */
#include "Features/Zodiz/Notices/Views/ZodizNoticeView.h"

#include "Features/Zodiz/Notices/Views/ZodizNoticeButton.h"
#include "Features/Zodiz/Notices/ZodizNoticeStyle.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/TavrinLogoIconView.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace Style = ZodizNoticeStyle;

namespace {

// The text's style at a share of its size (the environment's scale still applies).
TavrinTextStyle shrunk(double scale) {
    TavrinTextStyle style = Style::textStyle;
    style.size *= scale;
    return style;
}

// The row's items, the flexible space among them, have the spacing between
// each pair, even where the space has shrunk to nothing.
double fixedWidth(const ZodizNoticeButton* button) {
    // That makes two gaps without a button (badge to text, text to space) and three with one.
    const double buttonPart = button != nullptr ? Style::rowSpacing + button->sizeHint().width() : 0;
    return 2 * Style::rowHorizontalPadding + Style::badgeSize + 2 * Style::rowSpacing + buttonPart;
}

} // namespace

ZodizNoticeView::ZodizNoticeView(ZodizNotice shown, ZodizNoticeCenterProtocol& center, QWidget* parent)
    : ZodizNoticeWidgetBase(std::move(shown), center, parent) {
    setObjectName(QStringLiteral("zodizNoticeView"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    text().setLineLimit(Style::rowMaximumLines);
    auto* logo = new TavrinLogoIconView(Style::logoSize, this);
    logo->setObjectName(QStringLiteral("zodizNoticeBadgeLogo"));
    logo->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Has to follow the logo's creation, since place() looks the logo up by its object name.
    place();
}

ZodizNoticeView::~ZodizNoticeView() = default;

QSize ZodizNoticeView::sizeHint() const {
    const double width = fixedWidth(button()) + text().naturalWidth();
    // The tallest of badge, button and text decides. The text is measured at its natural width, so
    // wrapping in a narrower row does not raise this hint.
    const double height = std::max({Style::badgeSize, Style::buttonHeight,
                                    static_cast<double>(text().heightForWidth(text().naturalWidth()))});
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

QSize ZodizNoticeView::minimumSizeHint() const {
    // The text counts for nothing here, as place() can shrink it to width 0.
    return {static_cast<int>(std::ceil(fixedWidth(button()))), static_cast<int>(Style::badgeSize)};
}

QStringList ZodizNoticeView::shownLines() const {
    return text().lines(text().width());
}

double ZodizNoticeView::shownTextScale() const {
    return textScale_;
}

void ZodizNoticeView::place() {
    const auto look = Style::rowLook(ViewEnvironment::theme(this));
    text().setColor(look.text);
    const double left = Style::rowHorizontalPadding;
    const double right = width() - Style::rowHorizontalPadding;
    const double centreY = height() / 2.0;

    // The logo is kept as a named child and not in a field; the name must match the one set in the
    // constructor.
    if (auto* logo = findChild<TavrinLogoIconView*>(QStringLiteral("zodizNoticeBadgeLogo"))) {
        // Centres the logo in the badge: a badge of 28 with a logo of 16 would put it 6 in from
        // the badge's left edge.
        const double badgeX = left + (Style::badgeSize - Style::logoSize) / 2;
        logo->setGeometry(static_cast<int>(std::lround(badgeX)),
                          static_cast<int>(std::lround(centreY - Style::logoSize / 2)),
                          static_cast<int>(Style::logoSize), static_cast<int>(Style::logoSize));
    }
    // Before the flexible space, which is never narrower than nothing.
    double textRight = right - Style::rowSpacing;
    if (button() != nullptr) {
        // The button keeps its full width; the text gives way.
        const QSize hint = button()->sizeHint();
        const double x = right - hint.width();
        button()->setGeometry(static_cast<int>(std::lround(x)),
                              static_cast<int>(std::lround(centreY - hint.height() / 2.0)), hint.width(),
                              hint.height());
        // Two gaps, one on each side of the flexible space between text and button.
        textRight = x - 2 * Style::rowSpacing;
    }
    const double textX = left + Style::badgeSize + Style::rowSpacing;
    const int room = std::max(0, static_cast<int>(std::floor(textRight - textX)));

    // Shrink toward 85 % while the text would still be cut at two lines.
    textScale_ = 1;
    // Each layout starts again from full size, so that a row that has grown wider gets its larger
    // text back.
    text().setTextStyle(Style::textStyle);
    const auto fits = [&] {
        // Counts the lines with the limit lifted, since a text already cut to the limit could not
        // be told from one that fits. The limit is put back before returning, whatever the answer.
        text().setLineLimit(std::nullopt);
        const auto lines = text().lines(room).size();
        text().setLineLimit(Style::rowMaximumLines);
        return lines <= static_cast<qsizetype>(Style::rowMaximumLines);
    };
    // With a minimum of 0.85 the scales tried are 1, 0.95, 0.9 and 0.85. The 1e-9 keeps rounding
    // errors from the repeated subtraction from causing an extra pass. The smallest scale stays
    // even if the text still does not fit, and the line limit then cuts it.
    for (double scale = 1; !fits() && scale > Style::rowMinimumTextScale + 1e-9;) {
        scale = std::max(Style::rowMinimumTextScale, scale - 0.05);
        textScale_ = scale;
        text().setTextStyle(shrunk(scale));
    }
    // Taken after the shrinking, so the natural width is that of the final scale; a short text
    // leaves the rest of the room empty.
    const int textWidth = std::min(room, text().naturalWidth());
    const int textHeight = std::min(height(), text().heightForWidth(std::max(textWidth, 1)));
    text().setGeometry(static_cast<int>(std::lround(textX)),
                       static_cast<int>(std::lround(centreY - textHeight / 2.0)), textWidth, textHeight);
}

void ZodizNoticeView::paintEvent(QPaintEvent*) {
    const auto look = Style::rowLook(ViewEnvironment::theme(this));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(look.badge));
    // Uses the same padding and centre line as the logo in place(), which keeps disc and logo
    // concentric to within rounding.
    painter.drawEllipse(QRectF(Style::rowHorizontalPadding, height() / 2.0 - Style::badgeSize / 2,
                               Style::badgeSize, Style::badgeSize));
}
