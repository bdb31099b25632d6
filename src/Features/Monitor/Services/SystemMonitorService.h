#pragma once

#include "Core/Architecture/SharedInstance.h"
#include "Features/Monitor/Services/MonitorSensors.h"
#include "Features/Monitor/Services/MonitorTrace.h"
#include "Features/Monitor/Services/SystemMonitorServiceProtocol.h"
#include "Features/Monitor/Services/SystemSampleReader.h"
#include "Platform/Published.h"
#include "Platform/RunLoop.h"

#include <memory>
#include <optional>

class BatteryServiceProtocol;

namespace platform {
class Background;
class Clock;
} // namespace platform

// The one source of the machine's readings: one `SystemMetricsData` per
// sample, the processor and memory traces of the live charts, and the
// kernel's memory-pressure level.
//
// It samples only while someone looks: every 3 s with a viewer, every 1 s
// with a live viewer, not at all with none (single samples come from
// fetchMetrics() and refreshNow()). A start without a baseline adds a sample
// 0.3 s later, counted from the end of the first when that one is still in
// flight, so the first load shows at once. A sample's readings run on the
// background; a sample asked for while one is in flight is skipped (a
// refreshNow() then follows the one in flight). The home volume's capacity
// is read apart, by a reader of its own beside the sample's readings (one
// capacity read at a time), at most once per 30 s, and never holds a sample
// back: the very first sample waits for it at most 1 s and otherwise goes on
// with what it has. Main thread only; the run loop, the clock, the background and the
// battery service must outlive it.
class SystemMonitorService final : public SystemMonitorServiceProtocol,
                                   public SharedInstance<SystemMonitorService> {
public:
    struct Dependencies {
        platform::RunLoop& runLoop;
        platform::Clock& clock;
        platform::Background& background;
        // Both shared with the background work, which may outlast the service.
        std::shared_ptr<SystemSampleReader> reader;
        // None: the capacity stays unknown (0, 0) and no sample waits for it.
        std::shared_ptr<DiskCapacityReader> capacity = nullptr;
        // None: every snapshot reports no battery.
        BatteryServiceProtocol* battery = nullptr;
        // Read with each sample, beside the other readings; none: always nominal.
        // Its own instance: the reader is not shared with another sampler.
        std::shared_ptr<ThermalStateReading> thermal = nullptr;
    };

    static constexpr double interval = 3;
    static constexpr double liveInterval = 1;
    static constexpr double diskCacheAge = 30;
    static constexpr double initialSampleDelay = 0.3;
    static constexpr double firstCapacityWait = 1;

    explicit SystemMonitorService(Dependencies dependencies);
    ~SystemMonitorService() override;
    SystemMonitorService(const SystemMonitorService&) = delete;
    SystemMonitorService& operator=(const SystemMonitorService&) = delete;

    // Pair every beginViewing with one endViewing of the same `live`.
    void beginViewing(bool live);
    void endViewing(bool live);

    void startMonitoring() override;
    // Stops whatever the viewer counts say; they stay as they are.
    void stopMonitoring() override;
    void fetchMetrics() override;
    // Forgets the capacity cache, then samples.
    void refreshNow();

    bool isMonitoring() const { return updateTimer_.isScheduled(); }
    // The sampling interval while monitoring.
    std::optional<double> samplingInterval() const;
    int viewers() const { return viewers_; }
    int liveViewers() const { return liveViewers_; }

    platform::Published<SystemMetricsData>& metrics() override { return metrics_; }
    platform::Published<MonitorTrace>& cpuTrace() { return cpuTrace_; }
    platform::Published<MonitorTrace>& memoryTrace() { return memoryTrace_; }
    platform::Published<std::optional<MonitorTrace::Level>>& memoryPressure() { return memoryPressure_; }
    // The thermal state of the latest sample, assigned on every sample (a
    // change is the news; whoever listens drops the repeats).
    platform::Published<ThermalState>& thermalState() { return thermalState_; }
    platform::RunLoop& runLoop() { return runLoop_; }

    // The load between two readings: cores are matched by number and the
    // average runs over every core present in both (one that did not advance
    // counts as 0 %); a counter that went back advances 0. Absent when no core
    // advanced (the two readings fell within one tick).
    static std::optional<CPULoad> cpuLoad(const ProcessorTicks& current, const ProcessorTicks& previous);

private:
    struct Readings;
    struct Lifetime;

    void scheduleTimer();
    // The extra sample that gives the first load shortly after a start
    // without a baseline.
    void scheduleInitialSample();
    void startCapacityRead(bool holdsSample);
    void capacityRead(DiskCapacity capacity);
    void readingsArrived(std::shared_ptr<Readings> readings);
    void finishSampleIfReady();
    void finishSample(const Readings& readings);

    platform::RunLoop& runLoop_;
    platform::Clock& clock_;
    platform::Background& background_;
    std::shared_ptr<SystemSampleReader> reader_;
    std::shared_ptr<DiskCapacityReader> capacity_;
    BatteryServiceProtocol* battery_;
    std::shared_ptr<ThermalStateReading> thermal_;

    platform::Published<SystemMetricsData> metrics_{SystemMetricsData::placeholder()};
    platform::Published<MonitorTrace> cpuTrace_;
    platform::Published<MonitorTrace> memoryTrace_;
    platform::Published<std::optional<MonitorTrace::Level>> memoryPressure_;
    platform::Published<ThermalState> thermalState_{ThermalState::nominal};

    platform::Timer updateTimer_;
    double updateInterval_ = 0;
    platform::Timer initialSample_;
    // The extra sample found one in flight: its wait starts again once that one finishes.
    bool initialSampleAfterFlight_ = false;
    std::optional<ProcessorTicks> previousTicks_;
    int viewers_ = 0;
    int liveViewers_ = 0;

    DiskCapacity diskReading_;
    std::optional<double> diskReadAt_;
    bool isReadingDisk_ = false;

    bool sampleInFlight_ = false;
    bool sampleAgain_ = false;
    std::shared_ptr<Readings> pendingReadings_;
    // The sample in flight waits for the capacity read it started, until this fires.
    bool waitsForCapacity_ = false;
    platform::Timer capacityWait_;

    // Background results come back through the run loop; one arriving after
    // the service went away finds this expired.
    std::shared_ptr<Lifetime> lifetime_;
};
