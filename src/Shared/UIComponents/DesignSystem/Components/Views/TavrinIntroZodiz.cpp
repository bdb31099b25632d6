/*
 * Draws a notch with a soft shadow in a theme of its own, centred at the top of whatever width the
 * widget has. notchRect is the shared basis: place() fixes the widget's height and lays out the
 * hidden content by it, and paintEvent fills and clips by it. Theme changes reach the shape
 * through applyTheme and the content through followTheme, both from the same publisher. A resize
 * runs place() again, while a new theme or opacity only repaints.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIntroZodiz.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/TavrinThemeResolver.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// Total widening of the outermost shadow ring; half goes to each side, so 14 adds 7 points left
// and right.
constexpr double shadowBlur = 14;
constexpr double shadowOffset = 6;

// Rounds to the nearest whole point and never below zero: 184.5 becomes 185, and -3 becomes 0.
int points(double length) {
    return std::max(0, static_cast<int>(std::lround(length)));
}

// Square at the top, `radius` at the two bottom corners (continuous ones,
// as the desktop draws the real notch).
QPainterPath notchPath(const QRectF& rect, double radius) {
    // At most half the shorter side, so a notch of 200 by 32 gets a radius of 16 even when 40 is
    // asked for.
    const double r = std::clamp(radius, 0.0, std::min(rect.width(), rect.height()) / 2);
    // The rounded shape reaching `r` above the top, cut at the top edge,
    // keeps the continuous bottom corners and leaves the top square.
    QPainterPath rounded =
        ControlPainting::roundedShape(QRectF(rect.x(), rect.y() - r, rect.width(), rect.height() + r), r);
    QPainterPath clip;
    clip.addRect(rect);
    return rounded.intersected(clip);
}

} // namespace

TavrinIntroZodiz::TavrinIntroZodiz(double width, std::optional<double> height, double radius,
                                   QWidget* content, QWidget* parent)
    : TavrinIntroZodiz(TavrinThemeResolver::shared().zodizThemePublisher(), width, height, radius, content,
                       parent) {}

TavrinIntroZodiz::TavrinIntroZodiz(platform::Published<TavrinTheme>& zodizThemes, double width,
                                   std::optional<double> height, double radius, QWidget* content,
                                   QWidget* parent)
    : QWidget(parent), width_(std::max(0.0, width)), height_(height), radius_(std::max(0.0, radius)),
      theme_(zodizThemes.get()) {
    content_ = content;
    if (content_ != nullptr) {
        content_->setParent(this);
        // Drawn into the picture only: a hidden widget takes no input.
        content_->hide();
        // The subscriptions are a member, so they are destroyed before QWidget's destructor
        // deletes the content.
        subscriptions_.add(ViewEnvironment::followTheme(content_, zodizThemes, TavrinAccentRole::brand));
    }
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    subscriptions_.add(zodizThemes.subscribeChanges([this](const TavrinTheme& theme) { applyTheme(theme); }));
    place();
}

TavrinIntroZodiz::~TavrinIntroZodiz() = default;

// A given height wins over the content's hint, which is read anew on each call. With neither, the
// height is 0 and nothing is painted. A hint of -1 passes through here, but points() turns it into
// 0.
double TavrinIntroZodiz::zodizHeight() const {
    if (height_) {
        return std::max(0.0, *height_);
    }
    return content_ != nullptr ? content_->sizeHint().height() : 0.0;
}

QRect TavrinIntroZodiz::notchRect() const {
    const int w = points(width_);
    // In a widget 301 wide, a notch of 200 starts at 50 and the odd point stays on the right. In
    // one only 100 wide it starts at -50, so both sides are cut alike.
    return {(width() - w) / 2, 0, w, points(zodizHeight())};
}

void TavrinIntroZodiz::setOpacity(double opacity) {
    // Clamped before the comparison, so asking for 1.5 at full opacity causes no repaint.
    opacity = std::clamp(opacity, 0.0, 1.0);
    if (opacity == opacity_) {
        return;
    }
    opacity_ = opacity;
    update();
}

QSize TavrinIntroZodiz::sizeHint() const {
    return {points(width_), points(zodizHeight())};
}

QSize TavrinIntroZodiz::minimumSizeHint() const {
    // Zero width lets a layout make the widget narrower than the notch, which notchRect allows
    // for.
    return {0, points(zodizHeight())};
}

void TavrinIntroZodiz::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void TavrinIntroZodiz::applyTheme(const TavrinTheme& theme) {
    theme_ = theme;
    update();
}

// The content fills the notch when it may grow, else keeps its own size,
// centred.
void TavrinIntroZodiz::place() {
    const QRect notch = notchRect();
    // This may trigger a resize event and so place() once more. It ends there, because the notch's
    // height does not depend on the widget's size.
    setFixedHeight(notch.height());
    if (content_ == nullptr) {
        return;
    }
    const QSize hint = content_->sizeHint();
    const QSizePolicy policy = content_->sizePolicy();
    const bool grows = (policy.horizontalPolicy() & QSizePolicy::GrowFlag) != 0;
    const bool growsDown = (policy.verticalPolicy() & QSizePolicy::GrowFlag) != 0;
    const int cw = grows ? notch.width() : std::min(notch.width(), hint.width());
    const int ch = growsDown ? notch.height() : std::min(notch.height(), hint.height());
    // In a notch of 200 by 32 at x 50, fixed content of 80 by 20 lands at x 110 and y 6.
    content_->setGeometry(notch.x() + (notch.width() - cw) / 2, (notch.height() - ch) / 2, cw, ch);
}

void TavrinIntroZodiz::paintEvent(QPaintEvent* /*event*/) {
    const QRectF notch(notchRect());
    if (notch.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity_);

    // Rings of falling strength stand in for a blurred shadow; it shows
    // within the picture's bounds, at the sides of the notch.
    const double strength = theme_.isLight() ? 0.12 : 0.35;
    constexpr int rings = 7;
    const QRectF dropped = notch.translated(0, shadowOffset);
    // Runs from the widest, faintest ring to the narrowest, strongest one, so the overlaps darken
    // towards the notch. At strength 0.35, ring 7 spreads 14 points with alpha 0.1 × 1/7, about
    // 0.014, and ring 1 spreads 2 points with alpha 0.1.
    for (int i = rings; i >= 1; --i) {
        const double spread = shadowBlur * i / rings;
        QColor color(0, 0, 0);
        color.setAlphaF(std::min(1.0, strength * 2 / rings * (1.0 - static_cast<double>(i - 1) / rings)));
        painter.fillPath(
            notchPath(dropped.adjusted(-spread / 2, 0, spread / 2, spread / 2), radius_ + spread / 2), color);
    }

    const QPainterPath shape = notchPath(notch, radius_);
    // Painted over the rings, so the shadow remains visible only outside the shape.
    painter.fillPath(shape, toQColor(theme_.surfaceZodiz()));
    if (content_ == nullptr || content_->width() <= 0 || content_->height() <= 0) {
        return;
    }
    // The content as a picture, clipped to the notch.
    const qreal ratio = devicePixelRatioF();
    // Sized in pixels, so the content stays sharp on a screen with a higher ratio.
    QImage picture(content_->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    content_->render(&picture, {}, {}, QWidget::DrawChildren);
    // Set only now, as the same clip would have cut off the shadow; it trims content that reaches
    // into the rounded corners.
    painter.setClipPath(shape);
    painter.drawImage(content_->pos(), picture);
}
