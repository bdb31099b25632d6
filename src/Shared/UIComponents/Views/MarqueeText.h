#pragma once

#include "Platform/Published.h"
#include "Platform/RunLoop.h"
#include "Shared/UIComponents/MarqueeLayout.h"
#include "Shared/UIComponents/Views/FrameClock.h"

#include <QColor>
#include <QFont>
#include <QStaticText>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

class AnimationRelaunchTrigger;

// One line of text. When it fits it is drawn still against the leading edge;
// when it is wider it rests for the hold time, slides left at a constant
// speed until a second copy has taken its place, and starts again, with soft
// fades at the edges. With reduce motion on (ViewTiming's setting, followed
// live), an overlong line is cut with an ellipsis instead. The strip is always the font size plus 5 points
// high. The frame clock runs only while the line is scrolling and visible.
class MarqueeText final : public QWidget {
    Q_OBJECT

public:
    explicit MarqueeText(QWidget* parent = nullptr);
    ~MarqueeText() override;

    // `font` draws and measures the text; `fontSize` (points) sets the strip's
    // height and the loop's identity. Texts are shown as plain text.
    void configure(const QString& text, const QFont& font, double fontSize, const QColor& color, double speed,
                   double holdDelay);
    QString text() const { return text_; }
    // The text's width in points, rounded up.
    double textWidth() const { return textWidth_; }
    MarqueeLayout::Form form() const;
    // The loop now running, if the line scrolls.
    const std::optional<MarqueeLayout::Cycle>& cycle() const { return cycle_; }
    // The loop runs (the line scrolls). The frame clock ticks only while the
    // row travels: during each hold a single timer waits instead.
    bool isScrolling() const { return timeline_.runs && !resting_; }
    // A resting line stands where each loop begins, as in its hold, with no
    // frame or timer; once it rests no more, the loop starts from the hold.
    void setResting(bool resting);
    bool isResting() const { return resting_; }
    // How far the row has travelled left (≤ 0) at this moment.
    double currentOffset() const;

    // Starts the loop again from its resting position, hold first.
    void restartAnimation();

    FrameClock& frameClock() { return frameClock_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void refresh();
    double elapsed() const;
    void followLoop(bool holdIsOver = false);
    void stopFrames();

    QString text_;
    QFont font_;
    double fontSize_ = 13;
    QColor color_;
    double speed_ = 35;
    double hold_ = 0;
    // ViewTiming's setting as the last refresh read it.
    bool reduceMotion_ = false;
    bool resting_ = false;
    double textWidth_ = 0;

    // The scrolling line, laid out once for its text and font.
    QStaticText rowText_;
    QFont rowFont_;
    std::optional<MarqueeLayout::Cycle> cycle_;
    MarqueeLayout::Timeline timeline_;
    double loopStart_ = 0;
    FrameClock frameClock_;
    platform::Subscription frameSubscription_;
    platform::Timer holdTimer_;
    std::unique_ptr<AnimationRelaunchTrigger> relaunchTrigger_;
    platform::Subscription reduceMotionSubscription_;
};
