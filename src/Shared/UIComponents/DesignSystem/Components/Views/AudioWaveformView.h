#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/WaveformBarsLayout.h"
#include "Shared/UIComponents/Views/FrameClock.h"

#include <QColor>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

class AnimationRelaunchTrigger;

// The small now-playing indicator: four rounded bars that bounce out of step
// while music plays and rest low while it is paused. Compact (16 × 14) or
// regular (21 × 22). With reduce motion on (ViewTiming's setting, followed
// live), playing bars stand still at mid height. The frame clock runs only
// while the bars bounce and are visible.
class AudioWaveformView final : public QWidget {
    Q_OBJECT

public:
    explicit AudioWaveformView(bool isCompact, QWidget* parent = nullptr);
    // A still picture of the bars at the given heights (points, cut at the
    // frame's height), as a sample shows them: no clock ever runs for it.
    AudioWaveformView(bool isCompact, const std::array<double, WaveformBarsLayout::kBarCount>& heights,
                      const QColor& barColor, QWidget* parent = nullptr);
    ~AudioWaveformView() override;

    // Recolours the bars at once; a change of `isPlaying` starts or stops
    // the bounce, the same value leaves it running undisturbed.
    void setState(bool isPlaying, const QColor& barColor);
    // The still picture's heights; ignored by bars made to bounce.
    void setStillHeights(const std::array<double, WaveformBarsLayout::kBarCount>& heights);
    bool isStill() const { return stillHeights_.has_value(); }

    bool isPlaying() const { return isAnimating_; }
    bool isOscillating() const { return frameSubscription_.isActive(); }
    QColor barColor() const { return color_; }
    const WaveformBarsLayout::Metrics& metrics() const { return metrics_; }
    // The bars as they stand at this moment, in widget coordinates.
    std::array<platform::Rect, WaveformBarsLayout::kBarCount> barRects() const;

    FrameClock& frameClock() { return frameClock_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The reduce-motion setting flipped: applies it at once.
    void displayOptionsChanged();
    void startOscillation();

    WaveformBarsLayout::Metrics metrics_;
    QSize frame_;
    bool isAnimating_ = false;
    std::optional<std::array<double, WaveformBarsLayout::kBarCount>> stillHeights_;
    QColor color_ = Qt::white;
    double oscillationStart_ = 0;
    FrameClock frameClock_;
    platform::Subscription frameSubscription_;
    std::unique_ptr<AnimationRelaunchTrigger> relaunchTrigger_;
    platform::Subscription reduceMotionSubscription_;
};
