#pragma once

#include "Features/Monitor/Services/MonitorTrace.h"
#include "Features/Monitor/ViewModels/MonitorChartModel.h"
#include "Platform/Published.h"
#include "Shared/UIComponents/Views/CachedPicture.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

class MonitorChartLayers;
class QLabel;

// The scrolling history chart of the monitor views: the last 120 s of one
// trace as smooth curves gliding left, dashed guides at 25, 50 and 75 %,
// tinted bands behind warning and critical samples, a marker dot riding the
// curve's right end, and a hover line with a tooltip describing the sample
// under the pointer. The chart draws the guides and the hover; the curves,
// bands and dots are drawn by the MonitorChartLayers it holds, which caches
// them per configuration and size.
//
// The caller sets the trace whenever a new one is published (setTrace); the
// chart keeps no subscription of its own. The tooltip age reads the wall
// clock of ViewTiming. Under reduced motion nothing moves and the newest
// sample sits at the right end. Main thread only.
class MonitorLiveChart final : public QWidget {
    Q_OBJECT

public:
    using Style = MonitorChartStyle;
    using Describe = std::function<std::string(const MonitorTrace::Sample&)>;

    // `ceiling`: fixed top of the scale; absent = scaled from the data.
    // `interval`: the trace's sampling interval in seconds.
    MonitorLiveChart(MonitorTrace trace, Style style, std::optional<double> ceiling, double interval,
                     std::string label, Describe describe, QWidget* parent = nullptr);
    ~MonitorLiveChart() override;

    void setTrace(MonitorTrace trace);
    const MonitorTrace& trace() const { return trace_; }
    Style style() const { return style_; }
    // The top of the scale the curves are drawn against.
    double maxValue() const;

    // The hovered position (chart-local x) and the sample shown for it.
    std::optional<double> hoverX() const { return hoverX_; }
    std::optional<MonitorTrace::Sample> hoveredSample() const;
    // The tooltip text while a sample is hovered; empty otherwise.
    QString tooltipText() const;

    MonitorChartLayers* layers() const { return layers_; }
    // The hover line and the tooltip while shown; the tooltip sits on the
    // chart's window so that it may reach above the chart.
    QWidget* hoverLine() const { return hoverLine_; }
    QLabel* tooltip() const { return tooltip_; }

    static double niceCeiling(double x) { return MonitorChartModel::niceCeiling(x); }
    static double targetScale(const MonitorTrace& trace, Style style) {
        return MonitorChartModel::targetScale(trace, style);
    }
    static std::string ago(double seconds) { return MonitorChartModel::ago(seconds); }
    // A short duration text in the application's locale; other monitor views use it too.
    static std::string duration(double seconds) { return MonitorChartModel::duration(seconds); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void configure();
    void setHoverX(std::optional<double> x);
    void placeHover();
    bool reducesMotion() const;

    MonitorTrace trace_;
    Style style_;
    std::optional<double> ceiling_;
    double interval_;
    std::string label_;
    Describe describe_;
    std::optional<double> hoverX_;
    MonitorChartLayers* layers_ = nullptr;
    QWidget* hoverLine_ = nullptr;
    QPointer<QLabel> tooltip_;
    CachedPicture guides_;
    platform::Subscription environment_;
    platform::Subscription motion_;
};
