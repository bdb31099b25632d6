/*
 * Arranges and draws the small parts of a module's detail: a row that stacks when it gets too
 * narrow, a titled box, and a wrapping text with a bold start. The row has no QLayout: it measures
 * its pieces, asks HubModuleDetailRules whether they fit, and sets their geometry itself, with the
 * same helpers serving measurement and placement. The text likewise uses one layout routine for
 * its height and its painting. Box and text subscribe to the view environment, and read the theme
 * again whenever they paint.
 */
#include "Features/MainWindow/Views/Gallery/HubGalleryPieces.h"

#include "Features/MainWindow/Gallery/HubModuleDetailRules.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// MARK: - HubFitRow

HubFitRow::HubFitRow(std::vector<Piece> pieces, double spacing, QWidget* parent)
    : QWidget(parent), pieces_(std::move(pieces)), spacing_(spacing) {
    setAttribute(Qt::WA_TranslucentBackground);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The height depends on the width received: a narrow row stacks its pieces and gets taller, so
    // parents have to ask heightForWidth.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (const auto& piece : pieces_) {
        piece.widget->setParent(this);
    }
}

HubFitRow::~HubFitRow() = default;

// Asked anew at each call and never cached, so a piece whose size hint changes is measured
// correctly at the next layout. The order matches pieces_, which widths() relies on when it pairs
// the two by index.
std::vector<double> HubFitRow::bases() const {
    std::vector<double> out;
    for (const auto& piece : pieces_) {
        out.push_back(piece.base.value_or(piece.widget->sizeHint().width()));
    }
    return out;
}

bool HubFitRow::fitsSideBySide(int width) const {
    return HubModuleDetailRules::fitsInRow(width, bases(), spacing_);
}

// Example: bases 100 and 150, spacing 10 and width 300 use 260, so 40 is left. If just the second
// piece grows, the result is 100 and 190; if both grow, 120 and 170. Too small a width gives no
// negative share: the pieces keep their bases.
std::vector<int> HubFitRow::widths(int width) const {
    const auto base = bases();
    // The size is unsigned, so subtracting one from an empty row would wrap to a huge number;
    // hence the test.
    double used = spacing_ * static_cast<double>(pieces_.size() > 0 ? pieces_.size() - 1 : 0);
    int growing = 0;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        used += base[i];
        growing += pieces_[i].grows ? 1 : 0;
    }
    const double extra = growing > 0 ? std::max(0.0, width - used) / growing : 0;
    std::vector<int> out;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        // Rounding down keeps the sum from passing the given width; at most a fraction of a pixel
        // per piece stays unused at the right.
        out.push_back(static_cast<int>(std::floor(base[i] + (pieces_[i].grows ? extra : 0))));
    }
    return out;
}

int HubFitRow::heightOf(const QWidget* widget, int width) {
    return widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
}

// Side by side the tallest piece decides, stacked the heights add up. Pieces of 40 and 60 with
// spacing 10 need 60 in a row and 110 in a stack. The spacing is cut to whole pixels just as in
// arrange(), so the two agree on the total.
int HubFitRow::heightForWidth(int width) const {
    int height = 0;
    if (fitsSideBySide(width)) {
        const auto w = widths(width);
        for (std::size_t i = 0; i < pieces_.size(); ++i) {
            height = std::max(height, heightOf(pieces_[i].widget, w[i]));
        }
        return height;
    }
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        height += heightOf(pieces_[i].widget, width) + (i == 0 ? 0 : static_cast<int>(spacing_));
    }
    return height;
}

QSize HubFitRow::sizeHint() const {
    double width = 0;
    for (const double base : bases()) {
        width += base;
    }
    width += spacing_ * static_cast<double>(pieces_.empty() ? 0 : pieces_.size() - 1);
    // Rounded up, so that fractional base widths still fit in the whole-pixel hint.
    const int w = static_cast<int>(std::ceil(width));
    return {w, heightForWidth(w)};
}

QSize HubFitRow::minimumSizeHint() const {
    // Stacked, the row is as narrow as its widest piece allows.
    int width = 0;
    for (const auto& piece : pieces_) {
        width = std::max(width, piece.widget->minimumSizeHint().width());
    }
    return {width, 0};
}

void HubFitRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

bool HubFitRow::event(QEvent* event) {
    // A child whose size hint changes posts this request to its parent. With no QLayout to handle
    // it, the row must tell its own parent and place the pieces again itself, or they would keep
    // their old sizes until the next resize.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        arrange();
    }
    return QWidget::event(event);
}

void HubFitRow::arrange() {
    const int width = this->width();
    // Kept for isSideBySide(), which therefore reports the last arrangement made and not a fresh
    // measurement.
    sideBySide_ = fitsSideBySide(width);
    if (sideBySide_) {
        const auto w = widths(width);
        int x = 0;
        for (std::size_t i = 0; i < pieces_.size(); ++i) {
            pieces_[i].widget->setGeometry(x, 0, w[i], height());
            x += w[i] + static_cast<int>(spacing_);
        }
        return;
    }
    int y = 0;
    for (const auto& piece : pieces_) {
        const int h = heightOf(piece.widget, width);
        piece.widget->setGeometry(0, y, width, h);
        y += h + static_cast<int>(spacing_);
    }
}

// MARK: - HubDetailBox

HubDetailBox::HubDetailBox(const QString& title, QWidget* content, QWidget* parent)
    : QWidget(parent), content_(content) {
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(6);
    title_ = new PlainTextBlock(title, TavrinTextStyle::calloutStrong,
                                ViewEnvironment::theme(this).textSecondary(), this);
    layout->addWidget(title_);
    layout->addWidget(content_);
    // When the box is taller than its parts, the stretch takes the spare height and the title and
    // content stay at the top.
    layout->addStretch(1);
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            // The title was handed a fixed colour when it was made, so it needs the new one; the
            // fill is looked up in paintEvent and needs just a repaint.
            title_->setColor(ViewEnvironment::theme(this).textSecondary());
            update();
        }
    });
}

HubDetailBox::~HubDetailBox() = default;

void HubDetailBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 12, 12);
    painter.fillPath(shape, toQColor(ViewEnvironment::theme(this).control()));
}

// MARK: - HubLeadText

HubLeadText::HubLeadText(const QString& lead, const QString& rest, const TavrinTextStyle& style,
                         QWidget* parent)
    : QWidget(parent), lead_(lead), rest_(rest), style_(style) {
    setAttribute(Qt::WA_TranslucentBackground);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setFont(tavrinFont(this, style_));
    setAccessibleName(text());
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        // A new text scale changes the font and with it the height, so the parent must measure
        // again. For other changes a repaint is enough, because layOut() reads the colours each
        // time.
        if ((changes & ViewEnvironment::textScaleChanged) != 0) {
            setFont(tavrinFont(this, style_));
            updateGeometry();
        }
        update();
    });
}

HubLeadText::~HubLeadText() = default;

void HubLeadText::setTexts(const QString& lead, const QString& rest) {
    if (lead == lead_ && rest == rest_) {
        return;
    }
    lead_ = lead;
    rest_ = rest;
    setAccessibleName(text());
    updateGeometry();
    update();
}

// Fills the caller's layout, which is then measured or drawn. The ranges count QString units: a
// lead of 7 and a rest of 20 give the bold format 0 to 6 and the plain one 7 to 26. The formats
// are set before the lines are made, since bold letters are wider and move the line breaks.
void HubLeadText::layOut(QTextLayout& layout, int width) const {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    QTextCharFormat leadFormat;
    QFont bold = font();
    bold.setWeight(QFont::Bold);
    leadFormat.setFont(bold);
    leadFormat.setForeground(toQColor(theme.textPrimary()));
    QTextCharFormat restFormat;
    restFormat.setFont(font());
    restFormat.setForeground(toQColor(theme.textSecondary()));
    QTextLayout::FormatRange first{0, static_cast<int>(lead_.size()), leadFormat};
    QTextLayout::FormatRange second{static_cast<int>(lead_.size()), static_cast<int>(rest_.size()),
                                    restFormat};
    layout.setText(text());
    layout.setFont(font());
    layout.setFormats({first, second});
    QTextOption option;
    // A word longer than the line is broken inside instead of running past the edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A width of zero or less, possible before the first real layout, is raised to one pixel.
        line.setLineWidth(std::max(width, 1));
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
}

int HubLeadText::heightForWidth(int width) const {
    QTextLayout layout;
    layOut(layout, width);
    return static_cast<int>(std::ceil(layout.boundingRect().height()));
}

// The ideal is the whole text on one line, the lead measured in bold and the rest in the normal
// weight, rounded up so the last word does not wrap.
QSize HubLeadText::sizeHint() const {
    QFont bold = font();
    bold.setWeight(QFont::Bold);
    const int width = static_cast<int>(std::ceil(QFontMetricsF(bold).horizontalAdvance(lead_) +
                                                 QFontMetricsF(font()).horizontalAdvance(rest_)));
    return {width, heightForWidth(width)};
}

// No minimum width, so the text never holds its parent wide; the height keeps room for one line.
QSize HubLeadText::minimumSizeHint() const {
    return {0, static_cast<int>(std::ceil(QFontMetricsF(font()).height()))};
}

void HubLeadText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QTextLayout layout;
    // Laid out anew with the current width, so the lines break where heightForWidth() counted
    // them.
    layOut(layout, width());
    layout.draw(&painter, QPointF(0, 0));
}
