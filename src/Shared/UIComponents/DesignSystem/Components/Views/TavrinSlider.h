#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/SliderLayout.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

// The design system's slider: a thin capsule track filled in the accent up
// to a round knob, over a range with an optional step. It takes the width
// offered. The value belongs to the caller: the slider shows what it is
// given (a value between steps where it is) and reports each value the user
// picks, by pressing or dragging on the track or with the arrow, Home and
// End keys, at once, with no debounce. `label` names it for assistive tools,
// which hear and may set the value. Disabled, it is drawn faint and ignores
// input. Main thread only.
class TavrinSlider final : public QWidget {
    Q_OBJECT

public:
    TavrinSlider(double value, SliderLayout::Range range, std::string label, QWidget* parent = nullptr);
    ~TavrinSlider() override;

    double value() const { return value_; }
    // The caller's value; shown at once, without reporting back.
    void setValue(double value);
    // Runs with the picked value after each change by the user.
    void setOnValueChange(std::function<void(double)> onChange);

    const SliderLayout::Range& range() const { return range_; }
    const std::string& label() const { return label_; }
    bool isDragging() const { return dragging_; }
    // The knob's centre at this moment (widget coordinates).
    QPointF knobCentre() const;

    // Picks `value` as the user would (stepped and clamped), reporting it.
    void pick(double value);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void pickAt(double x);

    double value_;
    SliderLayout::Range range_;
    std::string label_;
    std::function<void(double)> onChange_;
    bool dragging_ = false;
    bool keyboardFocus_ = false;
    platform::Subscription environment_;
};
