/*
 * Measures and paints a caption as a button and runs the given action on a click. The size hint
 * and the painting use the same font and text, so the room asked for matches what is drawn.
 */
#include "Features/Focus/Views/ZodizFocusTextButton.h"

#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/Views/PlainText.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

ZodizFocusTextButton::ZodizFocusTextButton(const QString& title, const TavrinTextStyle& style,
                                           std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent), style_(style) {
    setText(title);
    setAccessibleName(title);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_TranslucentBackground);
    // The connection owns the action, so it lives as long as the button. An empty action makes a
    // click do nothing.
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action) {
            action();
        }
    });
}

ZodizFocusTextButton::~ZodizFocusTextButton() = default;

void ZodizFocusTextButton::setTitle(const QString& title) {
    // An unchanged title costs no new layout or repaint, so callers may set it on every refresh.
    if (title == text()) {
        return;
    }
    setText(title);
    setAccessibleName(title);
    updateGeometry();
    update();
}

void ZodizFocusTextButton::setColor(const TavrinRGB& color) {
    color_ = color;
    update();
}

void ZodizFocusTextButton::setHelp(const QString& help) {
    setToolTip(plainToolTip(help));
}

QSize ZodizFocusTextButton::sizeHint() const {
    const QFontMetricsF metrics(tavrinFont(this, style_));
    // Rounded up, as a cast alone would cut the last letter: a width of 40.2 gives 41, not 40.
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text()))),
            static_cast<int>(std::ceil(metrics.height()))};
}

void ZodizFocusTextButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(tavrinFont(this, style_));
    painter.setPen(toQColor(color_));
    // Drawn as a run of letters, never as markup.
    painter.drawText(QRectF(rect()), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text());
}
