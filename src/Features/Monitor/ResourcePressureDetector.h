#pragma once

#include "Core/Modules/TavrinEvent.h"
#include "Features/Monitor/Models/SystemMetricsData.h"
#include "Features/Monitor/Services/MonitorSensors.h"

#include <vector>

// Turns snapshots and thermal states into alerts, each once per excursion:
// after firing an alert stays silent until its re-arm condition is met. A
// value type; only its two event operations change it.
struct ResourcePressureDetector final {
    struct Threshold {
        double trigger;
        double rearm;
    };

    // Processor use in percent: alert at 90 or more (on the second
    // consecutive snapshot), re-armed below 70.
    static constexpr Threshold cpu{90, 70};
    static constexpr int cpuSamplesNeeded = 2;
    static constexpr MonitorTrace::Level memoryAlertLevel = MonitorTrace::Level::critical;
    // Available disk in 10^9 bytes: alert below 10, re-armed above 15.
    static constexpr Threshold diskFreeGB{10, 15};

    bool cpuArmed = true;
    int cpuHighSamples = 0;
    bool memoryArmed = true;
    bool diskArmed = true;
    bool thermalArmed = true;

    // In the order processor, memory, disk.
    std::vector<TavrinEvent> events(const SystemMetricsData& metrics);
    // None or one.
    std::vector<TavrinEvent> events(ThermalState state);
};
