#pragma once

#include "Features/Onboarding/OnboardingFlow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAnimator.h"
#include "Shared/UIComponents/Views/FrameClock.h"

#include <QWidget>
#include <functional>
#include <optional>

class OutlineOverlay;
class PlainTextBlock;
class SymbolImage;
class TavrinCard;
class TavrinModuleIcon;
class TavrinToggle;

// One module of the onboarding's choice page: its icon, name, what it uses
// and what it does on a card, and the switch that chooses it. While chosen
// the icon is live and an accent line runs inside the card's edge; both
// follow a change along the curve given. Only the switch changes the
// choice. Main thread only.
class OnboardingModuleRowView final : public QWidget {
    Q_OBJECT

public:
    explicit OnboardingModuleRowView(const OnboardingModuleRow& row, QWidget* parent = nullptr);
    ~OnboardingModuleRowView() override;

    TavrinModuleID module() const { return module_; }
    // The texts and the chosen look of `row`; the chosen look moves along
    // `curve` (at once without one).
    void showRow(const OnboardingModuleRow& row, const std::optional<TavrinAnimationCurve>& curve);
    // Runs when the user flips the switch.
    void setOnChosenChange(std::function<void(bool)> onChange);

    TavrinToggle* toggle() const { return toggle_; }
    TavrinModuleIcon* icon() const { return icon_; }
    TavrinCard* card() const { return card_; }
    PlainTextBlock* nameText() const { return name_; }
    PlainTextBlock* permissionText() const { return permission_; }
    PlainTextBlock* descriptionText() const { return description_; }
    // How far the accent border has come in (0...1).
    double borderAmount() const { return border_.value(); }
    QColor borderColor() const;
    const FrameClock& frameClock() const { return clock_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void restyle();

    TavrinModuleID module_;
    FrameClock clock_;
    ControlAnimator border_;
    TavrinCard* card_;
    TavrinModuleIcon* icon_;
    PlainTextBlock* name_;
    SymbolImage* hand_;
    PlainTextBlock* permission_;
    PlainTextBlock* description_;
    TavrinToggle* toggle_;
    OutlineOverlay* outline_;
    platform::Subscription frames_;
    platform::Subscription environment_;
};
