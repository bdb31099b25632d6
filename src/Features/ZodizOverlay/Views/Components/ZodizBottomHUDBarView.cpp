/*
 * Shows one level event as a painted pill above a child progress bar. The constructor, setEvent
 * and environment changes all end in applyEvent, which hands the level and colour to the bar,
 * fixes the view's height and asks for a repaint. Nothing measured is kept: metrics() works the
 * sizes out afresh from the held event, the text scale and the font. The fixed height, the pill's
 * rectangle, the size hint and the painting all take their sizes from it, so they agree with each
 * other.
 */
#include "Features/ZodizOverlay/Views/Components/ZodizBottomHUDBarView.h"

#include "Core/Localization/LocalizationManager.h"
#include "Features/ZodizOverlay/ViewModels/ZodizBottomHUDBarRules.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinProgressBar.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Rules = ZodizBottomHUDBarRules;

// The bar is a child of this view, so Qt deletes it with the view; bar_ itself owns nothing.
ZodizBottomHUDBarView::ZodizBottomHUDBarView(const SystemHUDEvent& event, QWidget* parent)
    : QWidget(parent), event_(event),
      bar_(new TavrinProgressBar(Rules::level(event), Rules::kBarHeight, false, std::nullopt, this)) {
    // Purely an indicator: the notch's own controls stay reachable through it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    bar_->setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { applyEvent(); });
    applyEvent();
}

ZodizBottomHUDBarView::~ZodizBottomHUDBarView() = default;

void ZodizBottomHUDBarView::setEvent(const SystemHUDEvent& event) {
    event_ = event;
    applyEvent();
}

QString ZodizBottomHUDBarView::iconName() const {
    return QString::fromStdString(Rules::iconName(event_));
}

QString ZodizBottomHUDBarView::percentText() const {
    return QString::fromStdString(Rules::percentText(event_, LocalizationManager::appLocale()));
}

void ZodizBottomHUDBarView::applyEvent() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    bar_->setValue(Rules::level(event_));
    bar_->setOverrideColor(toQColor(Rules::levelColor(theme, event_.type)));
    // Rounded up because widgets have whole heights: a content height of 30.4 gives 31, and no
    // part of the stack is cut off.
    setFixedHeight(static_cast<int>(std::ceil(metrics().contentHeight)));
    updateGeometry();
    // Called here as well as from resizeEvent, since an event that leaves the size as it was
    // brings no resize.
    placeBar();
    update();
}

ZodizBottomHUDBarView::Metrics ZodizBottomHUDBarView::metrics() const {
    const double scale = ViewEnvironment::textScale(this);
    Metrics m;
    m.symbolSide = Rules::kSymbolStyle.scaledSize(scale);
    const QFontMetricsF text(tavrinFont(this, Rules::kPercentStyle));
    // Rounded up so that the rectangle given to drawText is not a fraction narrower than the text
    // it was measured for.
    m.textWidth = std::ceil(text.horizontalAdvance(percentText()));
    m.pillWidth = Rules::kPillHorizontalInset * 2 + m.symbolSide + Rules::kPillSpacing + m.textWidth;
    // The taller of the symbol and the line of text sets the pill's height, so neither sticks out
    // when one grows faster with the text scale.
    m.pillHeight = Rules::kPillVerticalInset * 2 + std::max(m.symbolSide, std::ceil(text.height()));
    m.contentHeight = m.pillHeight + Rules::kStackSpacing + Rules::kBarHeight;
    return m;
}

QRectF ZodizBottomHUDBarView::pillRect() const {
    const auto m = metrics();
    // The stack sits on the bottom edge; the pill is centred across.
    const double top = height() - m.contentHeight;
    // At the view's own fixed height the top is just the fraction that rounding added: 30.4 of
    // content in 31 starts at 0.6.
    return {(width() - m.pillWidth) / 2, top, m.pillWidth, m.pillHeight};
}

void ZodizBottomHUDBarView::placeBar() {
    const auto barHeight = static_cast<int>(std::ceil(Rules::kBarHeight));
    bar_->setGeometry(0, height() - barHeight, width(), barHeight);
}

QSize ZodizBottomHUDBarView::sizeHint() const {
    const auto m = metrics();
    return {static_cast<int>(std::ceil(m.pillWidth)), static_cast<int>(std::ceil(m.contentHeight))};
}

QSize ZodizBottomHUDBarView::minimumSizeHint() const {
    return sizeHint();
}

void ZodizBottomHUDBarView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeBar();
}

void ZodizBottomHUDBarView::paintEvent(QPaintEvent*) {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    const auto m = metrics();
    const QRectF pill = pillRect();
    // Half the height as radius turns both ends of the pill into half circles.
    const double radius = pill.height() / 2;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Painted first, so that the pill covers the part of the shadow that falls beneath it.
    ControlPainting::softShadow(painter, pill, radius, QColor::fromRgbF(0, 0, 0, Rules::shadowOpacity(theme)),
                                Rules::kShadowBlur, Rules::kShadowOffsetY);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(Rules::pillColor(theme)));
    painter.drawPath(ControlPainting::roundedShape(pill, radius));

    const double left = pill.left() + Rules::kPillHorizontalInset;
    const QRectF symbol(left, pill.center().y() - m.symbolSide / 2, m.symbolSide, m.symbolSide);
    SymbolImage::paint(painter, symbol, Rules::iconName(event_),
                       toQColor(Rules::symbolColor(theme, event_.type)));

    const QRectF text(symbol.right() + Rules::kPillSpacing, pill.top(), m.textWidth, pill.height());
    painter.setFont(tavrinFont(this, Rules::kPercentStyle));
    painter.setPen(toQColor(Rules::percentColor(theme)));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, percentText());

    // Drawn last, or the pill's own fill would cover the line.
    ControlPainting::strokeInside(painter, pill, radius, Rules::kOutlineWidth,
                                  toQColor(Rules::outlineColor(theme)));
}
