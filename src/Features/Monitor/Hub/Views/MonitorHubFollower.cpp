#include "Features/Monitor/Hub/Views/MonitorHubFollower.h"

#include "Features/Monitor/Services/SystemMonitorService.h"

MonitorHubFollower::MonitorHubFollower(SystemMonitorService& monitor, std::function<void()> refresh)
    : monitor_(monitor), refresh_(std::move(refresh)), viewing_(&monitor, false) {
    subscriptions_.add(monitor_.metrics().subscribeChanges([this](const SystemMetricsData&) { refresh_(); }));
}

const SystemMetricsData& MonitorHubFollower::metrics() const {
    return monitor_.metrics().get();
}

bool MonitorHubFollower::isMonitoring() const {
    return monitor_.isMonitoring();
}

void MonitorHubFollower::shown() {
    viewing_.begin();
    refresh_();
}
