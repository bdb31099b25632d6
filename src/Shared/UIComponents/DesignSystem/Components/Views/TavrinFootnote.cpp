/*
 * Places a symbol beside a wrapping text and keeps both in the same colour and size. Layout
 * depends on the symbol's point size, which applyEnvironment() sets from the text scale, so that
 * has to run before anything is measured or placed. The height is then found from the width by
 * taking off the symbol's column and asking the text block.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinFootnote.h"

#include "Shared/UIComponents/DesignSystem/Components/TavrinCaptionStyle.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/SymbolImage.h"

#include <QFontMetricsF>
#include <cmath>

TavrinFootnote::TavrinFootnote(const QString& text, const QString& systemImage, QWidget* parent)
    : TavrinFootnote(text, systemImage, Tone::muted, parent) {}

TavrinFootnote::TavrinFootnote(const QString& text, const QString& systemImage, Tone tone, QWidget* parent)
    : QWidget(parent), tone_(tone), symbol_(new SymbolImage(systemImage, this)),
      text_(new PlainTextBlock(text, TavrinCaptionStyle::footnoteStyle, {}, this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag a layout would not ask heightForWidth(), and wrapped lines would not get
    // their room.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    applyEnvironment();
    // The order matters: the new text scale must reach the symbol before updateGeometry() and
    // place(), which both measure with its size.
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) {
        applyEnvironment();
        updateGeometry();
        place();
    });
}

TavrinFootnote::~TavrinFootnote() = default;

QString TavrinFootnote::text() const {
    return text_->text();
}

void TavrinFootnote::applyEnvironment() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    const TavrinRGB color =
        tone_ == Tone::secondary ? theme.textSecondary() : TavrinCaptionStyle::footnoteColor(theme);
    text_->setColor(color);
    symbol_->setColor(toQColor(color));
    // The symbol takes the text's size, text scale included.
    symbol_->setPointSize(TavrinCaptionStyle::footnoteStyle.scaledSize(ViewEnvironment::textScale(this)));
}

// Rounded up so that the symbol is not cut: a point size of 12.5 gives a side of 13.
int TavrinFootnote::symbolSide() const {
    return static_cast<int>(std::ceil(symbol_->pointSize()));
}

int TavrinFootnote::textLeading() const {
    return symbolSide() + static_cast<int>(TavrinCaptionStyle::footnoteSpacing);
}

// The text wraps in what the symbol's column leaves: with a leading of 18 and a width of 200 it is
// measured at 182. A width below the leading still measures at 1, and the result is never lower
// than the symbol.
int TavrinFootnote::heightForWidth(int width) const {
    return std::max(text_->heightForWidth(std::max(width - textLeading(), 1)), symbolSide());
}

// The preferred width holds the text unwrapped; its height comes from the same rule a layout uses.
QSize TavrinFootnote::sizeHint() const {
    const int width = textLeading() + text_->naturalWidth();
    return {width, heightForWidth(width)};
}

QSize TavrinFootnote::minimumSizeHint() const {
    return {textLeading() + text_->minimumSizeHint().width(), symbolSide()};
}

void TavrinFootnote::place() {
    const int leading = textLeading();
    // The height of one line, not of the whole text, so the symbol stays at the top of a wrapped
    // note.
    const int lineHeight = static_cast<int>(std::ceil(QFontMetricsF(text_->font()).height()));
    const int side = symbolSide();
    // The symbol sits on the first line, as a label lays it out.
    symbol_->setGeometry(0, std::max((lineHeight - side) / 2, 0), side, side);
    text_->setGeometry(leading, 0, std::max(width() - leading, 1), height());
}

void TavrinFootnote::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}
