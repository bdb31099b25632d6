#pragma once

#include "Platform/Published.h"
#include "Shared/Models/BatteryInfo.h"

// The battery and power state as the module core, the monitor and the notch
// read it. Main thread only.
class BatteryServiceProtocol {
public:
    virtual ~BatteryServiceProtocol() = default;

    // The current snapshot; delivers it to a new subscriber and publishes only real changes.
    virtual platform::Published<BatteryInfo>& batteryInfo() = 0;
    // Reads the power sources again and publishes when the snapshot changed.
    virtual void refreshBatteryInfo() = 0;
};
