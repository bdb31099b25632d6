#pragma once

#include "Features/Monitor/Services/MonitorTrace.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>

// One complete reading of the machine. Units: the memory fields count 2^30
// bytes, the disk fields 10^9 bytes, `appMemoryUsageMB` 2^20 bytes. A plain
// value; the monitor service replaces it whole on every sample.
struct SystemMetricsData final {
    double ramActiveGB = 0;
    double ramInactiveGB = 0;
    double ramWiredGB = 0;
    double ramFreeGB = 0;
    double ramTotalGB = 0;
    // Memory in use over the larger of the total and 1, in percent (not the kernel's pressure level).
    double ramPressurePercentage = 0;
    double ramUsedGB = 0;
    double diskTotalGB = 0;
    double diskAvailableGB = 0;
    double cpuUsagePercentage = 0;
    double batteryLevelPercentage = 0;
    bool batteryIsCharging = false;
    bool batteryIsPluggedIn = false;
    bool hasBattery = false;
    double appMemoryUsageMB = 0;
    std::optional<MonitorTrace::Level> memoryPressure;

    // What is published before the first sample: all 0 but a full battery, on external power.
    static SystemMetricsData placeholder();

    // 0 without a known total; otherwise used over total in percent, within 0...100.
    double ramUsedPercentage() const;
    double diskUsedPercentage() const;

    // An object keyed by the field names; `memoryPressure` as its raw value,
    // left out when absent.
    nlohmann::json toJSON() const;
    // Every key but "memoryPressure" is required, with its type; absent on any mismatch.
    static std::optional<SystemMetricsData> fromJSON(const nlohmann::json& json);

    friend bool operator==(const SystemMetricsData&, const SystemMetricsData&) = default;
};
