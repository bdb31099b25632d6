#pragma once

#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinButtonBase.h"

// One of the intro sheet's step dots: a short capsule that reads which step
// it stands for against the step shown, and moves there when clicked. The
// whole rectangle around the capsule takes the click. Main thread only.
class HubIntroStepDot final : public TavrinButtonBase {
    Q_OBJECT

public:
    enum class Look { current, earlier, later };

    static constexpr double kWidth = 34;
    static constexpr double kHeight = 5;
    static constexpr double kPadding = 8;
    static constexpr double kEarlierOpacity = 0.45;

    // How dot `dot` reads while step `step` is shown.
    static Look look(int dot, int step);

    HubIntroStepDot(int dot, Action action, QWidget* parent = nullptr);

    int dot() const { return dot_; }
    Look look() const { return look_; }
    void setStep(int step);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintFace(QPainter& painter, const QRectF& bounds) override;
    QPainterPath faceShape(const QRectF& bounds) const override;

private:
    int dot_;
    Look look_ = Look::later;
};
