#pragma once

#include "Features/Onboarding/OnboardingFlow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAnimator.h"
#include "Shared/UIComponents/Views/FrameClock.h"

#include <QString>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

// The onboarding's step dots: three capsules, the current one long and in
// the accent colour. A step change moves them along the given curve (at
// once without one). Screen readers read the row as one element named by
// its label ("Step 2 of 3"). Main thread only.
class OnboardingStepDots final : public QWidget {
    Q_OBJECT

public:
    explicit OnboardingStepDots(QWidget* parent = nullptr);
    ~OnboardingStepDots() override;

    void setDots(const std::array<OnboardingStepDot, 3>& dots,
                 const std::optional<TavrinAnimationCurve>& curve);
    QString label() const { return label_; }
    void setLabel(const QString& label);

    // How far each capsule has gone toward the current look (0...1).
    double currentAmount(int index) const;
    // Each capsule's rectangle as drawn now.
    QRectF dotRect(int index) const;
    bool isAnimating() const;
    const FrameClock& frameClock() const { return clock_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FrameClock clock_;
    std::array<std::unique_ptr<ControlAnimator>, 3> current_;
    QString label_;
    platform::Subscription environment_;
};
