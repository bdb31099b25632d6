#pragma once

#include "Features/Monitor/ViewModels/MonitorViewerRegistration.h"
#include "Platform/Published.h"

#include <QWidget>

class SensorsDashboardView;
class SystemMonitorService;
class TavrinEyebrow;

// The system-monitor page of the open notch: a header with the page caption
// and a live mark over the sensors dashboard of the current snapshot. While
// on screen it is one plain viewer of the monitor service (3 s samples
// unless a live view asks for more) and redraws on every snapshot; it never
// asks for the sensors. It owns whether the inactive-memory explanation is
// open, so that stays open across samples; a new page starts closed. Main
// thread only; the service must outlive it.
class ZodizPerformanceView final : public QWidget {
    Q_OBJECT

public:
    // `availableWidth`: the notch's expanded width less 32 points.
    ZodizPerformanceView(SystemMonitorService& monitorService, double availableWidth,
                         QWidget* parent = nullptr);
    ~ZodizPerformanceView() override;

    SensorsDashboardView* dashboard() const { return dashboard_; }
    TavrinEyebrow* caption() const { return caption_; }
    TavrinEyebrow* liveText() const { return live_; }
    QWidget* liveDot() const { return liveDot_; }
    bool showsInactiveMemoryHelp() const { return showInactiveMemoryHelp_; }
    bool isViewing() const { return viewing_.isViewing(); }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void applyTheme();

    SystemMonitorService& monitorService_;
    MonitorViewerRegistration viewing_;
    bool showInactiveMemoryHelp_ = false;
    TavrinEyebrow* caption_ = nullptr;
    TavrinEyebrow* live_ = nullptr;
    QWidget* liveDot_ = nullptr;
    SensorsDashboardView* dashboard_ = nullptr;
    platform::SubscriptionSet subscriptions_;
};
