#pragma once

#include "Features/Monitor/Services/MonitorSensors.h"
#include "Features/Monitor/ViewModels/MonitorPageViewing.h"
#include "Platform/Published.h"
#include "Platform/RunLoop.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class ModuleRegistry;
class MonitorAppsCard;
class MonitorCPURing;
class MonitorLegendItem;
class MonitorLiveChart;
class MonitorRateRow;
class MonitorRingGauge;
class MonitorSensorsService;
class MonitorThermalCard;
class FrameClock;
class PlainTextBlock;
class QBoxLayout;
class QScrollArea;
class SystemMonitorService;
class TavrinProgressBar;
class ViewExposure;

namespace platform {
class Workspace;
}

// The live tab of the monitor module's page: the processor card (ring, core
// count, two-minute chart with its legend, a high-load pill and a time
// footer), a row of ring gauges (graphics, memory, disk), and the top
// applications beside (from a content width of 700) or above a column of
// the network, thermal and battery cards.
//
// Every reading comes from the two monitor services; the page follows their
// published values and adds only display rules. While it is on screen it is
// the live viewer of both (1 s sampling, the processor trace, the sensors),
// through one MonitorPageViewing: made when someone can see the page (it is
// shown, and its window neither minimised nor covered), dropped when no one
// can or the page goes. The values one sample publishes are drawn together,
// in one pass posted to the event loop. Unseen, it asks for no samples,
// keeps no timer and does not redraw; it catches up when seen again. Main
// thread only.
class MonitorWindowView final : public QWidget {
    Q_OBJECT
public:
    // Over the shared services, registry and the sensors' desktop.
    explicit MonitorWindowView(QWidget* parent = nullptr);
    // The services must outlive the page. Without a registry the high pill
    // never names the notch notice; the workspace gives the applications'
    // icons and opens the activity monitor, and may be null.
    MonitorWindowView(SystemMonitorService& monitor, MonitorSensorsService& sensors, ModuleRegistry* registry,
                      platform::Workspace* workspace, QWidget* parent = nullptr);
    ~MonitorWindowView() override;

    // The apps card's measure; it starts at the processor with every new page.
    MonitorFocus appsFocus() const { return appsFocus_; }
    void setAppsFocus(MonitorFocus focus);

    bool isViewing() const { return viewing_ != nullptr; }
    // Whether the footer's clock runs.
    bool isFollowingTheClock() const { return footerTimer_.isScheduled(); }

    // The parts, for tests.
    bool isWideArrangement() const { return isWide_; }
    MonitorCPURing* cpuRing() const { return ring_; }
    QString coresText() const;
    bool showsHighPill() const;
    QString highPillText() const;
    bool showsCompactHeader() const;
    QWidget* chartHeader() const;
    QWidget* highPill() const;
    std::vector<MonitorLegendItem*> legendItems() const;
    bool showsLegend() const;
    MonitorLiveChart* chart() const { return chart_; }
    bool showsWarmingLabel() const;
    bool showsCeilingMark() const;
    QString footerStartText() const;
    // The gauges shown, in order.
    std::vector<MonitorRingGauge*> gauges() const;
    MonitorAppsCard* appsCard() const { return appsCard_; }
    std::vector<MonitorRateRow*> rateRows() const { return {downRow_, upRow_}; }
    MonitorThermalCard* thermalCard() const { return thermalCard_; }
    QWidget* sideColumn() const { return sideColumn_; }
    QWidget* cpuCard() const { return cpuCard_; }
    QWidget* gaugeRow() const { return gaugeRow_; }
    QWidget* batteryCard() const { return batteryCard_; }
    QString batteryLevelText() const;
    QString batteryStateText() const;
    TavrinProgressBar* batteryBar() const { return batteryBar_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class ChartArea;
    class ChartHeader;
    class HighPill;

    void build();
    void follow();
    void changed();
    void refresh();
    void refreshFooter();
    void arrange();
    void seenChanged(bool seen);

    SystemMonitorService& monitor_;
    MonitorSensorsService& sensors_;
    ModuleRegistry* registry_;
    platform::Workspace* workspace_;
    MonitorFocus appsFocus_ = MonitorFocus::cpu;
    std::unique_ptr<MonitorPageViewing> viewing_;
    bool isWide_ = true;
    bool stale_ = true;
    bool refreshPosted_ = false;

    QScrollArea* scroll_ = nullptr;
    QWidget* page_ = nullptr;
    QWidget* cpuCard_ = nullptr;
    MonitorCPURing* ring_ = nullptr;
    PlainTextBlock* cores_ = nullptr;
    ChartHeader* header_ = nullptr;
    HighPill* pill_ = nullptr;
    MonitorLegendItem* legendUser_ = nullptr;
    MonitorLegendItem* legendSystem_ = nullptr;
    ChartArea* chartArea_ = nullptr;
    MonitorLiveChart* chart_ = nullptr;
    PlainTextBlock* footerStart_ = nullptr;
    PlainTextBlock* footerNow_ = nullptr;
    QWidget* gaugeRow_ = nullptr;
    MonitorRingGauge* gpuGauge_ = nullptr;
    MonitorRingGauge* memoryGauge_ = nullptr;
    MonitorRingGauge* diskGauge_ = nullptr;
    QBoxLayout* lower_ = nullptr;
    MonitorAppsCard* appsCard_ = nullptr;
    QWidget* sideColumn_ = nullptr;
    MonitorRateRow* downRow_ = nullptr;
    MonitorRateRow* upRow_ = nullptr;
    MonitorThermalCard* thermalCard_ = nullptr;
    QWidget* batteryCard_ = nullptr;
    PlainTextBlock* batteryLevel_ = nullptr;
    PlainTextBlock* batteryState_ = nullptr;
    TavrinProgressBar* batteryBar_ = nullptr;

    int coreCount_ = 1;
    // The clock the processor card's animations share, so that the arcs'
    // glide and the chart's pulse fall on the same frames.
    std::unique_ptr<FrameClock> frames_;
    platform::Timer footerTimer_;
    platform::SubscriptionSet subscriptions_;
    platform::Subscription environment_;
    std::unique_ptr<ViewExposure> exposure_;
};
