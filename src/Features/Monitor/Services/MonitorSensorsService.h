#pragma once

#include "Core/Architecture/SharedInstance.h"
#include "Features/Monitor/Services/MonitorSensors.h"
#include "Features/Monitor/Services/MonitorTrace.h"
#include "Platform/Published.h"

#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Background;
class KernelFiles;
class Clock;
class RunLoop;
class Workspace;
} // namespace platform

// The costlier sensors (graphics, thermal state, disk and network rates,
// per-application use), read only while a live monitor view is open.
//
// While at least one viewer is counted a 1 s timer takes one sample per
// tick: the readers run on `Background` (they read /proc and /sys), the
// result comes back to the main thread, which publishes it. A tick that
// finds the previous sample still in flight is skipped, so a slow disk never
// piles readings up. Applications are sampled at most every 2.5 s; their
// roots (the processes owning windows, with names from their desktop
// entries) are taken from the workspace on the main thread. When the last
// viewer leaves, the timer stops and every reading and trace is cleared
// (`thermal` keeps its level); a sample still in flight then is dropped,
// and the sampler lets go of the descriptors it keeps.
// The first application sample of a viewing, and one that comes long after
// the last, lets the sampler forget what it knew of processes: pids get
// reused while nobody looks.
//
// Main thread only.
class MonitorSensorsService final : public SharedInstance<MonitorSensorsService> {
public:
    static constexpr double interval = 1.0;
    static constexpr double processInterval = 2.5;

    struct Readers final {
        std::shared_ptr<GPUUsageReading> gpu;
        std::shared_ptr<NetworkCountersReading> interfaces;
        std::shared_ptr<ProcessSampling> processes;
        std::shared_ptr<DiskCountersReading> disks;
        std::shared_ptr<ThermalStateReading> thermalState;
    };

    // The readers of this machine's /proc and /sys, sharing one file access
    // (they run one after the other, in one sample). A thermal reader for
    // another sampler gets a file access of its own.
    static Readers procReaders(std::shared_ptr<platform::KernelFiles> files);

    // Every reader must be set. The workspace, clock, loop and background
    // outlive the service; readers are shared with the sample in flight.
    MonitorSensorsService(Readers readers, platform::Workspace& workspace, platform::Clock& clock,
                          platform::RunLoop& mainLoop, platform::Background& background);
    ~MonitorSensorsService();
    MonitorSensorsService(const MonitorSensorsService&) = delete;
    MonitorSensorsService& operator=(const MonitorSensorsService&) = delete;

    void beginViewing();
    // Balances beginViewing(); an extra call is harmless.
    void endViewing();
    // One sampling step (what each tick runs): starts a sample unless one is
    // in flight.
    void sample();

    bool isMeasuring() const { return timer_ != nullptr; }
    bool isSampleInFlight() const { return inFlight_; }
    int viewerCount() const { return viewers_; }
    // The desktop the applications are read from (their icons, the activity monitor).
    platform::Workspace& workspace() const { return workspace_; }
    // The top five by processor use.
    std::vector<ProcessUsage> topProcesses() const;

    platform::Published<std::optional<double>> gpuUsage;
    platform::Published<std::optional<NetworkRate>> network;
    // In sampling order, unranked.
    platform::Published<std::vector<ProcessUsage>> processUsages;
    platform::Published<std::optional<DiskActivity>> diskActivity;
    platform::Published<MonitorThermal> thermal{MonitorThermal::normal};
    // False once a reading found no temperature sensor on this machine;
    // kept after a reset, as `thermal` is.
    platform::Published<bool> thermalSensed{true};
    // One part per sample: the use in percent.
    platform::Published<MonitorTrace> gpuTrace;
    // [read, write] bytes per second.
    platform::Published<MonitorTrace> diskTrace;
    // [down, up] bytes per second.
    platform::Published<MonitorTrace> networkTrace;

private:
    struct Reading;

    // Seconds between two application samples after which the sampler's
    // records count as stale.
    static constexpr double forgetProcessesAfter = 10.0;

    void apply(Reading reading);
    void reset();
    // Lets the sampler close what it keeps open; only while no sample is in flight.
    void releaseProcesses();

    std::shared_ptr<Readers> readers_;
    platform::Workspace& workspace_;
    platform::Clock& clock_;
    platform::RunLoop& mainLoop_;
    platform::Background& background_;

    std::optional<DiskCounters> lastDiskCounters_;
    int viewers_ = 0;
    std::unique_ptr<platform::Timer> timer_;
    std::optional<NetworkCounters> lastCounters_;
    std::vector<ProcessSample> lastSamples_;
    // Monotonic seconds: rates and the application spacing never follow a
    // jump of the wall clock (which only dates the trace samples).
    std::optional<double> lastDate_;
    std::optional<double> lastProcessDate_;

    bool inFlight_ = false;
    // The viewing ended while a sample was in flight: the sampler lets go
    // of its descriptors once that sample is back.
    bool releasePending_ = false;
    // Tells a returning sample whether it still belongs: bumped by reset().
    std::uint64_t generation_ = 0;
    // Cleared on destruction: a sample that comes back later finds nobody.
    std::shared_ptr<MonitorSensorsService*> self_;
};
