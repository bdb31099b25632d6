#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/CheckboxLayout.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlButton.h"

#include <functional>
#include <string>

// The 16-point check box, square with small corners or round, showing one of
// three marks. It never changes its own mark: a click (or Space or Enter, or
// an assistive press) runs the caller's action once, and the caller passes
// the new mark. It draws no text: `label` names it for assistive
// technologies only. Main thread only.
class TavrinCheckbox final : public ControlButton {
    Q_OBJECT

public:
    using Mark = TavrinCheckboxMark;

    TavrinCheckbox(Mark state, bool isSquare, std::string label, std::function<void()> action,
                   QWidget* parent = nullptr);
    // `on` for true, `off` for false; never the mixed mark.
    TavrinCheckbox(bool isOn, bool isSquare, std::string label, std::function<void()> action,
                   QWidget* parent = nullptr);
    ~TavrinCheckbox() override;

    Mark state() const { return state_; }
    void setState(Mark state);
    bool isSquare() const { return isSquare_; }
    void setSquare(bool isSquare);
    const std::string& label() const { return label_; }
    void setLabel(std::string label);
    void setAction(std::function<void()> action);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    Mark state_;
    bool isSquare_;
    std::string label_;
    std::function<void()> action_;
    platform::Subscription environment_;
};
