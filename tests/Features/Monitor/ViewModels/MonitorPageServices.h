/*
 * Supplies both monitor services with readers that do no real measuring, so a test decides what
 * they see and when time passes. MonitorPageServices owns the clock, run loop, background,
 * workspace and readers and wires them into the two services. Both services share that clock, loop
 * and background, so one test can drive them together.
 */
#pragma once

#include "Features/Monitor/Services/MonitorSensorsService.h"
#include "Features/Monitor/Services/SystemMonitorService.h"
#include "Platform/Testing/FakeBackground.h"
#include "Platform/Testing/FakeWorkspace.h"
#include "Platform/Testing/ManualRunLoop.h"

#include <memory>
#include <optional>
#include <vector>

namespace tavrin::testing {

// Readers that answer what the test put in them.
struct StillSampleReader final : SystemSampleReader, DiskCapacityReader {
    std::optional<ProcessorTicks> readProcessorTicks() override { return ticks; }
    MemoryReading readMemory() override { return memory; }
    double readFootprintMB() override { return 10; }
    DiskCapacity readDiskCapacity() override { return capacity; }

    // Empty until a test sets it, which means no processor reading.
    std::optional<ProcessorTicks> ticks;
    MemoryReading memory{};
    DiskCapacity capacity{500, 125};
};

// One object stands behind four reader interfaces. Tests steer it through gpu and sensed; network
// counters and processes stay empty.
struct StillSensors final : GPUUsageReading, NetworkCountersReading, ProcessSampling, ThermalStateReading {
    std::optional<double> usage() override { return gpu; }
    std::optional<NetworkCounters> counters() override { return std::nullopt; }
    std::vector<ProcessSample> samples(const std::vector<ApplicationRoot>&) override { return {}; }
    ThermalState thermalState() override { return ThermalState::nominal; }
    bool hasSensors() override { return sensed; }

    std::optional<double> gpu;
    bool sensed = true;
};

// Kept apart from StillSensors because both counter interfaces declare counters() without
// parameters but with different return types, which one class cannot override together.
struct StillDisks final : DiskCountersReading {
    std::optional<DiskCounters> counters() override { return std::nullopt; }
};

// Both monitor services on a manual run loop, a queued background and still readers.
struct MonitorPageServices {
    MonitorPageServices()
        : loop(&clock), reader(std::make_shared<StillSampleReader>()),
          sensorReaders(std::make_shared<StillSensors>()),
          monitor(SystemMonitorService::Dependencies{loop, clock, background, reader, reader}),
          sensors(MonitorSensorsService::Readers{sensorReaders, sensorReaders, sensorReaders,
                                                 std::make_shared<StillDisks>(), sensorReaders},
                  workspace, clock, loop, background) {}

    // Members are built in this order and destroyed in reverse. The clock must come before the
    // loop that takes its address, and both services must stay last because their constructors use
    // everything above them.
    platform::testing::FakeClock clock;
    platform::testing::ManualRunLoop loop;
    platform::testing::FakeBackground background;
    platform::testing::FakeWorkspace workspace;
    // Shared with the services, so a test can still change the readings after construction.
    std::shared_ptr<StillSampleReader> reader;
    std::shared_ptr<StillSensors> sensorReaders;
    SystemMonitorService monitor;
    MonitorSensorsService sensors;
};

} // namespace tavrin::testing
