#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/ToggleLayout.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAnimator.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlButton.h"
#include "Shared/UIComponents/Views/FrameClock.h"

#include <functional>
#include <string>

class QPainter;

// The on/off switch: a capsule track whose round knob slides to the trailing
// end when on. Compact in the notch, a little larger in the hub window (by
// the view environment). It draws no text: `label` names it for assistive
// technologies only, which also hear "on"/"off" as its value.
//
// The value belongs to the caller: the switch shows what it is given and,
// when the user flips it (click, Space or Enter, or an assistive action),
// shows the new value and reports it through the change callback. A flip by
// the user animates with the standard motion (the short ease under reduce
// motion); a value set by the caller shows at once. Disabled, it is drawn at
// 40 % opacity and ignores input. Main thread only.
class TavrinToggle final : public ControlButton {
    Q_OBJECT

public:
    TavrinToggle(bool isOn, std::string label, QWidget* parent = nullptr);
    ~TavrinToggle() override;

    bool isOn() const { return isOn_; }
    // The caller's value; shown at once, without reporting back.
    void setIsOn(bool isOn);
    // Runs with the new value after each flip by the user.
    void setOnIsOnChange(std::function<void(bool)> onChange);

    const std::string& label() const { return label_; }
    void setLabel(std::string label);

    // Flips the value as a click does, animated.
    void flip();
    // Flips the value without animation, as an assistive action does.
    void flipWithoutAnimation();

    // The knob between off (0) and on (1) at this moment.
    double knobPosition() const { return knob_.value(); }
    bool isAnimating() const { return knob_.isAnimating(); }
    ToggleLayout::Metrics metrics() const;
    FrameClock& frameClock() { return frameClock_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    void applyMetrics();
    void paintSwitch(QPainter& painter) const;
    void write(bool isOn, bool animated);

    bool isOn_ = false;
    std::string label_;
    std::function<void(bool)> onChange_;
    FrameClock frameClock_;
    ControlAnimator knob_;
    platform::Subscription environment_;
};
