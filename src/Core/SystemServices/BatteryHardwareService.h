#pragma once

#include "Core/Architecture/SharedInstance.h"
#include "Core/SystemServices/BatteryServiceProtocol.h"

#include <memory>

namespace platform {
class PowerSources;
class RunLoop;
} // namespace platform

// Keeps one snapshot of the internal battery and the power source up to date:
// read at start and again after every change notification of the power
// sources, published only when one of its fields changed. It never polls.
// Main thread only; the power sources and the run loop must outlive it.
class BatteryHardwareService final : public BatteryServiceProtocol,
                                     public SharedInstance<BatteryHardwareService> {
public:
    // Reads once, then observes the power sources.
    BatteryHardwareService(platform::PowerSources& powerSources, platform::RunLoop& runLoop);
    ~BatteryHardwareService() override;
    BatteryHardwareService(const BatteryHardwareService&) = delete;
    BatteryHardwareService& operator=(const BatteryHardwareService&) = delete;

    platform::Published<BatteryInfo>& batteryInfo() override { return batteryInfo_; }
    void refreshBatteryInfo() override;
    // Ends the change notifications; later changes are seen only on refreshBatteryInfo().
    void stopObserver();

private:
    void setupPowerNotificationObserver();

    platform::Published<BatteryInfo> batteryInfo_{BatteryInfo::unknown()};
    bool observing_ = false;
    platform::PowerSources& powerSources_;
    platform::RunLoop& runLoop_;
    // A notification's re-read is queued on the run loop; one queued while
    // the service goes away finds this expired.
    std::shared_ptr<BatteryHardwareService*> lifetime_;
};
