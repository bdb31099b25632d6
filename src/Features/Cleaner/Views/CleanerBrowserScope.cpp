/*
 * Measures, places and paints two equally wide boxes, each a title over a text, on rounded grounds
 * the widget draws itself. heightForWidth, place and paintEvent each work out the box width by the
 * same formula, so a change to one belongs in all three. A change in the view environment recolors
 * the texts and then places them again; a resize only places them.
 */
#include "Features/Cleaner/Views/CleanerBrowserScope.h"

#include "Core/Localization/Loc.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QPainter>
#include <algorithm>

namespace {

constexpr int kSpacing = 10;
constexpr int kInsetX = 12;
constexpr int kInsetY = 10;
constexpr int kTitleGap = 4;
constexpr double kRadius = 12;

QString text(const std::string& key) {
    return QString::fromStdString(loc(key));
}

} // namespace

CleanerBrowserScope::CleanerBrowserScope(std::string cleanedKey, std::string neverKey, QWidget* parent)
    : QWidget(parent), cleanedTitle_(new PlainTextBlock(text("cleaner.simple.what.cleaned.title"),
                                                        TavrinTextStyle::calloutStrong, {}, this)),
      cleanedText_(new PlainTextBlock(text(cleanedKey), TavrinTextStyle::callout, {}, this)),
      neverTitle_(new PlainTextBlock(text("cleaner.simple.what.never.title"), TavrinTextStyle::calloutStrong,
                                     {}, this)),
      neverText_(new PlainTextBlock(text(neverKey), TavrinTextStyle::callout, {}, this)) {
    applyTheme();
    // The environment can change how high the texts are while the widget keeps its size. No resize
    // event comes then, so the layout is told of the new hints and the blocks are placed from
    // here.
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) {
        applyTheme();
        updateGeometry();
        place();
        update();
    });
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

CleanerBrowserScope::~CleanerBrowserScope() = default;

void CleanerBrowserScope::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    cleanedTitle_->setColor(theme.accentText());
    neverTitle_->setColor(theme.successText());
    cleanedText_->setColor(theme.textSecondary());
    neverText_->setColor(theme.textSecondary());
}

int CleanerBrowserScope::boxContentHeight(const PlainTextBlock* title, const PlainTextBlock* text,
                                          int innerWidth) const {
    return title->heightForWidth(innerWidth) + kTitleGap + text->heightForWidth(innerWidth);
}

int CleanerBrowserScope::heightForWidth(int width) const {
    // Half of what the gap leaves: a width of 440 gives boxes of (440 - 10) / 2 = 215 and an inner
    // width of 215 - 24 = 191. The lower bounds keep the box from going negative and the texts
    // from being measured at less than one point.
    const int box = std::max(0, (width - kSpacing) / 2);
    const int inner = std::max(1, box - 2 * kInsetX);
    // Both boxes take the taller one's height.
    return std::max(boxContentHeight(cleanedTitle_, cleanedText_, inner),
                    boxContentHeight(neverTitle_, neverText_, inner)) +
           2 * kInsetY;
}

QSize CleanerBrowserScope::sizeHint() const {
    const int width = 440;
    return {width, heightForWidth(width)};
}

QSize CleanerBrowserScope::minimumSizeHint() const {
    const int width = 200;
    return {width, heightForWidth(width)};
}

void CleanerBrowserScope::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void CleanerBrowserScope::place() {
    const int box = std::max(0, (width() - kSpacing) / 2);
    const int inner = std::max(1, box - 2 * kInsetX);
    // The text starts under the title's measured height, so a title that wraps pushes its own text
    // down without moving the other box's.
    auto placeBox = [&](int x, PlainTextBlock* title, PlainTextBlock* text) {
        const int titleHeight = title->heightForWidth(inner);
        title->setGeometry(x + kInsetX, kInsetY, inner, titleHeight);
        text->setGeometry(x + kInsetX, kInsetY + titleHeight + kTitleGap, inner, text->heightForWidth(inner));
    };
    placeBox(0, cleanedTitle_, cleanedText_);
    placeBox(box + kSpacing, neverTitle_, neverText_);
}

void CleanerBrowserScope::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(ViewEnvironment::theme(this).control()));
    const int box = std::max(0, (width() - kSpacing) / 2);
    // Both grounds take the widget's full height, not their texts', which keeps the boxes equally
    // high when one text is shorter.
    painter.drawPath(ControlPainting::roundedShape(QRectF(0, 0, box, height()), kRadius));
    painter.drawPath(ControlPainting::roundedShape(QRectF(box + kSpacing, 0, box, height()), kRadius));
}
