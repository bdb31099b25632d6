#pragma once

#include "Shared/UIComponents/DesignSystem/Components/TavrinPressStyle.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAnimator.h"

#include <QRectF>
#include <functional>

class FrameClock;
class QPainter;

// The shared pressed look for any widget that draws a button face of its
// own: give it the widget's frame clock, tell it when the face is held, and
// paint the face through it. The shrink and the darkening animate on the
// press curve (the plain short ease under reduce motion). Main thread only.
class TavrinPressEffect final {
public:
    using FacePainter = std::function<void(QPainter&)>;

    // The reduce-motion setting is asked from ViewTiming at each change.
    explicit TavrinPressEffect(FrameClock& clock);

    void setPressed(bool isPressed);
    bool isPressed() const { return pressed_.target() > 0.5; }
    // 0 released ... 1 held, as the change stands now.
    double pressedAmount() const { return pressed_.value(); }
    TavrinPressLook look() const { return TavrinPressStyle::look(pressedAmount()); }
    bool isAnimating() const { return pressed_.isAnimating(); }

    // Paints the face `drawFace` draws into `bounds` (the painter's
    // coordinates) with this effect's current look.
    void paint(QPainter& painter, const QRectF& bounds, const FacePainter& drawFace) const;

    // The same for a given look: scaled about the centre of `bounds` and
    // with the brightness added to every colour the face draws, its
    // transparency kept. A resting look draws the face untouched.
    static void paint(QPainter& painter, const QRectF& bounds, const TavrinPressLook& look,
                      const FacePainter& drawFace);

private:
    ControlAnimator pressed_;
};
