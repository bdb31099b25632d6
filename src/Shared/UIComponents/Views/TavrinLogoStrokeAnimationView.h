#pragma once

#include "Platform/Published.h"
#include "Platform/RunLoop.h"
#include "Shared/UIComponents/TavrinLogoStrokeAnimation.h"
#include "Shared/UIComponents/Views/FrameClock.h"

#include <QPainterPath>
#include <QWidget>

// The bare brand mark drawn as motion: traced, filled from the bottom up,
// its line faded and a small springy pulse. It plays each time the program
// shows the view (not when the window system restores it) and again on a
// click anywhere in its square; under reduced motion the finished mark stands
// at once. The frame clock ticks only while something moves, and the delayed
// steps end with the view.
class TavrinLogoStrokeAnimationView final : public QWidget {
    Q_OBJECT

public:
    explicit TavrinLogoStrokeAnimationView(double size, QWidget* parent = nullptr);
    ~TavrinLogoStrokeAnimationView() override;

    double markSize() const { return size_; }
    // The values drawn at this moment.
    TavrinLogoStrokeAnimation::Frame frame() const;
    int run() const { return animation_.run(); }

    FrameClock& frameClock() { return frameClock_; }

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void runAnimation();
    void replayAnimation();
    void followFrames();

    double size_;
    TavrinLogoStrokeAnimation animation_;
    TavrinLogoStrokePath strokePath_;
    // The filled mark at the view's size, which never changes.
    QPainterPath markPath_;
    FrameClock frameClock_;
    platform::Subscription frames_;
    platform::Subscription environment_;
    bool pressed_ = false;
    // Each delayed step is owned here, so none outlives the view; the run
    // token each carries still turns a superseded step into nothing.
    platform::Timer pulseOut_;
    platform::Timer pulseBack_;
    platform::Timer restart_;
};
