#pragma once

#include "Core/Architecture/Installation.h"
#include "Core/Modules/TavrinModuleEngine.h"
#include "Features/Monitor/Services/MonitorSensorsService.h"
#include "Features/Monitor/Services/SystemMonitorService.h"

// The monitor's engine: the machine's readings and the costlier sensors of
// the live views. Neither samples until a view or the monitor module asks.
// Each service reads the kernel's files through an instance of its own: one
// is never used from two threads at once.
class MonitorEngine final : public TavrinModuleEngine {
public:
    explicit MonitorEngine(TavrinEngineContext& context);

    SystemMonitorService system;
    Installation systemShared;
    MonitorSensorsService sensors;
    Installation sensorsShared;
};
