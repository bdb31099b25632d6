#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAnimator.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPressEffect.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/Views/FrameClock.h"

#include <QPainterPath>
#include <functional>

// What the design system's buttons share: they read the view environment
// (theme, accent role, window context, enabled) and redraw when it changes,
// follow the pointer with a hover flag, run their action on a click, Space
// or Enter, are reached with Tab, and, where the face asks for it, take the
// shared pressed look while held. Animations run on the button's frame
// clock only while they change. Main thread only.
class TavrinButtonBase : public ControlButton {
    Q_OBJECT

public:
    using Action = std::function<void()>;

    ~TavrinButtonBase() override;

    // Replaces what a click runs.
    void setAction(Action action);

    // The pointer is over the button (the flag, not its animation).
    bool isHovered() const { return hover_.target() > 0.5; }
    double hoverAmount() const { return hover_.value(); }
    const TavrinPressEffect& pressEffect() const { return press_; }
    bool isAnimating() const { return hover_.isAnimating() || press_.isAnimating(); }
    FrameClock& frameClock() { return frameClock_; }
    const FrameClock& frameClock() const { return frameClock_; }

    // The environment as this button reads it.
    TavrinTheme theme() const;
    TavrinAccentRole accentRole() const;
    bool isWindowContext() const;
    double textScale() const;

protected:
    enum class Style { pressable, plain };
    enum class HoverMotion { animated, immediate };

    TavrinButtonBase(Style style, HoverMotion hoverMotion, QWidget* parent);

    // Draws the face at rest into `bounds` (the button's rectangle); the base
    // applies the pressed look around it.
    virtual void paintFace(QPainter& painter, const QRectF& bounds) = 0;
    // The face's outline: where clicks land and where the focus ring goes.
    virtual QPainterPath faceShape(const QRectF& bounds) const = 0;
    virtual TavrinRGB focusRingColor() const;
    // Something the face depends on changed: sizes and colours are redone.
    void refresh();

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    void setHovered(bool hovered);

    Style style_;
    HoverMotion hoverMotion_;
    Action action_;
    FrameClock frameClock_;
    ControlAnimator hover_;
    TavrinPressEffect press_;
    platform::Subscription environment_;
};
