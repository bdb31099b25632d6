#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/Effects/LightEffectModel.h"
#include "Shared/UIComponents/Views/FrameClock.h"

#include <QColor>
#include <QWidget>
#include <memory>
#include <vector>

class AnimationRelaunchTrigger;
class QPainter;

// The widget side of every light effect: it hands its inputs to the effect's
// model, lays it out at its size, relaunches the shaped effects after window
// events, and draws the frame the model gives for the frame clock's time.
//
// The frame clock runs only while the widget is visible and the effect has
// something moving, so an effect that is hidden, or has nothing to show yet,
// costs no CPU at all. Main thread only.
class LightEffectHostView : public QWidget {
    Q_OBJECT

public:
    ~LightEffectHostView() override;

    LightEffectHostView(const LightEffectHostView&) = delete;
    LightEffectHostView& operator=(const LightEffectHostView&) = delete;

    // The inputs of the effect: colours used in turn, overall strength (the
    // alpha of everything painted) and whether it runs at full pace.
    void setInputs(const std::vector<TavrinRGB>& colors, double opacity, bool isActive);

    // Clips the drawing to the notch outline with this bottom corner radius;
    // 0 draws to the widget's edges.
    void setClipRadius(double radius);
    // Scales everything drawn, for fading the effect in and out.
    void setPresentationOpacity(double opacity);
    double presentationOpacity() const { return presentationOpacity_; }

    const LightEffectModel& effectModel() const { return *model_; }
    bool isAnimating() const { return frameClock_.isTicking(); }
    const FrameClock& frameClock() const { return frameClock_; }
    // Shaped effects only; absent until the widget was first shown.
    const AnimationRelaunchTrigger* relaunchTrigger() const { return relaunchTrigger_.get(); }

    static QColor toQColor(const TavrinRGB& color);
    static QColor toQColor(const TavrinRGB& color, double alpha);

protected:
    // `shaped`: the effect has a layout gate and restarts after window events
    // (waves, aurora, pulse); the particles have neither.
    LightEffectHostView(std::unique_ptr<LightEffectModel> model, bool shaped, QWidget* parent);

    // Draws the model's frame at monotonic time `now`; the painter is already
    // clipped and faded.
    virtual void paintEffect(QPainter& painter, double now) = 0;

    LightEffectModel& mutableModel() { return *model_; }

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();
    void relaunch();
    void attachToWindow();
    void refreshFrameClock();

    std::unique_ptr<LightEffectModel> model_;
    bool shaped_;
    FrameClock frameClock_;
    platform::Subscription frames_;
    std::unique_ptr<AnimationRelaunchTrigger> relaunchTrigger_;
    double clipRadius_ = 0;
    double presentationOpacity_ = 1;
};
