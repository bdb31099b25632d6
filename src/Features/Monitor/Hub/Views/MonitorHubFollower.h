#pragma once

#include "Features/Monitor/Models/SystemMetricsData.h"
#include "Features/Monitor/ViewModels/MonitorViewerRegistration.h"
#include "Platform/Published.h"

#include <functional>

class SystemMonitorService;

// What a one-line hub view of the monitor shares with the others: it redraws
// on every new reading, and counts as one plain viewer of the service while
// on screen, redrawing as it comes back (sampling may have just started).
// The view calls shown() and hidden() from its show and hide events. Main
// thread only; the service must outlive it.
class MonitorHubFollower final {
public:
    MonitorHubFollower(SystemMonitorService& monitor, std::function<void()> refresh);

    const SystemMetricsData& metrics() const;
    bool isMonitoring() const;
    bool isViewing() const { return viewing_.isViewing(); }

    void shown();
    void hidden() { viewing_.end(); }

private:
    SystemMonitorService& monitor_;
    std::function<void()> refresh_;
    MonitorViewerRegistration viewing_;
    platform::SubscriptionSet subscriptions_;
};
