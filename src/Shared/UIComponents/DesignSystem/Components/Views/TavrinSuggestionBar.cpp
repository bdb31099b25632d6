/*
 * Lays out and paints a one-row bar: the symbol is painted by the bar itself, while text, action
 * and dismiss button are child widgets. frames() turns a width into horizontal positions, and the
 * size hints, placeChildren() and paintEvent() work from it, so measuring, placing and painting
 * agree. The height then follows from how the text wraps in the width left to it. Resizes,
 * environment changes and layout requests from the children lead back to placeChildren().
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSuggestionBar.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace BarStyle = TavrinSuggestionBarStyle;

namespace {

// An empty result means the button was never created, which BarStyle::frames can tell apart from a
// button of zero width.
std::optional<double> widthOf(const QWidget* widget) {
    if (widget == nullptr) {
        return std::nullopt;
    }
    return static_cast<double>(widget->sizeHint().width());
}

// An absent button counts as 0 and so drops out of the maximum in heightForWidth().
int heightOf(const QWidget* widget) {
    return widget == nullptr ? 0 : widget->sizeHint().height();
}

} // namespace

TavrinSuggestionBar::TavrinSuggestionBar(const QString& text, const QString& systemImage,
                                         std::optional<QString> actionTitle, Action action,
                                         const QString& dismissLabel, Action onDismiss, QWidget* parent)
    : QWidget(parent), text_(text), systemImage_(systemImage),
      textBlock_(new PlainTextBlock(text, BarStyle::textStyle, {}, this)) {
    textBlock_->setLineLimit(BarStyle::maximumLines);
    textBlock_->setAttribute(Qt::WA_TransparentForMouseEvents);
    textBlock_->setColor(look().text);
    setAttribute(Qt::WA_TranslucentBackground);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The height depends on the width, since a narrower bar may wrap its text onto a second line.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(text_);
    // Title and action are tested here before either is moved from; the moves happen only inside
    // the branch.
    if (BarStyle::showsAction(actionTitle.has_value(), static_cast<bool>(action))) {
        // Keeps its whole title: the text gives way instead.
        actionButton_ = new TavrinSecondaryButton(std::move(actionTitle), std::nullopt, false, false,
                                                  BarStyle::actionHeight, std::move(action), this);
    }
    if (onDismiss) {
        dismissButton_ = new TavrinIconButton(
            QString::fromUtf8(BarStyle::dismissSymbol.data(),
                              static_cast<qsizetype>(BarStyle::dismissSymbol.size())),
            dismissLabel, false, false, std::nullopt, std::nullopt, std::move(onDismiss), this);
    }
    // Runs for any kind of change, as a new text scale may alter the children's sizes as well as
    // their colours. updateGeometry() only tells the parent; if the bar then keeps its size no
    // resize event follows, so the children are placed here directly.
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) {
        textBlock_->setColor(look().text);
        updateGeometry();
        placeChildren();
        update();
    });
}

TavrinSuggestionBar::~TavrinSuggestionBar() = default;

TavrinSuggestionBarLook TavrinSuggestionBar::look() const {
    return BarStyle::look(ViewEnvironment::theme(this));
}

TavrinSuggestionBarFrames TavrinSuggestionBar::frames(int width) const {
    return BarStyle::frames(width, BarStyle::symbolStyle.size, widthOf(actionButton_),
                            widthOf(dismissButton_));
}

// Cuts the width to whole pixels just as placeChildren() does, so the text is measured at the
// width it really gets.
int TavrinSuggestionBar::textHeight(int width) const {
    return textBlock_->heightForWidth(static_cast<int>(frames(width).textWidth));
}

QStringList TavrinSuggestionBar::shownLines() const {
    return textBlock_->lines(static_cast<int>(frames(width()).textWidth));
}

// The tallest of text, symbol and buttons decides. The result is rounded up so that a fraction of
// a pixel is not cut off.
int TavrinSuggestionBar::heightForWidth(int width) const {
    const double content = std::max({static_cast<double>(textHeight(width)), BarStyle::symbolStyle.size,
                                     static_cast<double>(heightOf(actionButton_)),
                                     static_cast<double>(heightOf(dismissButton_))});
    return static_cast<int>(std::ceil(BarStyle::height(content)));
}

QSize TavrinSuggestionBar::sizeHint() const {
    // Wide enough for the text on one line beside the buttons.
    constexpr int roomy = 100000;
    // Lays out at a trial width to learn what everything but the text takes. If 99800 of the
    // 100000 is left for the text, the rest needs 200, and a text 300 wide makes the hint 500.
    const TavrinSuggestionBarFrames wide = frames(roomy);
    const double chrome = roomy - wide.textWidth;
    const int width = static_cast<int>(std::ceil(chrome + textBlock_->naturalWidth()));
    return {width, heightForWidth(width)};
}

QSize TavrinSuggestionBar::minimumSizeHint() const {
    constexpr int roomy = 100000;
    // The same subtraction without the text's natural width, leaving just the room around the
    // text.
    const int width = static_cast<int>(std::ceil(roomy - frames(roomy).textWidth));
    return {width, heightForWidth(width)};
}

void TavrinSuggestionBar::placeChildren() {
    const TavrinSuggestionBarFrames where = frames(width());
    const auto place = [this](QWidget* widget, double x) {
        if (widget == nullptr) {
            return;
        }
        // Buttons keep their hinted size and are centred vertically: in a bar 48 high, a button 28
        // high starts at 10.
        const QSize hint = widget->sizeHint();
        widget->setGeometry(static_cast<int>(std::lround(x)), (height() - hint.height()) / 2, hint.width(),
                            hint.height());
    };
    const int lines = textHeight(width());
    textBlock_->setGeometry(static_cast<int>(std::lround(where.textX)), (height() - lines) / 2,
                            static_cast<int>(where.textWidth), lines);
    place(actionButton_, where.actionX);
    place(dismissButton_, where.dismissX);
}

void TavrinSuggestionBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeChildren();
}

bool TavrinSuggestionBar::event(QEvent* event) {
    // The bar has no layout object, so a child's changed size hint arrives as this event and must
    // be handled here. The event still goes on to the base class.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        placeChildren();
    }
    return QWidget::event(event);
}

void TavrinSuggestionBar::paintEvent(QPaintEvent*) {
    const TavrinSuggestionBarLook colors = look();
    const TavrinSuggestionBarFrames where = frames(width());
    const QRectF bounds(rect());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    ControlPainting::fillOutlined(painter, bounds, BarStyle::cornerRadius, toQColor(colors.fill),
                                  BarStyle::borderWidth, toQColor(colors.border));
    // The symbol is no child widget, so its square is centred by hand on the bar's middle at each
    // paint.
    const double symbol = BarStyle::symbolStyle.size;
    SymbolImage::paint(painter, QRectF(where.symbolX, bounds.center().y() - symbol / 2, symbol, symbol),
                       systemImage_.toStdString(), toQColor(colors.symbol));
}
