#pragma once

#include "Features/Monitor/Models/SystemMetricsData.h"
#include "Features/Monitor/ViewModels/MonitorViewerRegistration.h"
#include "Platform/Published.h"

#include <functional>
#include <memory>

class QWidget;
class SystemMonitorService;
class ViewExposure;

// What a hub view of the monitor shares with the others: it redraws on every
// new reading, and counts as one plain viewer of the service while someone
// can see the view (shown, its window neither minimised nor covered),
// redrawing as it comes back (sampling may have just started). Main thread
// only; the service and the view must outlive it.
class MonitorHubFollower final {
public:
    MonitorHubFollower(SystemMonitorService& monitor, QWidget* view, std::function<void()> refresh);
    ~MonitorHubFollower();
    MonitorHubFollower(const MonitorHubFollower&) = delete;
    MonitorHubFollower& operator=(const MonitorHubFollower&) = delete;

    const SystemMetricsData& metrics() const;
    bool isMonitoring() const;
    bool isViewing() const { return viewing_.isViewing(); }

private:
    void seenChanged(bool seen);

    SystemMonitorService& monitor_;
    std::function<void()> refresh_;
    MonitorViewerRegistration viewing_;
    platform::SubscriptionSet subscriptions_;
    std::unique_ptr<ViewExposure> exposure_;
};
