#pragma once

#include "Core/Modules/TavrinHubTiles.h"
#include "Features/Monitor/Hub/MonitorHubTileRules.h"
#include "Features/Monitor/Hub/Views/MonitorHubFollower.h"
#include "Platform/Published.h"

#include <QWidget>

class PlainTextBlock;
class SystemMonitorService;
class TavrinModuleCard;
class TavrinProgressBar;
class TavrinSparkline;

// The monitor's tile on the hub home grid: the processor load as a large
// figure, a two-minute processor sparkline, and meters for memory and disk
// inside the module card, whose status names the most pressing alert (or
// says all is calm) and glows live while one holds. Before the first sample
// with a disk reading it shows the waiting text.
//
// While someone can see it (shown, its window neither minimised nor
// covered) it counts as one plain viewer of the service, so the service
// samples every 3 s; it redraws on each published snapshot and processor
// trace, and keeps no timer of its own. Main thread only; the service must
// outlive it.
class MonitorHubTile final : public QWidget {
    Q_OBJECT

public:
    using Alert = MonitorHubTileRules::Alert;

    MonitorHubTile(SystemMonitorService& monitor, TavrinHubTileContext hub, QWidget* parent = nullptr);
    ~MonitorHubTile() override;

    TavrinModuleCard* card() const { return card_; }
    // Null while the tile waits for data.
    PlainTextBlock* cpuFigure() const { return cpuFigure_; }
    TavrinSparkline* sparkline() const { return sparkline_; }
    // The "measuring" cover over a sparkline of two values or fewer.
    QWidget* sparklineOverlay() const { return overlay_; }
    TavrinProgressBar* memoryBar() const { return memoryBar_; }
    TavrinProgressBar* diskBar() const { return diskBar_; }
    PlainTextBlock* memoryDetail() const { return memoryDetail_; }
    PlainTextBlock* diskDetail() const { return diskDetail_; }
    PlainTextBlock* waitingText() const { return waiting_; }
    bool isViewing() const { return follower_.isViewing(); }

    QSize sizeHint() const override;

private:
    void refresh();
    QWidget* makeReadings();
    QWidget* makeMeter(const QString& title, TavrinProgressBar*& bar, PlainTextBlock*& detail);

    SystemMonitorService& monitor_;
    TavrinHubTileContext hub_;
    // Its readings, and the one plain viewer it counts as while seen.
    MonitorHubFollower follower_;
    TavrinModuleCard* card_ = nullptr;
    QWidget* body_ = nullptr;
    QWidget* readings_ = nullptr;
    PlainTextBlock* waiting_ = nullptr;
    PlainTextBlock* cpuFigure_ = nullptr;
    PlainTextBlock* recent_ = nullptr;
    TavrinSparkline* sparkline_ = nullptr;
    QWidget* overlay_ = nullptr;
    PlainTextBlock* overlayText_ = nullptr;
    QWidget* overlayLine_ = nullptr;
    TavrinProgressBar* memoryBar_ = nullptr;
    TavrinProgressBar* diskBar_ = nullptr;
    PlainTextBlock* memoryDetail_ = nullptr;
    PlainTextBlock* diskDetail_ = nullptr;
    platform::SubscriptionSet subscriptions_;
};
