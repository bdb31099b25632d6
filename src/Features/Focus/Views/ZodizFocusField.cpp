/*
 * Draws a one-line text field with a leading symbol, a rounded outline and, if the style names
 * one, a clear button, around a frameless QLineEdit that holds the text. User edits reach the
 * owner through onEdited_, Return through onSubmit_ and focus changes through onFocusChange_; text
 * set by code is not reported. Focus is followed by an event filter on the input, which updates
 * focused_, and that flag picks the border and the symbol colour. There is no layout object:
 * relayout() places the children by hand and must run whenever the size, the font or the clear
 * button's visibility changes.
 */
#include "Features/Focus/Views/ZodizFocusField.h"

#include "Features/Focus/Models/TrimmedText.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {

constexpr double kFocusedBorderOpacity = 0.55;
constexpr double kClearGlyphSize = 11;

// Rounds to the nearest whole pixel, halves away from zero, so 10.5 becomes 11.
int pixels(double value) {
    return static_cast<int>(std::lround(value));
}

// The clear glyph as a flat button, out of the Tab order.
class FieldClearButton final : public QAbstractButton {
    Q_OBJECT

public:
    explicit FieldClearButton(QWidget* parent) : QAbstractButton(parent) {
        // Without focus of its own, a click here leaves the input focused and typing can go on.
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::ArrowCursor);
        setAttribute(Qt::WA_TranslucentBackground);
    }
    void setInk(const QColor& ink) {
        ink_ = ink;
        update();
    }
    QSize sizeHint() const override { return {pixels(kClearGlyphSize), pixels(kClearGlyphSize)}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        SymbolImage::paint(painter, QRectF(rect()), "xmark.circle.fill", ink_);
    }

private:
    QColor ink_;
};

} // namespace

ZodizFocusField::ZodizFocusField(Style style, const QString& placeholder, QWidget* parent)
    : QWidget(parent), style_(std::move(style)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(pixels(style_.height));
    setCursor(Qt::IBeamCursor);

    symbol_ = new SymbolImage(style_.symbol, this);
    symbol_->setAttribute(Qt::WA_TransparentForMouseEvents);

    input_ = new QLineEdit(this);
    input_->setFrame(false);
    // A task title or an intention: one line, as long as a title may be.
    input_->setMaxLength(static_cast<int>(kMaxTitleCharacters));
    input_->setPlaceholderText(placeholder);
    input_->setAccessibleName(placeholder);
    input_->setFocusPolicy(Qt::ClickFocus);
    input_->installEventFilter(this);
    // A click on the padding lands in the input too; the panel looks for a
    // widget that takes focus by click under the pointer.
    setFocusPolicy(Qt::ClickFocus);
    setFocusProxy(input_);

    // Without a clear label clear_ stays null, so every use of it below is guarded.
    if (style_.clearLabel) {
        auto* clear = new FieldClearButton(this);
        clear->setAccessibleName(*style_.clearLabel);
        clear_ = clear;
        connect(clear_, &QAbstractButton::clicked, this, [this] {
            // QLineEdit::clear() does not emit textEdited, so the handler below won't run: hiding
            // the button, laying out and reporting the empty text are done here by hand.
            input_->clear();
            clear_->setVisible(false);
            relayout();
            if (onEdited_) {
                onEdited_(QString());
            }
        });
        clear_->setVisible(false);
    }

    // textEdited fires for the user's edits only, not for setText(), so an owner may write its
    // value back from onEdited_ without starting a loop.
    connect(input_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (clear_ != nullptr) {
            clear_->setVisible(!text.isEmpty());
            relayout();
        }
        if (onEdited_) {
            onEdited_(text);
        }
    });
    connect(input_, &QLineEdit::returnPressed, this, [this] {
        if (onSubmit_) {
            onSubmit_();
        }
    });

    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & (ViewEnvironment::themeChanged | ViewEnvironment::textScaleChanged)) != 0) {
            applyTheme();
        }
    });
    // Runs last because it touches the symbol, the input and the clear button, and does the first
    // relayout().
    applyTheme();
}

ZodizFocusField::~ZodizFocusField() = default;

QString ZodizFocusField::text() const {
    return input_->text();
}

void ZodizFocusField::setText(const QString& text) {
    // Skipping an equal text keeps the cursor and selection, which QLineEdit::setText would reset.
    if (input_->text() != text) {
        input_->setText(text);
    }
    // True when the button is shown beside empty text or hidden beside some text. isVisibleTo() is
    // asked rather than isVisible(), which would be false as long as the window itself is not
    // shown.
    if (clear_ != nullptr && clear_->isVisibleTo(this) == text.isEmpty()) {
        clear_->setVisible(!text.isEmpty());
        relayout();
    }
}

QColor ZodizFocusField::borderColor() const {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    if (!focused_) {
        return toQColor(theme.hairline());
    }
    QColor accent = toQColor(theme.accent());
    // Scales the accent's own alpha: an opaque accent ends at 0.55, one at 0.8 ends at 0.44.
    accent.setAlphaF(static_cast<float>(accent.alphaF() * kFocusedBorderOpacity));
    return accent;
}

double ZodizFocusField::borderWidth() const {
    return focused_ ? style_.focusedBorderWidth : 1;
}

void ZodizFocusField::giveUpFocus() {
    if (input_->hasFocus()) {
        input_->clearFocus();
    }
    // When clearFocus() has already sent FocusOut through the filter, this call finds the flag
    // unchanged and does nothing.
    setFocused(false);
}

QSize ZodizFocusField::sizeHint() const {
    return {160, pixels(style_.height)};
}

QSize ZodizFocusField::minimumSizeHint() const {
    return {pixels(style_.leadingPadding + style_.trailingPadding + 40), pixels(style_.height)};
}

void ZodizFocusField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const TavrinTheme theme = ViewEnvironment::theme(this);
    ControlPainting::fillOutlined(painter, QRectF(rect()), style_.radius, toQColor(theme.control()),
                                  borderWidth(), borderColor());
}

void ZodizFocusField::mousePressEvent(QMouseEvent* event) {
    input_->setFocus(Qt::MouseFocusReason);
    // Taken here: the page around would read an unclaimed click as one that ends the editing.
    event->accept();
}

void ZodizFocusField::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

// Sees the input's events before the input does. Focus events are only noted and passed on; Escape
// is consumed, so it ends the editing and goes no further.
bool ZodizFocusField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == input_) {
        switch (event->type()) {
        case QEvent::FocusIn:
            setFocused(true);
            break;
        case QEvent::FocusOut:
            setFocused(false);
            break;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                giveUpFocus();
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Repeated calls with the same value return early, so onFocusChange_ hears each change once. The
// flag is set before applyTheme(), which reads it, and the callback comes last, when the field
// already has its new look.
void ZodizFocusField::setFocused(bool focused) {
    if (focused_ == focused) {
        return;
    }
    focused_ = focused;
    applyTheme();
    if (onFocusChange_) {
        onFocusChange_(focused);
    }
}

void ZodizFocusField::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    const double scale = ViewEnvironment::textScale(this);
    QPalette palette = paletteFor(theme);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Transparent, so that the rounded fill from paintEvent() shows through behind the text.
        palette.setColor(group, QPalette::Base, Qt::transparent);
        palette.setColor(group, QPalette::Window, Qt::transparent);
        palette.setColor(group, QPalette::Text, toQColor(theme.textPrimary()));
        palette.setColor(group, QPalette::PlaceholderText, toQColor(theme.textTertiary()));
    }
    input_->setPalette(palette);
    input_->setFont(tavrinFont(this, style_.textStyle));
    symbol_->setPointSize(style_.symbolStyle.scaledSize(scale));
    symbol_->setColor(toQColor(focused_ ? theme.accentText() : theme.textTertiary()));
    // The cast of a null clear_ gives null, so a field without the button skips this.
    if (auto* clear = dynamic_cast<FieldClearButton*>(clear_)) {
        clear->setInk(toQColor(theme.textTertiary()));
    }
    // A new font or symbol size changes the size hints the geometry is computed from.
    relayout();
    update();
}

// Places the symbol from the left, the clear button from the right, and gives the input what
// remains. With width 200, paddings of 10, spacing 6, a symbol 14 wide and the button 11 wide, the
// input starts at 30 and ends at 173; with the button hidden it ends at 190.
void ZodizFocusField::relayout() {
    const QSize symbolSize = symbol_->sizeHint();
    double x = style_.leadingPadding;
    symbol_->setGeometry(pixels(x), (height() - symbolSize.height()) / 2, symbolSize.width(),
                         symbolSize.height());
    x += symbolSize.width() + style_.spacing;
    double right = width() - style_.trailingPadding;
    if (clear_ != nullptr && clear_->isVisibleTo(this)) {
        const QSize clearSize = clear_->sizeHint();
        right -= clearSize.width();
        clear_->setGeometry(pixels(right), (height() - clearSize.height()) / 2, clearSize.width(),
                            clearSize.height());
        right -= style_.spacing;
    }
    // Capped at the field's height, so a large text scale can't push the input past the edges.
    const int inputHeight = std::min(input_->sizeHint().height(), height());
    input_->setGeometry(pixels(x), (height() - inputHeight) / 2, std::max(0, pixels(right - x)), inputHeight);
}

#include "ZodizFocusField.moc"
