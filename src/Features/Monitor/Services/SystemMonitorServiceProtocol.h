#pragma once

#include "Features/Monitor/Models/SystemMetricsData.h"
#include "Platform/Published.h"

// The system monitor as its readers see it. Main thread only.
class SystemMonitorServiceProtocol {
public:
    virtual ~SystemMonitorServiceProtocol() = default;

    virtual platform::Published<SystemMetricsData>& metrics() = 0;
    virtual void startMonitoring() = 0;
    virtual void stopMonitoring() = 0;
    virtual void fetchMetrics() = 0;
};
