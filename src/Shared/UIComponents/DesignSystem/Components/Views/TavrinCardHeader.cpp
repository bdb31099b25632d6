/*
 * Arranges an icon tile, two wrapping labels and an optional trailing widget without a QLayout.
 * frames() measures the children and lets TavrinCardHeaderLayout compute the rectangles;
 * heightForWidth() reports the height from that result and placeChildren() applies it, so the
 * announced height and the placement agree. Without a layout object, each change that affects size
 * has to call updateGeometry() for the parent and placeChildren() for the children. Colours travel
 * separately, through the label palettes.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCardHeader.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconTile.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <cmath>

namespace {

QLabel* makeLabel(const QString& text, const TavrinTextStyle& style, QWidget* parent) {
    auto* label = new QLabel(parent);
    // Callers' texts (and file or app names inside them) are never markup.
    label->setTextFormat(Qt::PlainText);
    // Wrapping lets a label trade width for height, which frames() relies on when it asks for the
    // height at a given column width.
    label->setWordWrap(true);
    label->setText(text);
    label->setContentsMargins(0, 0, 0, 0);
    applyTavrinFont(label, style);
    return label;
}

// Measured in a box far wider than real text, so only the text's own line breaks count. Rounding
// up turns 83.2 into 84, so a column of this width still holds the text after frames() floors it
// to whole pixels.
double naturalWidth(const QLabel* label) {
    const QFontMetricsF metrics(label->font());
    // The width the text takes on as few lines as its own line breaks allow.
    return std::ceil(metrics.boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft, label->text()).width());
}

} // namespace

TavrinCardHeader::TavrinCardHeader(const QString& icon, const QString& title, const QString& subtitle,
                                   QWidget* trailing, QWidget* parent)
    : QWidget(parent), tile_(new TavrinIconTile(icon, TavrinCardHeaderLayout::tileSize, false, this)),
      title_(makeLabel(title, TavrinTextStyle::headline, this)),
      subtitle_(makeLabel(subtitle, TavrinTextStyle::callout, this)), trailing_(trailing) {
    setAttribute(Qt::WA_TranslucentBackground);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Tells parent layouts that the height depends on the width, in line with hasHeightForWidth().
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    if (trailing_ != nullptr) {
        trailing_->setParent(this);
        // Needed because setParent() hides the widget, and a hidden trailing widget gets no room
        // in trailingSize().
        trailing_->show();
    }
    applyTheme();
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        // Only a theme change needs new palettes. Everything is measured again on any change,
        // since the labels' fonts decide the column width and the wrapping.
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            applyTheme();
        }
        updateGeometry();
        placeChildren();
    });
}

TavrinCardHeader::~TavrinCardHeader() = default;

QString TavrinCardHeader::title() const {
    return title_->text();
}

QString TavrinCardHeader::subtitle() const {
    return subtitle_->text();
}

void TavrinCardHeader::setSubtitle(const QString& subtitle) {
    if (subtitle_->text() == subtitle) {
        return;
    }
    subtitle_->setText(subtitle);
    // The parent may leave the header at its current size, and then no resize event follows. The
    // children are therefore placed here as well, to wrap the new text at once.
    updateGeometry();
    placeChildren();
}

void TavrinCardHeader::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    const auto paint = [](QLabel* label, const TavrinRGB& color) {
        // Starts from the label's present palette, so only the text colour changes and the other
        // roles stay.
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, toQColor(color));
        label->setPalette(palette);
    };
    paint(title_, theme.textPrimary());
    paint(subtitle_, theme.textSecondary());
}

double TavrinCardHeader::idealColumnWidth() const {
    // Title and subtitle share one column, so the wider of the two decides.
    return std::max(naturalWidth(title_), naturalWidth(subtitle_));
}

std::optional<platform::Size> TavrinCardHeader::trailingSize() const {
    // An absent value, unlike a width of 0, also drops the spacing before the trailing content in
    // the size hints.
    if (trailing_ == nullptr || trailing_->isHidden()) {
        return std::nullopt;
    }
    const QSize hint = trailing_->sizeHint().expandedTo(trailing_->minimumSizeHint());
    return platform::Size{static_cast<double>(hint.width()), static_cast<double>(hint.height())};
}

TavrinCardHeaderLayout::Frames TavrinCardHeader::frames(int width) const {
    const auto trailing = trailingSize();
    const double column = TavrinCardHeaderLayout::columnWidth(
        width, idealColumnWidth(), trailing ? std::optional<double>(trailing->width) : std::nullopt);
    // A column of 120.7 is measured at 120, while placeChildren() rounds a width of 120.7 up to
    // 121. Text measured at the narrower width still fits when it is placed.
    const int columnPixels = static_cast<int>(std::floor(column));
    // Wrapped to the column, each line is as high as its text needs: the
    // subtitle is never cut short.
    const double titleHeight = title_->heightForWidth(columnPixels);
    const double subtitleHeight = subtitle_->heightForWidth(columnPixels);
    // Gets the unrounded column; only the measuring above uses whole pixels.
    return TavrinCardHeaderLayout::frames(width, column, titleHeight, subtitleHeight, trailing);
}

int TavrinCardHeader::heightForWidth(int width) const {
    // Rounded up so that the last line keeps its full height: 43.2 becomes 44.
    return static_cast<int>(std::ceil(frames(width).height));
}

QSize TavrinCardHeader::sizeHint() const {
    const auto trailing = trailingSize();
    double width = TavrinCardHeaderLayout::textLeading() + idealColumnWidth() +
                   TavrinCardHeaderLayout::spacing + TavrinCardHeaderLayout::minimumSpacer;
    if (trailing) {
        width += TavrinCardHeaderLayout::spacing + trailing->width;
    }
    const int w = static_cast<int>(std::ceil(width));
    // The height belongs to exactly this width, where the text has its ideal column, so both parts
    // of the hint fit together.
    return {w, heightForWidth(w)};
}

QSize TavrinCardHeader::minimumSizeHint() const {
    const auto trailing = trailingSize();
    // The text column is left out, so the header can shrink until the text wraps hard. The height
    // below is just the tile's; what wrapped text needs beyond it is reported by heightForWidth().
    double width = TavrinCardHeaderLayout::textLeading() + TavrinCardHeaderLayout::spacing +
                   TavrinCardHeaderLayout::minimumSpacer;
    if (trailing) {
        width += TavrinCardHeaderLayout::spacing + trailing->width;
    }
    const int w = static_cast<int>(std::ceil(width));
    return {w, static_cast<int>(TavrinCardHeaderLayout::tileSize)};
}

void TavrinCardHeader::placeChildren() {
    const auto result = frames(width());
    const auto place = [](QWidget* widget, const platform::Rect& frame) {
        // Positions go to the nearest pixel and sizes round up, so rounding does not take away
        // part of a child.
        widget->setGeometry(static_cast<int>(std::lround(frame.x)), static_cast<int>(std::lround(frame.y)),
                            static_cast<int>(std::ceil(frame.width)),
                            static_cast<int>(std::ceil(frame.height)));
    };
    place(tile_, result.tile);
    place(title_, result.title);
    place(subtitle_, result.subtitle);
    // The same test as in trailingSize(): when it fails, frames() was computed without trailing
    // content and result.trailing must not be used.
    if (trailing_ != nullptr && !trailing_->isHidden()) {
        place(trailing_, result.trailing);
    }
}

void TavrinCardHeader::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeChildren();
}

bool TavrinCardHeader::event(QEvent* event) {
    // The trailing content may change its size (a caption, a loading state).
    if (event->type() == QEvent::LayoutRequest) {
        // With no QLayout here, the header has to pass a child's request on to its own parent
        // itself.
        updateGeometry();
        placeChildren();
    }
    return QWidget::event(event);
}
