#pragma once

#include "Features/Monitor/Services/MonitorSensors.h"

#include <memory>
#include <string>

namespace platform {
class KernelFiles;
}

// Graphics use from /sys/class/drm/card*/device/gpu_busy_percent. A card
// whose power/runtime_status says "suspended" counts as 0 % without being
// read, so sampling never wakes it (a missing status file counts as active).
// A card without the busy file, or one that cannot be read, adds nothing:
// with none left the use is unknown, not 0.
class DrmBusyReader final : public GPUUsageReading {
public:
    explicit DrmBusyReader(std::shared_ptr<platform::KernelFiles> files, std::string sysRoot = "/sys");
    std::optional<double> usage() override;

private:
    std::shared_ptr<platform::KernelFiles> files_;
    std::string sysRoot_;
};
