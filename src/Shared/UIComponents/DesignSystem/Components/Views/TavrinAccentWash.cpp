/*
 * Paints an elliptical accent glow in a strip of fixed height and keeps that strip aligned with
 * another widget, the receiver. install creates the wash, ties it to the receiver through an event
 * filter, and calls follow, which recomputes parent, geometry, stacking and visibility. The filter
 * calls follow again whenever the receiver moves, resizes, shows, hides, or changes parent or
 * stacking. A wash constructed directly has no receiver, so follow does nothing and its owner
 * places it.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinAccentWash.h"

#include "Shared/UIComponents/DesignSystem/Components/TavrinAccentWashModel.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/DecorativeAccessible.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>

namespace {

// NaN and infinities become 0, as do negative heights, so the rounding to whole pixels below
// always starts from a finite, non-negative number.
double validHeight(double height) {
    return std::isfinite(height) ? std::max(height, 0.0) : 0.0;
}

} // namespace

TavrinAccentWash::TavrinAccentWash(double height, QWidget* parent)
    : QWidget(parent), height_(validHeight(height)) {
    installAccessibleInterface<TavrinAccentWash, DecorativeAccessible>();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The widget takes whole pixels while height_ keeps the fraction: 120.5 gives a strip of 121,
    // and washHeight still returns 120.5.
    setFixedHeight(static_cast<int>(std::lround(height_)));
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            update();
        }
    });
}

TavrinAccentWash::~TavrinAccentWash() = default;

TavrinAccentWash* TavrinAccentWash::install(QWidget* receiver, double height) {
    if (receiver == nullptr) {
        return nullptr;
    }
    QWidget* parent = receiver->parentWidget() != nullptr ? receiver->parentWidget() : receiver;
    auto* wash = new TavrinAccentWash(height, parent);
    wash->receiver_ = receiver;
    // Drawn in the theme in force at the receiver, as its background is:
    // a page that themes itself themes its wash too.
    wash->environment_ = ViewEnvironment::subscribe(receiver, [wash](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            wash->update();
        }
    });
    // The receiver reports its changes through this filter; receiver_ is already set, because
    // eventFilter compares the watched object with it.
    receiver->installEventFilter(wash);
    // Goes with its receiver, also when the two do not share an owner.
    connect(receiver, &QObject::destroyed, wash, &QObject::deleteLater);
    wash->follow();
    return wash;
}

void TavrinAccentWash::setWashHeight(double height) {
    height_ = validHeight(height);
    setFixedHeight(static_cast<int>(std::lround(height_)));
    follow();
    update();
}

void TavrinAccentWash::follow() {
    QWidget* receiver = receiver_.data();
    if (receiver == nullptr) {
        return;
    }
    const int height = static_cast<int>(std::lround(height_));
    // A receiver that lost its parent takes the wash as its own child; left
    // without a parent, the wash would turn into a window of its own.
    QWidget* host = receiver->parentWidget() != nullptr ? receiver->parentWidget() : receiver;
    // setParent hides the widget even when it was showing, so both paths below must end by setting
    // visibility again.
    if (parentWidget() != host) {
        setParent(host);
    }
    // As the receiver's own child the wash uses the receiver's local coordinates, starting at 0,
    // 0, and lies below the other children. It needs no visibility check, since a child disappears
    // with its parent.
    if (receiver == host) {
        setGeometry(0, 0, receiver->width(), height);
        lower();
        show();
        return;
    }
    setGeometry(receiver->x(), receiver->y(), receiver->width(), height);
    stackUnder(receiver);
    // isHidden tells only whether the receiver itself is hidden. Testing isVisible would also hide
    // the wash while an ancestor is not yet shown.
    setVisible(!receiver->isHidden());
}

bool TavrinAccentWash::eventFilter(QObject* watched, QEvent* event) {
    if (watched == receiver_.data()) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ParentChange:
        case QEvent::ZOrderChange:
            follow();
            break;
        default:
            break;
        }
    }
    // The event is only observed: the receiver still gets it after the wash has followed.
    return QWidget::eventFilter(watched, event);
}

void TavrinAccentWash::paintEvent(QPaintEvent* event) {
    const QWidget* receiver = receiver_.data();
    const TavrinTheme theme = ViewEnvironment::theme(receiver != nullptr ? receiver : this);
    const TavrinRGB start = TavrinAccentWashModel::startColor(theme);
    if (start.alpha <= 0 || width() <= 0 || height() <= 0) {
        return;
    }
    // Past the end radius the glow is clear: a repaint there draws nothing.
    const double reach = TavrinAccentWashModel::endRadius;
    // The centre and reach are fractions of the wash, so they scale with its width and height
    // separately. For a wash 300 wide, a centre at 0.2 and a reach of 0.5 would span from -90 to
    // 210.
    const QRectF glow((TavrinAccentWashModel::centreU - reach) * width(),
                      (TavrinAccentWashModel::centreV - reach) * height(), 2 * reach * width(),
                      2 * reach * height());
    if (!event->region().intersects(glow.toAlignedRect())) {
        return;
    }
    // The start colour is the only part of the look that varies; size and pixel ratio are handed
    // to draw separately.
    const auto key = CachedPicture::Key().add(toQColor(start));
    QPainter painter(this);
    picture_.draw(painter, event->region(), QPointF(0, 0), size(), devicePixelRatioF(), key,
                  [this, &start](QPainter& glow) {
                      // In the unit square stretched over the wash, so the circle becomes
                      // an ellipse with the wash's proportions.
                      QRadialGradient gradient(
                          QPointF(TavrinAccentWashModel::centreU, TavrinAccentWashModel::centreV),
                          TavrinAccentWashModel::endRadius);
                      gradient.setCoordinateMode(QGradient::ObjectMode);
                      gradient.setColorAt(0, toQColor(start));
                      // The gradient pads with its last colour past the end radius, so that stop
                      // has to be fully clear for the rest of the rectangle to stay empty.
                      gradient.setColorAt(1, toQColor(start.withAlpha(0)));
                      glow.setPen(Qt::NoPen);
                      glow.setBrush(gradient);
                      glow.drawRect(QRect(QPoint(0, 0), size()));
                  });
}
