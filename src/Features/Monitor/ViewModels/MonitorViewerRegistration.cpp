/*
 * Balances the service's viewer count with one flag and hands it the same `live_` value on both
 * calls.
 */
#include "Features/Monitor/ViewModels/MonitorViewerRegistration.h"

#include "Features/Monitor/Services/SystemMonitorService.h"

MonitorViewerRegistration::MonitorViewerRegistration(SystemMonitorService* service, bool live)
    : service_(service), live_(live) {}

MonitorViewerRegistration::~MonitorViewerRegistration() {
    end();
}

void MonitorViewerRegistration::begin() {
    if (service_ == nullptr || isViewing_) {
        return;
    }
    isViewing_ = true;
    service_->beginViewing(live_);
}

void MonitorViewerRegistration::end() {
    if (service_ == nullptr || !isViewing_) {
        return;
    }
    // Cleared before the call, so an end() made from within it returns at once.
    isViewing_ = false;
    service_->endViewing(live_);
}
