#pragma once

#include "Features/Monitor/Services/MonitorTrace.h"
#include "Features/Monitor/ViewModels/MonitorChartModel.h"
#include "Platform/RunLoop.h"
#include "Shared/UIComponents/Views/FrameClock.h"

#include <QPixmap>
#include <QWidget>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class ViewExposure;

// Draws the live chart's curves, areas, level bands and marker dots.
//
// Everything time-based is painted once per configuration and size into a
// cached canvas picture; between samples the picture only slides left at
// P / 120 points per second. So a frame never rebuilds paths:
// - the slide repaints the chart once per device pixel the canvas moves
//   (every 0.25 s for a 248-point chart on a 2× screen), for at most 600 s
//   after a rebuild, then rests;
// - the dots glide along the curve for 2 × delay after a rebuild and their
//   rings pulse (1.8 s, scale 1 to 3.2, opacity 0.6 to 0); that repaints
//   only the rectangles the dots and their rings cover at that frame and the
//   one before, 20 times a second, each dot copied from a small picture of
//   its look at that phase (kept per phase and quarter device pixel);
// - a pixel of slide that falls due while the dots pulse waits for their
//   next frame, so the two share it;
// - a change of the scale's top cross-fades the old picture into the new
//   over 0.35 s.
// The pulse and the fade tick on a frame clock, the chart's own or the one
// its page lends (setFrameClock), so that they share frames with the page's
// other animations rather than ticking apart.
// No timer runs while no one can see the view (it is hidden, its window
// minimised or covered), without a configuration that animates (reduced
// motion), or once the motion has come to rest. Timers
// run on ViewTiming's run loop, times come from its clock. Main thread only.
class MonitorChartLayers final : public QWidget {
    Q_OBJECT

public:
    struct Configuration final {
        MonitorTrace trace;
        MonitorChartStyle style = MonitorChartStyle::single;
        // The value drawn at the top of the plot.
        double maxValue = 1;
        // How far the display time lags the clock while animated, in seconds.
        double delay = 0;
        bool animated = false;
        MonitorChartPalette palette;
        friend bool operator==(const Configuration&, const Configuration&) = default;
    };

    static constexpr double slideSpan = 600;
    static constexpr double fadeDuration = 0.35;
    static constexpr double pulseDuration = 1.8;
    static constexpr double pulseScale = 3.2;
    // The ring grows at most 9.5 pixels a second, as it starts: at 20 frames
    // a second it moves under half a pixel from one to the next, so more
    // frames would show nothing new.
    static constexpr double pulseFrameRate = 20;
    static constexpr double dotDiameter = 9;

    explicit MonitorChartLayers(QWidget* parent = nullptr);
    ~MonitorChartLayers() override;

    // The clock the pulse and the fade tick on from now on; null: the
    // chart's own. A lent clock must outlive the chart, and it repaints
    // nothing itself: the chart repaints what its frames move.
    void setFrameClock(FrameClock* clock);

    // An equal configuration changes nothing: the motion runs on undisturbed.
    void setConfiguration(Configuration configuration);
    const std::optional<Configuration>& configuration() const { return configuration_; }

    // What a test or a profiler asks of the drawing.
    int rebuildCount() const { return rebuilds_; }
    // The date drawn at canvas x = 0: the oldest sample's, or the rebuild time.
    double reference() const { return reference_; }
    const std::vector<MonitorCurve>& curves() const { return curves_; }
    // Canvas x of the bands behind warning and critical samples.
    const std::vector<MonitorChartModel::Band>& bands() const { return bands_; }
    const std::vector<MonitorChartModel::Band>& strongBands() const { return strongBands_; }
    // The canvas's x offset in the view at this moment.
    double canvasOffset() const;
    // A dot's centre in the view at this moment; absent while hidden.
    std::optional<QPointF> dotCenter(int index) const;
    // What the last paint drew of a dot: the rectangle it and its ring
    // covered at that frame; empty while hidden.
    QRect paintedDotRect(int index) const;
    // How often a dot's picture was painted rather than copied.
    int dotPictureCount() const { return dotPictures_; }
    bool isSliding() const { return slides_; }
    bool isPulsing() const { return pulse_.isActive(); }
    bool isFading() const { return fade_.isActive(); }
    // Seconds between two slide repaints: one device pixel of motion.
    double slideRepaintInterval() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void rebuild(bool scaleChanged);
    // Paints the canvas picture and notes where its left edge lies.
    QPixmap paintCanvas();
    double displayTime(double now) const;
    double dotDisplayTime(double now) const;
    void updateTimers();
    void slideTick();
    void pulseTick();
    // The lent clock, or the chart's own, made on first use.
    FrameClock& frameClock();
    // Whether a whole paint now would show the body a device pixel further.
    bool slideMoved() const;
    // The look of the dots at wall time `now`, what a frame paints.
    void takeFrame(double now);
    struct DotFrame final {
        QPointF center;
        // The pulse's phase, counted in pulse frames since its start.
        int step = 0;
        QRect rect;
    };
    std::optional<DotFrame> dotFrame(int index, double now) const;
    const QPixmap& dotPicture(int step, const QPointF& fraction, qreal ratio);

    std::optional<Configuration> configuration_;
    QSize lastSize_;
    double reference_ = 0;
    double rebuiltAt_ = 0;
    int rebuilds_ = 0;

    std::vector<MonitorCurve> curves_;
    std::vector<MonitorChartModel::Band> bands_;
    std::vector<MonitorChartModel::Band> strongBands_;
    // Curve index per dot, absent for a hidden dot.
    std::array<std::optional<int>, 2> dotCurves_;

    // The canvas picture, its left edge at canvas x = canvasLeft_.
    QPixmap canvas_;
    double canvasLeft_ = 0;
    // The picture before a change of scale, fading out, and where it stood.
    QPixmap fading_;
    double fadingOffset_ = 0;
    double fadeStart_ = 0;

    // Where the last whole paint drew the canvas; partial paints draw there too.
    std::optional<double> paintedOffset_;
    bool onScreen_ = false;
    std::unique_ptr<ViewExposure> exposure_;
    // The body still has ground to cover: on its own timer, or on the pulse's.
    bool slides_ = false;
    // The dots as the frame being shown has them.
    std::array<std::optional<DotFrame>, 2> frame_;
    // Pictures of a dot at a phase and a fraction of a device pixel, for
    // one palette and density.
    struct DotPictureKey final {
        int step = 0;
        int fractionX = 0;
        int fractionY = 0;
        friend auto operator<=>(const DotPictureKey&, const DotPictureKey&) = default;
    };
    std::map<DotPictureKey, QPixmap> dotPictureCache_;
    std::array<quint64, 2> dotPictureColors_{};
    qreal dotPictureRatio_ = 0;
    int dotPictures_ = 0;

    platform::Timer slideTimer_;
    FrameClock* lentClock_ = nullptr;
    // The chart's own clock, made only when no page lends one.
    std::unique_ptr<FrameClock> ownClock_;
    platform::Subscription pulse_;
    platform::Subscription fade_;
    // The monotonic time of the last pulse frame.
    double lastPulse_ = 0;
};
