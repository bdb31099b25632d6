/*
 * Paints one palette colour as a round dot and turns a click inside its circle into the action
 * given at construction. A click does not change the look by itself: the ring follows isSelected_,
 * which the owner sets through setSelected(). Theme colours are read afresh on each paint, so the
 * environment subscription only has to ask for a repaint.
 */
#include "Features/Settings/Views/Sections/AccentSwatch.h"

#include "Core/Localization/Loc.h"
#include "Features/Settings/AccentColorChoice.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/SelectableButtonAccessible.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/PlainText.h"

#include <QPainter>
#include <cmath>

namespace Choice = AccentColorChoice;

namespace {

constexpr double kSide = Choice::swatchDiameter + 2 * Choice::swatchPadding;

QRectF dotRect() {
    return {Choice::swatchPadding, Choice::swatchPadding, Choice::swatchDiameter, Choice::swatchDiameter};
}

} // namespace

AccentSwatch::AccentSwatch(TavrinTokens::AccentOption option, bool isSelected, std::function<void()> action,
                           QWidget* parent)
    : ControlButton(parent), option_(std::move(option)), isSelected_(isSelected), action_(std::move(action)) {
    installAccessibleInterface<AccentSwatch, SelectableButtonAccessible<AccentSwatch, &AccentSwatch::name>>();
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    applyName();
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (action_) {
            // The write redraws the card, which may rebuild its swatches.
            auto action = action_;
            // The local copy keeps the callable alive even if the call destroys this swatch and
            // action_ with it, so no member may be touched after this line.
            action();
        }
    });
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { update(); });
}

AccentSwatch::~AccentSwatch() = default;

QString AccentSwatch::name() const {
    return QString::fromStdString(loc(option_.key));
}

void AccentSwatch::applyName() {
    const QString text = name();
    setText(text);
    setToolTip(plainToolTip(text));
}

void AccentSwatch::setSelected(bool isSelected) {
    if (isSelected_ == isSelected) {
        return;
    }
    isSelected_ = isSelected;
    update();
    // The event says which flag changed, not its new value. A listener asks the accessible
    // interface for that, so isSelected_ has to be set before the event goes out.
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

QSize AccentSwatch::sizeHint() const {
    const int side = static_cast<int>(std::ceil(kSide));
    return {side, side};
}

bool AccentSwatch::hitButton(const QPoint& pos) const {
    const QPointF centre(kSide / 2, kSide / 2);
    const QPointF d = QPointF(pos) + QPointF(0.5, 0.5) - centre;
    return std::hypot(d.x(), d.y()) <= kSide / 2;
}

void AccentSwatch::paintEvent(QPaintEvent*) {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    const Choice::SwatchLook look = Choice::swatchLook(option_.color, isSelected_, theme);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF dot = dotRect();
    const double radius = dot.width() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(look.dot));
    painter.drawEllipse(dot);
    // A look without a gap ring has width 0 here. The gap ring goes first, so the outer ring lies
    // on top wherever the two meet.
    if (look.gapRingWidth > 0) {
        const QRectF gap = dot.adjusted(Choice::swatchGapInset, Choice::swatchGapInset,
                                        -Choice::swatchGapInset, -Choice::swatchGapInset);
        ControlPainting::strokeInside(painter, gap, gap.width() / 2, look.gapRingWidth,
                                      toQColor(look.gapRing));
    }
    ControlPainting::strokeInside(painter, dot, radius, look.outerRingWidth, toQColor(look.outerRing));
    if (hasKeyboardFocus()) {
        ControlPainting::focusRing(painter, QRectF(0, 0, kSide, kSide), kSide / 2, theme);
    }
}
