#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAnimator.h"
#include "Shared/UIComponents/Views/FrameClock.h"

#include <QWidget>

class QGraphicsOpacityEffect;

// A part of a card that exists only while something above it says so: the
// row under a switch, the problem report's form, its preview. Shown or
// hidden, it opens from the top and fades in, or closes and fades out, along
// the standard motion (the short ease under reduce motion), so what lies
// below moves with it; set at once otherwise. Its content may change height
// while shown (a hint appears, a preview opens): the row follows, at the
// width it is given. Hidden, it takes no room and draws nothing, and it is
// never greyed out. Its frame clock runs only while it moves. Main thread only.
class SwitchDependentRow final : public QWidget {
    Q_OBJECT

public:
    // The row takes ownership of `content`.
    SwitchDependentRow(QWidget* content, bool isShown, QWidget* parent = nullptr);
    ~SwitchDependentRow() override;

    QWidget* content() const { return content_; }
    // Another content in place of the current one, which is deleted.
    void setContent(QWidget* content);
    // Where the row is heading.
    bool isShown() const { return amount_.target() > 0.5; }
    void setShown(bool isShown, bool animated);
    // 0 hidden ... 1 shown, at this moment.
    double amount() const { return amount_.value(); }
    bool isAnimating() const { return amount_.isAnimating(); }
    FrameClock& frameClock() { return frameClock_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void onFrame();
    void settle();
    int contentHeight(int width) const;
    void placeContent();

    QWidget* content_;
    FrameClock frameClock_;
    ControlAnimator amount_;
    QGraphicsOpacityEffect* fade_ = nullptr;
    platform::Subscription frames_;
};
