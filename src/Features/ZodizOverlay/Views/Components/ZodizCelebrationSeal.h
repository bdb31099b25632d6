#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAnimator.h"
#include "Shared/UIComponents/Views/FrameClock.h"

#include <QWidget>

// The checkmark seal of a completed focus block, in the success colour. The
// first time it comes on screen it pops from 40 % to full size on a springy
// curve; with reduce motion it is at full size from its first frame. A new
// seal starts small again. Main thread only.
class ZodizCelebrationSeal final : public QWidget {
    Q_OBJECT

public:
    // `size` is the glyph's point size before the environment's text scale.
    explicit ZodizCelebrationSeal(double size, QWidget* parent = nullptr);
    ~ZodizCelebrationSeal() override;

    double pointSize() const { return size_; }
    // A seal already on screen takes a new size as it is, landed or landing.
    void setPointSize(double size);
    bool hasLanded() const { return landed_; }
    // The scale the glyph is drawn at this moment.
    double scale() const { return scale_.value(); }
    FrameClock& frameClock() { return frameClock_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    double side() const;
    void fitSide();

    double size_;
    bool landed_ = false;
    FrameClock frameClock_;
    ControlAnimator scale_;
    platform::Subscription environment_;
};
