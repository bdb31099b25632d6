#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAnimator.h"
#include "Shared/UIComponents/Views/FrameClock.h"

#include <QWidget>

class QGraphicsOpacityEffect;

// A card row that exists only while a switch above it is on. Shown or
// hidden by the user's flip, it fades in or out and opens or closes its
// height along the standard motion (the short ease under reduce motion),
// so the rows below move with it; set at once otherwise. Hidden, it takes
// no room and draws nothing, and it is never greyed out. Its frame clock
// runs only while it moves. Main thread only.
class SwitchDependentRow final : public QWidget {
    Q_OBJECT

public:
    // The row takes ownership of `content`.
    SwitchDependentRow(QWidget* content, bool isShown, QWidget* parent = nullptr);
    ~SwitchDependentRow() override;

    QWidget* content() const { return content_; }
    // Where the row is heading.
    bool isShown() const { return amount_.target() > 0.5; }
    void setShown(bool isShown, bool animated);
    // 0 hidden ... 1 shown, at this moment.
    double amount() const { return amount_.value(); }
    bool isAnimating() const { return amount_.isAnimating(); }
    FrameClock& frameClock() { return frameClock_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void onFrame();
    void settle();
    int contentHeight() const;

    QWidget* content_;
    FrameClock frameClock_;
    ControlAnimator amount_;
    QGraphicsOpacityEffect* fade_ = nullptr;
    platform::Subscription frames_;
};
