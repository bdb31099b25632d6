#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAnimator.h"
#include "Shared/UIComponents/Views/FrameClock.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class AudioMediaServiceProtocol;
class PlaybackClock;
class TavrinProgressBar;
class TimelineVisibilityGuard;

// The music page's timeline: a thin progress bar of the track with the
// elapsed time and the length below it. It follows the playback clock,
// thickens and shows a knob under the pointer, and lets the user click or
// drag along the bar; the position is reported once, when the drag ends.
//
// `onDraggingChanged(true)` comes with the first change of a drag and
// `onDraggingChanged(false)` as it ends, right after `onSeek`, or without a
// seek when the view is hidden or destroyed before the release. Holding the
// notch open a moment longer after that is the receiver's business, bound
// to something that outlives this view: a track that ends right after a
// seek takes the timeline with it.
//
// With `timelines` given, the view is counted as a visible timeline while
// it is shown (through a guard it owns, so a view destroyed while shown
// counts as gone). Main thread only; the clock and the service must outlive
// the view.
class MusicPlayerTimelineScrubberView final : public QWidget {
    Q_OBJECT

public:
    using SeekAction = std::function<void(double seconds)>;
    using DraggingChanged = std::function<void(bool isDragging)>;

    static constexpr double barAreaHeight = 12;
    static constexpr double spacing = 4;

    MusicPlayerTimelineScrubberView(PlaybackClock& clock, double duration, SeekAction onSeek,
                                    DraggingChanged onDraggingChanged,
                                    AudioMediaServiceProtocol* timelines = nullptr,
                                    QWidget* parent = nullptr);
    ~MusicPlayerTimelineScrubberView() override;

    // "m:ss", or "h:mm:ss" with hours.
    static QString formatTime(double seconds, bool showHours);

    double duration() const { return duration_; }
    void setDuration(double duration);

    bool isHovered() const { return isHovered_; }
    bool isDragging() const { return isDragging_; }
    std::optional<double> dragTime() const { return dragTime_; }
    // The drag position while dragging, else the clock's.
    double shownTime() const;
    double progress() const;
    QString elapsedText() const;
    QString durationText() const;
    // What assistive tools read as the value: "elapsed / length".
    QString accessibleValue() const;
    TavrinProgressBar* bar() const { return bar_; }
    // The band that follows the pointer and takes the drag.
    QRect barArea() const;
    bool isCountedVisible() const { return visibility_ != nullptr; }
    // Ticks only while the bar eases between its idle and hovered thickness.
    const FrameClock& frameClock() const { return frames_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setHovered(bool hovered);
    // Moves the bar's thickness towards the hover state along the hover ease.
    void easeHover();
    void dragTo(double x);
    // Ends a drag without a seek when the view goes before the release.
    void abandonDrag();
    void refresh();

    PlaybackClock& clock_;
    double duration_;
    SeekAction onSeek_;
    DraggingChanged onDraggingChanged_;
    AudioMediaServiceProtocol* timelines_;
    TavrinProgressBar* bar_ = nullptr;
    bool isHovered_ = false;
    bool isDragging_ = false;
    std::optional<double> dragTime_;
    std::unique_ptr<TimelineVisibilityGuard> visibility_;
    FrameClock frames_{this};
    // How far the bar has gone from idle (0) to hovered (1).
    ControlAnimator hover_{frames_, 0};
    platform::Subscription hoverFrames_;
    platform::SubscriptionSet subscriptions_;
};
