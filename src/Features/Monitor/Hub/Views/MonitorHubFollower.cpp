/*
 * Ties a view's redraws and its viewer registration to two sources: a change in the published
 * metrics runs the refresh callback, while a change in exposure goes through seenChanged().
 */
#include "Features/Monitor/Hub/Views/MonitorHubFollower.h"

#include "Features/Monitor/Services/SystemMonitorService.h"
#include "Shared/UIComponents/Views/ViewExposure.h"

MonitorHubFollower::MonitorHubFollower(SystemMonitorService& monitor, QWidget* view,
                                       std::function<void()> refresh)
    : monitor_(monitor), refresh_(std::move(refresh)), viewing_(&monitor, false) {
    subscriptions_.add(monitor_.metrics().subscribeChanges([this](const SystemMetricsData&) { refresh_(); }));
    exposure_ = std::make_unique<ViewExposure>(view, [this](bool seen) { seenChanged(seen); });
    // A view already seen is registered without a refresh, because the owner may still be building
    // the widgets its callback touches.
    if (exposure_->isSeen()) {
        viewing_.begin();
    }
}

MonitorHubFollower::~MonitorHubFollower() {
    // Goes first, so no exposure change can reach the registration during teardown.
    exposure_.reset();
}

const SystemMetricsData& MonitorHubFollower::metrics() const {
    return monitor_.metrics().get();
}

bool MonitorHubFollower::isMonitoring() const {
    return monitor_.isMonitoring();
}

void MonitorHubFollower::seenChanged(bool seen) {
    if (!seen) {
        viewing_.end();
        return;
    }
    viewing_.begin();
    refresh_();
}
