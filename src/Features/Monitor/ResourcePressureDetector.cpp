/*
 * Each alert has an armed flag. Reaching a trigger fires the event and clears the flag, and only a
 * reading past the separate re-arm level sets it again, so a value hovering around the trigger
 * does not repeat the alert. Snapshots drive the processor, memory and disk flags, thermal states
 * their own.
 */
#include "Features/Monitor/ResourcePressureDetector.h"

#include <cstdint>

std::vector<TavrinEvent> ResourcePressureDetector::events(const SystemMetricsData& metrics) {
    std::vector<TavrinEvent> out;

    if (metrics.cpuUsagePercentage >= cpu.trigger) {
        ++cpuHighSamples;
        // Snapshots of 92 and 95 fire on the second. A following 80 clears the count but leaves
        // the alert disarmed, so two more at 95 stay silent until one falls below 70.
        if (cpuArmed && cpuHighSamples >= cpuSamplesNeeded) {
            cpuArmed = false;
            out.push_back(TavrinEvent::resourcePressure(TavrinResource::cpu));
        }
    } else {
        cpuHighSamples = 0;
        if (metrics.cpuUsagePercentage < cpu.rearm) {
            cpuArmed = true;
        }
    }

    if (metrics.memoryPressure) {
        if (*metrics.memoryPressure >= memoryAlertLevel) {
            if (memoryArmed) {
                memoryArmed = false;
                out.push_back(TavrinEvent::resourcePressure(TavrinResource::memory));
            }
        } else if (*metrics.memoryPressure == MonitorTrace::Level::normal) {
            // Another level below the alert level, or an absent one, leaves the flag as it was.
            memoryArmed = true;
        }
    }

    // A capacity of 0 is an unknown one, not a full disk.
    if (metrics.diskTotalGB > 0) {
        if (diskArmed && metrics.diskAvailableGB < diskFreeGB.trigger) {
            diskArmed = false;
            // Back to whole bytes, the fraction cut off: 9.5 becomes 9500000000.
            out.push_back(TavrinEvent::diskLow(static_cast<std::int64_t>(metrics.diskAvailableGB * 1e9)));
        } else if (metrics.diskAvailableGB > diskFreeGB.rearm) {
            diskArmed = true;
        }
    }
    return out;
}

std::vector<TavrinEvent> ResourcePressureDetector::events(ThermalState state) {
    if (state == ThermalState::nominal || state == ThermalState::fair) {
        thermalArmed = true;
        return {};
    }
    if (!thermalArmed) {
        return {};
    }
    thermalArmed = false;
    return {TavrinEvent::resourcePressure(TavrinResource::temperature)};
}
