#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

class PlainTextAccessible final : public QAccessibleWidget {
public:
    explicit PlainTextAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            return static_cast<const PlainTextBlock*>(widget())->text();
        }
        return QAccessibleWidget::text(kind);
    }
};

// One line of the text with its own breaks turned into spaces, for an
// ellipsis that ends the last line allowed.
QString flattened(QString text) {
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QChar::LineSeparator, QLatin1Char(' '));
    return text;
}

} // namespace

PlainTextBlock::PlainTextBlock(const QString& text, const TavrinTextStyle& style, const TavrinRGB& color,
                               QWidget* parent)
    : QWidget(parent), text_(text), style_(style), color_(color) {
    installAccessibleInterface<PlainTextBlock, PlainTextAccessible>();
    setAttribute(Qt::WA_TranslucentBackground);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setFont(tavrinFont(this, style_));
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::textScaleChanged) != 0) {
            changed();
        }
    });
}

PlainTextBlock::~PlainTextBlock() = default;

void PlainTextBlock::setText(const QString& text) {
    if (text == text_) {
        return;
    }
    // A one-line text as wide as the last (a clock's next second) asks
    // nothing new of the layout: only the letters that changed are drawn again.
    const int wasWidth = lineLimit_ == 1 ? naturalWidth() : 0;
    const double wasAdvance = lineLimit_ == 1 ? lineAdvance() : 0;
    const QString before = std::exchange(text_, text);
    naturalWidth_.reset();
    lineAdvance_.reset();
    if (lineLimit_ == 1 && naturalWidth() == wasWidth) {
        update(changedSpan(before, wasAdvance));
    } else {
        changed();
    }
}

QRect PlainTextBlock::changedSpan(const QString& before, double beforeAdvance) const {
    const QString was = flattened(before);
    const QString now = flattened(text_);
    const QFontMetricsF metrics(font());
    const double advance = lineAdvance();
    const Qt::Alignment horizontal = alignment_ & Qt::AlignHorizontal_Mask;
    // Only a text of the very same advance keeps each letter before the
    // change where it was drawn; one cut by the ellipsis, or laid out from
    // the right, may move them all.
    if (beforeAdvance != advance || std::ceil(advance) > width() || was.isRightToLeft() ||
        now.isRightToLeft() || (horizontal != Qt::AlignLeft && horizontal != Qt::AlignHCenter)) {
        return rect();
    }
    qsizetype same = 0;
    while (same < was.size() && same < now.size() && was[same] == now[same]) {
        ++same;
    }
    // One letter further back: a kerning pair or a ligature with the first
    // changed letter moves or redraws that letter, never the one before it.
    qsizetype kept = std::max<qsizetype>(same - 1, 0);
    if (kept > 0 && now[kept].isLowSurrogate()) {
        --kept;
    }
    // Ink reaches left of its letter's origin by as much as the letter's
    // left bearing is below zero; two pixels more for antialiasing and
    // rounding.
    double bearing = 0;
    for (const QString* text : {&was, &now}) {
        for (qsizetype i = kept; i < text->size(); ++i) {
            bearing = std::min(bearing, metrics.leftBearing(text->at(i)));
        }
    }
    const double start = horizontal == Qt::AlignHCenter ? (width() - advance) / 2 : 0;
    const double from = start + metrics.horizontalAdvance(now.left(kept)) + bearing - 2;
    const int left = std::max(0, static_cast<int>(std::floor(from)));
    return QRect(left, 0, width() - left, height());
}

void PlainTextBlock::setTextStyle(const TavrinTextStyle& style) {
    if (!(style == style_)) {
        style_ = style;
        changed();
    }
}

void PlainTextBlock::setColor(const TavrinRGB& color) {
    if (!(color == color_)) {
        color_ = color;
        update();
    }
}

void PlainTextBlock::setLineLimit(std::optional<int> lineLimit) {
    if (lineLimit && *lineLimit < 1) {
        lineLimit = 1;
    }
    if (lineLimit != lineLimit_) {
        lineLimit_ = lineLimit;
        changed();
    }
}

void PlainTextBlock::setLineSpacing(double spacing) {
    spacing = std::isfinite(spacing) ? std::max(spacing, 0.0) : 0.0;
    if (spacing != lineSpacing_) {
        lineSpacing_ = spacing;
        updateGeometry();
        update();
    }
}

void PlainTextBlock::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

void PlainTextBlock::changed() {
    setFont(tavrinFont(this, style_));
    naturalWidth_.reset();
    lineAdvance_.reset();
    updateGeometry();
    update();
}

double PlainTextBlock::lineHeight() const {
    return std::ceil(QFontMetricsF(font()).height());
}

QStringList PlainTextBlock::lines(int width) const {
    const QFontMetricsF metrics(font());
    const double available = std::max(width, 1);
    const bool breaks = text_.contains(QLatin1Char('\n')) || text_.contains(QChar::LineSeparator);
    // What fits needs no ellipsis, and no second measure. The text layout
    // would break a word that is a fraction of a point narrower than its
    // natural width rounded up, which is the width callers give it.
    if (!breaks && std::ceil(lineAdvance()) <= available) {
        return {flattened(text_)};
    }
    if (lineLimit_ == 1) {
        return {metrics.elidedText(flattened(text_), Qt::ElideRight, available)};
    }
    QStringList result;
    QString shown = text_;
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(shown, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(available);
        if (lineLimit_ && result.size() + 1 == *lineLimit_) {
            // The last line allowed: whatever remains, cut with an ellipsis.
            const QString rest = shown.mid(line.textStart());
            result << metrics.elidedText(flattened(rest), Qt::ElideRight, available);
            break;
        }
        QString piece = shown.mid(line.textStart(), line.textLength());
        piece.remove(QChar::LineSeparator);
        result << piece;
    }
    layout.endLayout();
    if (result.isEmpty()) {
        result << QString();
    }
    return result;
}

int PlainTextBlock::naturalWidth() const {
    if (!naturalWidth_) {
        const bool breaks = text_.contains(QLatin1Char('\n')) || text_.contains(QChar::LineSeparator);
        naturalWidth_ = breaks ? naturalWidth(text_) : static_cast<int>(std::ceil(lineAdvance()));
    }
    return *naturalWidth_;
}

double PlainTextBlock::lineAdvance() const {
    if (!lineAdvance_) {
        lineAdvance_ = QFontMetricsF(font()).horizontalAdvance(flattened(text_));
    }
    return *lineAdvance_;
}

void PlainTextBlock::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        naturalWidth_.reset();
        lineAdvance_.reset();
    }
    QWidget::changeEvent(event);
}

int PlainTextBlock::naturalWidth(const QString& text) const {
    const QFontMetricsF metrics(font());
    double widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    return static_cast<int>(std::ceil(widest));
}

int PlainTextBlock::heightForWidth(int width) const {
    // A layout asks with the width it offers, which a capped block never
    // takes: it wraps at its cap, so measure it there.
    const auto count = static_cast<double>(lines(std::min(width, maximumWidth())).size());
    return static_cast<int>(std::ceil(count * lineHeight() + (count - 1) * lineSpacing_));
}

QSize PlainTextBlock::sizeHint() const {
    const int width = naturalWidth();
    return {width, heightForWidth(width)};
}

QSize PlainTextBlock::minimumSizeHint() const {
    const int ellipsis = static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(QChar(0x2026))));
    return {std::min(ellipsis, naturalWidth()), static_cast<int>(lineHeight())};
}

void PlainTextBlock::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    painter.setPen(toQColor(color_));
    const double step = lineHeight();
    const Qt::Alignment horizontal = alignment_ & Qt::AlignHorizontal_Mask;
    double y = 0;
    for (const QString& line : lines(width())) {
        // Drawn as plain text: a title such as "<b>x</b>" shows its brackets.
        painter.drawText(QRectF(0, y, width(), step), static_cast<int>(horizontal | Qt::AlignVCenter), line);
        y += step + lineSpacing_;
    }
}
