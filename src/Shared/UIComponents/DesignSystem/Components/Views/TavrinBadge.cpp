/*
 * Draws a one-line capsule label with an optional symbol before the text. The size hints,
 * shownText and paintEvent all measure through textFont, textWidth and symbolWidth, which read the
 * environment afresh on each call, so a theme or scale change needs only a new layout and repaint.
 * Text that does not fit is cut with an ellipsis, and symbol and text are centred together.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinBadge.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace {

// The badge keeps to one line: the caller's own breaks become spaces before
// the text is measured or cut.
QString oneLine(QString text) {
    // The pair goes first so that it becomes a single space: "a\r\nb" turns into "a b", where
    // replacing each character alone would leave two spaces.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (const QChar brk :
         {QChar(u'\n'), QChar(u'\r'), QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator)}) {
        text.replace(brk, QLatin1Char(' '));
    }
    return text;
}

} // namespace

TavrinBadge::TavrinBadge(const QString& text, Kind kind, std::optional<QString> systemImage, QWidget* parent)
    : QWidget(parent), text_(text), kind_(kind), systemImage_(std::move(systemImage)) {
    setAttribute(Qt::WA_TranslucentBackground);
    // Never wider than its content; narrower only when the room runs out.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // Screen readers get the full text as given, even when the painted label is cut.
    setAccessibleName(text_);
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { changed(); });
}

TavrinBadge::~TavrinBadge() = default;

void TavrinBadge::setText(const QString& text) {
    text_ = text;
    setAccessibleName(text_);
    changed();
}

// The kind decides only the colours, so a repaint is enough; text and symbol change the width and
// go through changed().
void TavrinBadge::setKind(Kind kind) {
    kind_ = kind;
    update();
}

void TavrinBadge::setSystemImage(std::optional<QString> systemImage) {
    systemImage_ = std::move(systemImage);
    changed();
}

void TavrinBadge::changed() {
    updateGeometry();
    update();
}

TavrinBadgeColors TavrinBadge::colors() const {
    return TavrinBadgeStyle::colors(ViewEnvironment::theme(this), kind_);
}

QFont TavrinBadge::textFont() const {
    return tavrinFont(this, TavrinBadgeStyle::textStyle);
}

double TavrinBadge::textWidth() const {
    return std::ceil(QFontMetricsF(textFont()).horizontalAdvance(oneLine(text_)));
}

// Absent without a symbol, which lets callers leave out both the symbol and the spacing after it.
std::optional<double> TavrinBadge::symbolWidth() const {
    if (!systemImage_) {
        return std::nullopt;
    }
    // Symbols are square at the size of their text style.
    return std::ceil(TavrinBadgeStyle::symbolStyle.scaledSize(ViewEnvironment::textScale(this)));
}

QSize TavrinBadge::sizeHint() const {
    return {static_cast<int>(std::ceil(TavrinBadgeStyle::width(textWidth(), symbolWidth()))),
            static_cast<int>(TavrinBadgeStyle::height)};
}

// Room for the ellipsis beside any symbol, or for the whole text where that is narrower still, so
// a very short label never asks for more than it needs.
QSize TavrinBadge::minimumSizeHint() const {
    const double ellipsis = std::ceil(QFontMetricsF(textFont()).horizontalAdvance(QChar(0x2026)));
    const double width = TavrinBadgeStyle::width(std::min(ellipsis, textWidth()), symbolWidth());
    return {static_cast<int>(std::ceil(width)), static_cast<int>(TavrinBadgeStyle::height)};
}

QString TavrinBadge::shownText() const {
    const auto symbol = symbolWidth();
    const double room = width() - 2 * TavrinBadgeStyle::horizontalInset -
                        (symbol ? *symbol + TavrinBadgeStyle::spacing : 0.0);
    const QString line = oneLine(text_);
    if (room >= textWidth()) {
        return line;
    }
    // The room turns negative once the badge is narrower than its insets and symbol; it is then
    // taken as 0, plus the half point of slack.
    return QFontMetricsF(textFont()).elidedText(line, Qt::ElideRight, std::max(room, 0.0) + 0.5);
}

void TavrinBadge::paintEvent(QPaintEvent*) {
    const TavrinBadgeColors look = colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The capsule keeps its fixed height and sits in the vertical middle of a taller widget; half
    // that height as the radius makes the ends semicircles.
    const QRectF bounds(0, (height() - TavrinBadgeStyle::height) / 2, width(), TavrinBadgeStyle::height);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(look.fill));
    painter.drawPath(ControlPainting::roundedShape(bounds, bounds.height() / 2));

    const QColor ink = toQColor(look.text);
    const QString shown = shownText();
    // Measured from the text as shown, since a cut label can be narrower than the room it was
    // given, and the centring below depends on the real width.
    const double shownWidth = std::ceil(QFontMetricsF(textFont()).horizontalAdvance(shown));
    const auto symbol = symbolWidth();
    const double content = shownWidth + (symbol ? *symbol + TavrinBadgeStyle::spacing : 0.0);
    // With bounds 100 wide, a symbol of 12, spacing of 4 and text of 40, the content is 56: the
    // symbol would start at 50 - 28 = 22 and the text at 38.
    double x = bounds.center().x() - content / 2;
    if (symbol) {
        SymbolImage::paint(painter, QRectF(x, bounds.center().y() - *symbol / 2, *symbol, *symbol),
                           systemImage_->toStdString(), ink);
        x += *symbol + TavrinBadgeStyle::spacing;
    }
    painter.setPen(ink);
    painter.setFont(textFont());
    // Plain painter text: a label such as "<b>x</b>" shows its brackets.
    painter.drawText(QRectF(x, bounds.top(), shownWidth + 1, bounds.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}
