#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAnimator.h"
#include "Shared/UIComponents/Views/FrameClock.h"

#include <QWidget>

class QGraphicsOpacityEffect;

// A part of the problem report card that opens from the top and fades in,
// or closes and fades out, along the standard motion (the short ease under
// reduce motion), so what lies below moves with it. Unlike a switch's row
// its content may change height while shown (a hint appears, the preview
// opens): the reveal follows, at the width it is given. Closed, it takes no
// room and draws nothing. Its frame clock runs only while it moves. Main
// thread only.
class ProblemReportReveal final : public QWidget {
    Q_OBJECT

public:
    // The reveal takes ownership of `content`.
    ProblemReportReveal(QWidget* content, bool isShown, QWidget* parent = nullptr);
    ~ProblemReportReveal() override;

    QWidget* content() const { return content_; }
    // Another content in place of the current one, which is deleted.
    void setContent(QWidget* content);
    // Where the reveal is heading.
    bool isShown() const { return amount_.target() > 0.5; }
    void setShown(bool isShown, bool animated);
    // 0 closed ... 1 open, at this moment.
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
