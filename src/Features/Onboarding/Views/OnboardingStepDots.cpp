/*
 * Draws three capsules whose length and colour both follow one number per dot, from 0 for an
 * ordinary dot to 1 for the current one. setDots gives each dot's animator a new target, and
 * dotRect and paintEvent read the animated values afresh, so shape and colour stay in step. The
 * label takes no part in the drawing; it reaches screen readers through the accessible interface
 * installed in the constructor.
 */
#include "Features/Onboarding/Views/OnboardingStepDots.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/CombinedAccessible.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QAccessible>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr double kLong = OnboardingFlow::kCurrentDotWidth;
constexpr double kShort = OnboardingFlow::kDotSize;
constexpr double kSpacing = OnboardingFlow::kDotSpacing;

using DotsAccessible =
    CombinedAccessible<OnboardingStepDots, &OnboardingStepDots::label, QAccessible::StaticText>;

// Blends channel by channel, alpha included: 0 gives `from`, 1 gives `to`, and a channel going
// from 0.2 to 0.6 stands at 0.3 when the amount is 0.25.
TavrinRGB mix(const TavrinRGB& from, const TavrinRGB& to, double amount) {
    const auto at = [amount](double a, double b) { return a + (b - a) * amount; };
    return {at(from.red, to.red), at(from.green, to.green), at(from.blue, to.blue), at(from.alpha, to.alpha)};
}

} // namespace

OnboardingStepDots::OnboardingStepDots(QWidget* parent) : QWidget(parent), clock_(this) {
    installAccessibleInterface<OnboardingStepDots, DotsAccessible>();
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    for (std::size_t i = 0; i < current_.size(); ++i) {
        // The first dot starts as the current one, so the row has its full width even before
        // setDots is called.
        current_[i] = std::make_unique<ControlAnimator>(clock_, i == 0 ? 1.0 : 0.0);
    }
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { update(); });
}

OnboardingStepDots::~OnboardingStepDots() = default;

void OnboardingStepDots::setDots(const std::array<OnboardingStepDot, 3>& dots,
                                 const std::optional<TavrinAnimationCurve>& curve) {
    for (std::size_t i = 0; i < dots.size(); ++i) {
        current_[i]->moveTo(dots[i].isCurrent ? 1.0 : 0.0, curve);
    }
    update();
}

void OnboardingStepDots::setLabel(const QString& label) {
    // The onboarding view sets the label on each render, so an unchanged one stops here and
    // announces no new name.
    if (label == label_) {
        return;
    }
    label_ = label;
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

double OnboardingStepDots::currentAmount(int index) const {
    return current_.at(static_cast<std::size_t>(index))->value();
}

bool OnboardingStepDots::isAnimating() const {
    for (const auto& dot : current_) {
        if (dot->isAnimating()) {
            return true;
        }
    }
    return false;
}

// Measured from the row's own left edge; paintEvent adds the shift that centres it. With amounts
// 0, 1, 0 the last dot starts at kShort + kSpacing + kLong + kSpacing. The index must be 0 to 2,
// as currentAmount looks it up with at().
QRectF OnboardingStepDots::dotRect(int index) const {
    double x = 0;
    for (int i = 0; i < index; ++i) {
        x += kShort + (kLong - kShort) * currentAmount(i) + kSpacing;
    }
    const double width = kShort + (kLong - kShort) * currentAmount(index);
    return {x, (height() - kShort) / 2.0, width, kShort};
}

QSize OnboardingStepDots::sizeHint() const {
    // A settled row: one long dot, two short ones and the two gaps between them.
    return {static_cast<int>(kLong + 2 * kShort + 2 * kSpacing), static_cast<int>(kShort)};
}

void OnboardingStepDots::paintEvent(QPaintEvent* /*event*/) {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    // The row is centred in its own box, whatever its width at this moment.
    const double total = dotRect(2).right();
    painter.translate((width() - total) / 2.0, 0);
    for (int i = 0; i < 3; ++i) {
        const QRectF dot = dotRect(i);
        painter.setBrush(toQColor(mix(theme.track(), theme.accent(), currentAmount(i))));
        painter.drawRoundedRect(dot, dot.height() / 2, dot.height() / 2);
    }
}
