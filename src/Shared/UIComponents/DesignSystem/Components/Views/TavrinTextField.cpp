/*
 * Wraps a frameless QLineEdit in a field that paints its own ground and border and adds an
 * optional symbol and a clear button. Typing and clearing both refresh the clear button and the
 * row first and then tell the caller, while setText() only refreshes. relayout() is the one place
 * that positions the children; resizes, environment changes and text changes all end there. An
 * event filter on the input tracks its focus, which selects the border that paintEvent() draws.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinTextField.h"

#include "Shared/UIComponents/DesignSystem/Components/TavrinTextFieldStyle.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Style = TavrinTextFieldStyle;

namespace {

// The clear glyph as a flat button: no bezel, no hover look, and no place in
// the Tab order, so Tab moves from field to field.
class ClearButton final : public QAbstractButton {
    Q_OBJECT

public:
    explicit ClearButton(QWidget* parent) : QAbstractButton(parent) {
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::ArrowCursor);
        setAttribute(Qt::WA_TranslucentBackground);
    }

    void setInk(const QColor& ink) {
        ink_ = ink;
        update();
    }
    // The glyph size is also the button's size, so the hint has to be announced as changed.
    void setGlyphSize(double size) {
        glyphSize_ = size;
        updateGeometry();
    }
    QSize sizeHint() const override {
        // Rounded up to a whole square: a glyph of 12.5 gives a side of 13.
        const int side = static_cast<int>(std::ceil(glyphSize_));
        return {side, side};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        SymbolImage::paint(painter, QRectF(rect()), Style::kClearSymbol, ink_);
    }

private:
    QColor ink_;
    // Holds until applyEnvironment() sets the size for the current text scale.
    double glyphSize_ = Style::kClearGlyphStyle.size;
};

// Rounds to the nearest pixel, halves away from zero: 10.4 becomes 10 and 10.5 becomes 11.
int pixels(double value) {
    return static_cast<int>(std::lround(value));
}

} // namespace

TavrinTextField::TavrinTextField(const QString& placeholder, const QString& text,
                                 std::function<void(const QString&)> onTextChange,
                                 const std::optional<QString>& systemImage, const QString& clearLabel,
                                 std::function<void()> onSubmit, QWidget* parent)
    : QWidget(parent), placeholder_(placeholder), clearLabel_(clearLabel),
      onTextChange_(std::move(onTextChange)), onSubmit_(std::move(onSubmit)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(pixels(Style::kHeight));

    if (systemImage) {
        symbol_ = new SymbolImage(*systemImage, this);
        // A click on the symbol falls through to the field, whose focus proxy is the input.
        symbol_->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    input_ = new QLineEdit(this);
    input_->setFrame(false);
    input_->setAttribute(Qt::WA_MacShowFocusRect, false);
    input_->setPlaceholderText(placeholder_);
    input_->setText(text);
    input_->setAccessibleName(placeholder_);
    // Focus events go to the input and not to the field, so the field has to watch for them.
    input_->installEventFilter(this);
    // Focusing the field, by a click on its padding or by code, lands in the input.
    setFocusPolicy(Qt::NoFocus);
    setFocusProxy(input_);

    auto* clear = new ClearButton(this);
    clear->setAccessibleName(clearLabel_);
    clearButton_ = clear;

    // textEdited is emitted for the user's edits but not for QLineEdit::setText. This keeps
    // setText() from echoing to the caller; textChanged would report both.
    connect(input_, &QLineEdit::textEdited, this, &TavrinTextField::handleEdited);
    connect(input_, &QLineEdit::returnPressed, this, &TavrinTextField::handleSubmit);
    connect(clearButton_, &QAbstractButton::clicked, this, &TavrinTextField::handleClear);

    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        // Only theme and text scale affect the colours, fonts and sizes set here; other changes
        // are ignored.
        if ((changes & (ViewEnvironment::themeChanged | ViewEnvironment::textScaleChanged)) != 0) {
            applyEnvironment();
        }
    });
    // Has to come after the input and the clear button are created, since it uses both without a
    // null check.
    applyEnvironment();
    refreshClearButton();
}

TavrinTextField::~TavrinTextField() = default;

QString TavrinTextField::text() const {
    return input_->text();
}

void TavrinTextField::setText(const QString& text) {
    // QLineEdit::setText moves the cursor to the end and drops selection and undo history. A
    // caller that hands the typed text straight back would otherwise disturb the user in mid-word.
    if (input_->text() != text) {
        input_->setText(text);
    }
    refreshClearButton();
}

void TavrinTextField::setOnTextChange(std::function<void(const QString&)> onTextChange) {
    onTextChange_ = std::move(onTextChange);
}

void TavrinTextField::setOnSubmit(std::function<void()> onSubmit) {
    onSubmit_ = std::move(onSubmit);
}

bool TavrinTextField::showsClearButton() const {
    return !input_->text().isEmpty();
}

QSize TavrinTextField::sizeHint() const {
    const QSize hint = minimumSizeHint();
    // The minimum holds no room for the input, so its preferred width is added here.
    return {hint.width() + input_->sizeHint().width(), hint.height()};
}

QSize TavrinTextField::minimumSizeHint() const {
    double width = 2 * Style::kHorizontalPadding;
    if (symbol_ != nullptr) {
        width += symbol_->sizeHint().width() + Style::kSpacing;
    }
    // Counted even while the button is hidden, so the hint does not change when the first
    // character is typed.
    width += clearButton_->sizeHint().width() + Style::kSpacing;
    return {pixels(width), pixels(Style::kHeight)};
}

// Reapplies everything that depends on theme or text scale. Fonts and glyph sizes are set before
// relayout(), which reads the size hints that result from them.
void TavrinTextField::applyEnvironment() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    const double scale = ViewEnvironment::textScale(this);
    const QColor ink = toQColor(Style::mutedInk(theme));

    QPalette palette = paletteFor(theme);
    // The field draws its own ground; the input only its text. The same
    // colours hold in every state, a disabled field included.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, Qt::transparent);
        palette.setColor(group, QPalette::Window, Qt::transparent);
        palette.setColor(group, QPalette::Text, toQColor(Style::textColor(theme)));
        palette.setColor(group, QPalette::PlaceholderText, ink);
    }
    input_->setPalette(palette);
    input_->setFont(tavrinFont(this, Style::kInputStyle));

    if (symbol_ != nullptr) {
        symbol_->setColor(ink);
        symbol_->setPointSize(Style::kSymbolStyle.scaledSize(scale));
    }
    // The constructor stores nothing but a ClearButton here, so the cast holds; the member has the
    // base type because the class is local to this file.
    auto* clear = static_cast<ClearButton*>(clearButton_);
    clear->setInk(ink);
    clear->setGlyphSize(Style::kClearGlyphStyle.scaledSize(scale));

    updateGeometry();
    relayout();
    update();
}

void TavrinTextField::relayout() {
    const auto symbolWidth =
        symbol_ != nullptr ? std::optional<double>(symbol_->sizeHint().width()) : std::nullopt;
    // A hidden clear button is passed as absent, so Style::row divides the width without it. The
    // row therefore has to be laid out again whenever the text becomes empty or stops being so.
    const auto clearWidth =
        showsClearButton() ? std::optional<double>(clearButton_->sizeHint().width()) : std::nullopt;
    const auto row = Style::row(width(), symbolWidth, clearWidth);

    // Takes only the horizontal span from the row; the top follows from the part's own height,
    // centred by the style.
    const auto place = [](QWidget* part, const Style::Span& span, double height) {
        part->setGeometry(pixels(span.x), pixels(Style::centredTop(height)), pixels(span.width),
                          pixels(height));
    };
    if (symbol_ != nullptr && row.symbol) {
        place(symbol_, *row.symbol, symbol_->sizeHint().height());
    }
    // A large text scale may ask for more than the fixed height; the field
    // keeps its height and the input fills it.
    place(input_, row.input, std::min<double>(input_->sizeHint().height(), Style::kHeight));
    // Without a span the button keeps its old geometry, which does not show because it is hidden
    // then.
    if (row.clear) {
        place(clearButton_, *row.clear, clearButton_->sizeHint().height());
    }
}

// Every path that changes the text must call this, as the button's visibility and the row both
// depend on whether the text is empty.
void TavrinTextField::refreshClearButton() {
    clearButton_->setVisible(showsClearButton());
    relayout();
}

void TavrinTextField::handleEdited(const QString& text) {
    // The button and row are brought up to date before the caller's code runs, so a callback that
    // reads the field or calls setText() finds it consistent.
    refreshClearButton();
    if (onTextChange_) {
        onTextChange_(text);
    }
}

void TavrinTextField::handleClear() {
    // Empties the text and nothing else: no submit, and focus stays where it is.
    input_->setText(QString());
    refreshClearButton();
    // The setText above emits no textEdited, so the caller is told by hand, with an empty text.
    if (onTextChange_) {
        onTextChange_(QString());
    }
}

// Without a handler, Return does nothing. The text is not passed along; the caller has it from
// onTextChange or text().
void TavrinTextField::handleSubmit() {
    if (onSubmit_) {
        onSubmit_();
    }
}

void TavrinTextField::paintEvent(QPaintEvent*) {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double h = height();

    const QRectF bounds(0, 0, w, h);
    // The ground goes first so that the border lies on top of it.
    painter.fillPath(ControlPainting::roundedShape(bounds, Style::kCornerRadius),
                     toQColor(Style::fill(theme)));

    // The focus ring swaps in at once, without a transition.
    const auto border = Style::border(theme, isFocused_);
    ControlPainting::strokeInside(painter, bounds, Style::kCornerRadius, border.width,
                                  toQColor(border.color));
}

void TavrinTextField::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

bool TavrinTextField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == input_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const bool focused = event->type() == QEvent::FocusIn;
        // Repaints only on a real change of state, for instance not when a second FocusIn arrives
        // while focused.
        if (focused != isFocused_) {
            isFocused_ = focused;
            update();
        }
    }
    // The event is only observed here; the base result lets it go on to the input.
    return QWidget::eventFilter(watched, event);
}

#include "TavrinTextField.moc"
