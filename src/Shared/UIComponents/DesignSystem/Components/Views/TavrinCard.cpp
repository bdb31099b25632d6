/*
 * Stacks the caller's content and an outline overlay as child widgets and paints only the rounded
 * fill itself. Changes that can move things (padding, content, window context) go through
 * relayout() or placeContent(), while selection, hover and theme only ask for a repaint. Each
 * repaint takes one look from TavrinCardStyle and uses it for both the fill and the overlay's
 * border, so the two agree. The size hints add the same rounded padding that placeContent() later
 * takes away, which leaves the content exactly the room it asked for.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCard.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/OutlineOverlay.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace {

// What a content widget asks for, also when it only fixes its size.
QSize preferredSize(const QWidget* widget) {
    // The maximum is applied after the minimum, so a fixed-size widget gets its fixed size
    // whatever it hints. With an invalid hint of (-1, -1) and a fixed size of 40 by 20 the result
    // is 40 by 20.
    QSize hint = widget->sizeHint().expandedTo(widget->minimumSizeHint()).expandedTo(widget->minimumSize());
    return hint.boundedTo(widget->maximumSize()).expandedTo(QSize(0, 0));
}

// The same limits without sizeHint(), so content may be squeezed below what it prefers but not
// below its minimum.
QSize smallestSize(const QWidget* widget) {
    const QSize least = widget->minimumSizeHint().expandedTo(widget->minimumSize());
    return least.boundedTo(widget->maximumSize()).expandedTo(QSize(0, 0));
}

} // namespace

// A NaN, infinite or negative radius becomes 0. The finite check has to come first, because
// std::max(NaN, 0.0) would return the NaN.
TavrinCard::TavrinCard(QWidget* content, std::optional<double> padding, double radius, bool isSelected,
                       bool isInteractive, QWidget* parent)
    : QWidget(parent), content_(content), outline_(nullptr), padding_(padding),
      radius_(std::isfinite(radius) ? std::max(radius, 0.0) : 0.0), isSelected_(isSelected),
      isInteractive_(isInteractive), frameClock_(this), hover_(frameClock_) {
    setAttribute(Qt::WA_TranslucentBackground);
    // Entry and exit over the whole rectangle, content included.
    setAttribute(Qt::WA_Hover);
    if (content_ != nullptr) {
        content_->setParent(this);
        // setParent() hides a widget. Without this call isHidden() would stay true and the size
        // hints would count the padding alone.
        content_->show();
    }
    // Over the content, so content reaching the edge (padding 0) keeps the
    // card's outline in view.
    outline_ = new OutlineOverlay(this);
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        // The default padding depends on whether the card is in a window, so this change moves the
        // content; for others a repaint is enough.
        if ((changes & ViewEnvironment::isWindowChanged) != 0) {
            relayout();
        }
        update();
    });
    // Must follow the creation of the overlay: placeContent() uses outline_ without a null check.
    relayout();
}

TavrinCard::~TavrinCard() = default;

void TavrinCard::setPadding(std::optional<double> padding) {
    padding_ = padding;
    relayout();
}

double TavrinCard::effectivePadding() const {
    return TavrinCardStyle::padding(padding_, ViewEnvironment::isWindow(this));
}

int TavrinCard::paddingPixels() const {
    // Hints and placement both use this whole number, so they cannot differ by a rounding step:
    // 12.5 gives 13 on each side, 26 in all.
    return static_cast<int>(std::lround(effectivePadding()));
}

void TavrinCard::setSelected(bool isSelected) {
    if (isSelected != isSelected_) {
        isSelected_ = isSelected;
        update();
    }
}

void TavrinCard::setInteractive(bool isInteractive) {
    if (isInteractive != isInteractive_) {
        // The stored hover flag stays and shows again if the card becomes
        // interactive before the pointer next reports.
        isInteractive_ = isInteractive;
        update();
    }
}

TavrinCardLook TavrinCard::look() const {
    return TavrinCardStyle::look(ViewEnvironment::theme(this), ViewEnvironment::isWindow(this), isSelected_,
                                 hoverAmount());
}

void TavrinCard::setHovered(bool hovered) {
    if (!isInteractive_) {
        return;
    }
    // Enter and HoverEnter can both report one crossing, so this may run twice in a row with the
    // same target.
    hover_.animateTo(hovered ? 1 : 0, TavrinMotion::hover());
    update();
}

QSize TavrinCard::sizeHint() const {
    const int pad = 2 * paddingPixels();
    // isHidden() tells whether the content itself was hidden, not whether an ancestor is. The
    // hints are therefore right before the card is first shown.
    if (content_ == nullptr || content_->isHidden()) {
        return {pad, pad};
    }
    const QSize inner = preferredSize(content_);
    // heightForWidth() takes the card's outer width and subtracts the padding again: for content
    // 200 wide and 24 of padding it gets 224 and asks the content about 200.
    return {inner.width() + pad,
            (content_->hasHeightForWidth() ? heightForWidth(inner.width() + pad) : inner.height() + pad)};
}

QSize TavrinCard::minimumSizeHint() const {
    const int pad = 2 * paddingPixels();
    if (content_ == nullptr || content_->isHidden()) {
        return {pad, pad};
    }
    const QSize inner = smallestSize(content_);
    return {inner.width() + pad, inner.height() + pad};
}

bool TavrinCard::hasHeightForWidth() const {
    return content_ != nullptr && content_->hasHeightForWidth();
}

int TavrinCard::heightForWidth(int width) const {
    const int pad = 2 * paddingPixels();
    if (content_ == nullptr || content_->isHidden()) {
        return pad;
    }
    if (!content_->hasHeightForWidth()) {
        return preferredSize(content_).height() + pad;
    }
    // A card narrower than its padding asks for the height at width 0, not at a negative width: 10
    // minus 24 becomes 0.
    return content_->heightForWidth(std::max(width - pad, 0)) + pad;
}

void TavrinCard::relayout() {
    if (content_ != nullptr) {
        // The card adopts the content's policy, so a parent layout stretches it as it would the
        // content. A card without content keeps its own policy.
        QSizePolicy policy = content_->sizePolicy();
        policy.setHeightForWidth(content_->hasHeightForWidth());
        setSizePolicy(policy);
    }
    updateGeometry();
    placeContent();
    update();
}

void TavrinCard::placeContent() {
    // Done before the null check, so an empty card has its outline too.
    outline_->cover();
    if (content_ == nullptr) {
        return;
    }
    const int pad = paddingPixels();
    // With a padding of 12, a card of 300 by 100 places its content at (12, 12) with 276 by 76.
    content_->setGeometry(rect().adjusted(pad, pad, -pad, -pad));
}

void TavrinCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeContent();
}

bool TavrinCard::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::HoverEnter:
        setHovered(true);
        break;
    case QEvent::Leave:
    case QEvent::HoverLeave:
        setHovered(false);
        break;
    case QEvent::LayoutRequest:
        // The content's size changed (a caption, a loading state).
        updateGeometry();
        placeContent();
        break;
    default:
        break;
    }
    // The base class sees every event, including those handled above.
    return QWidget::event(event);
}

int TavrinCard::surfacePaintCount() const {
    return surface_.paintCount() + outline_->paintCount();
}

void TavrinCard::paintEvent(QPaintEvent* event) {
    const TavrinCardLook colors = look();
    const QColor fill = toQColor(colors.fill);
    // Draws from the origin and reads only size(), radius_ and the fill, so the same code serves
    // the widget and the cached picture.
    const auto paintSurface = [this, &fill](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawPath(ControlPainting::roundedShape(QRectF(QPoint(0, 0), size()), radius_));
    };
    QPainter painter(this);
    if (hover_.isAnimating()) {
        // Every frame of the hover has a fill of its own: nothing to keep.
        paintSurface(painter);
    } else {
        // The key, the size and the pixel ratio must cover everything paintSurface reads. A new
        // input that is left out would let an outdated picture be reused.
        surface_.draw(painter, event->region(), QPointF(0, 0), size(), devicePixelRatioF(),
                      CachedPicture::Key().add(radius_).add(fill), paintSurface);
    }
    outline_->setOutline(radius_, colors.borderWidth, toQColor(colors.border));
}
