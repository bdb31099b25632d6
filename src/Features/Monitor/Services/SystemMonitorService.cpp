/*
 * Samples the machine on a timer while it is being viewed and publishes the results.
 * fetchMetrics() sends the slow reads to the background, their results return through the run
 * loop, and finishSampleIfReady() publishes once the readings are there and no capacity wait is
 * open. Processor load needs two samples, so the previous ticks are kept as a baseline across
 * samples and across stops. The sampling and waiting flags are changed on the run loop's side,
 * while background tasks hold only shared readers, the loop and a weak handle to the service.
 */
#include "Features/Monitor/Services/SystemMonitorService.h"

#include "Core/Architecture/TavrinLog.h"
#include "Core/SystemServices/BatteryServiceProtocol.h"
#include "Platform/Background.h"
#include "Platform/Clock.h"

#include <algorithm>
#include <cmath>
#include <utility>

// What one background pass collects. The background fills it before posting it, and from then on
// only the run loop side uses it.
struct SystemMonitorService::Readings {
    std::optional<ProcessorTicks> ticks;
    MemoryReading memory;
    double footprintMB = 0;
    ThermalState thermal = ThermalState::nominal;
};

// Gives posted results a way back to the service. Only the service owns it for long, so a weak
// pointer to it expires with the service and the raw pointer is not followed afterwards.
struct SystemMonitorService::Lifetime {
    SystemMonitorService* service;
};

namespace {

// A counter that went back (iowait does; idle may after a hotplug) advanced nothing.
double advance(std::uint64_t current, std::uint64_t previous) {
    // Subtracting unsigned values without the comparison would wrap: 100 - 105 would become a
    // number near 2^64.
    return current > previous ? static_cast<double>(current - previous) : 0.0;
}

// Tells apart the two reasons cpuLoad() gives nothing: common cores that did not advance, or no
// common core at all. In the second case keeping the old baseline could block the load for good.
bool shareACore(const ProcessorTicks& a, const ProcessorTicks& b) {
    return std::any_of(a.cores.begin(), a.cores.end(),
                       [&b](const auto& entry) { return b.cores.contains(entry.first); });
}

} // namespace

SystemMonitorService::SystemMonitorService(Dependencies dependencies)
    : runLoop_(dependencies.runLoop), clock_(dependencies.clock), background_(dependencies.background),
      reader_(std::move(dependencies.reader)), capacity_(std::move(dependencies.capacity)),
      battery_(dependencies.battery), thermal_(std::move(dependencies.thermal)),
      lifetime_(std::make_shared<Lifetime>(Lifetime{this})) {}

SystemMonitorService::~SystemMonitorService() = default;

std::optional<double> SystemMonitorService::samplingInterval() const {
    if (!isMonitoring()) {
        return std::nullopt;
    }
    return updateInterval_;
}

void SystemMonitorService::beginViewing(bool live) {
    ++viewers_;
    if (live) {
        ++liveViewers_;
        // Only the first live viewer changes the pace. It is done here because startMonitoring()
        // returns early when already running; when not running, it sets the timer itself and
        // already sees the new count.
        if (liveViewers_ == 1 && isMonitoring()) {
            scheduleTimer();
        }
    }
    startMonitoring();
}

void SystemMonitorService::endViewing(bool live) {
    viewers_ = std::max(viewers_ - 1, 0);
    if (live) {
        liveViewers_ = std::max(liveViewers_ - 1, 0);
        // Other viewers remain, so the timer returns to the slower pace. With none left, the stop
        // below takes care of it.
        if (liveViewers_ == 0 && viewers_ > 0 && isMonitoring()) {
            scheduleTimer();
        }
    }
    if (viewers_ == 0) {
        stopMonitoring();
    }
}

void SystemMonitorService::startMonitoring() {
    if (isMonitoring()) {
        return;
    }
    TavrinLog::ui().info("Monitor: empieza a medir");
    // Noted before sampling starts. Stopping keeps the baseline, so a restart gets its first load
    // from the time since the last sample and needs no extra one.
    const bool hadBaseline = previousTicks_.has_value();
    fetchMetrics();
    if (!hadBaseline) {
        // Without a baseline this sample gives no load; a second one shortly
        // after shows the first real load without waiting a whole interval.
        scheduleInitialSample();
    }
    scheduleTimer();
}

void SystemMonitorService::scheduleInitialSample() {
    initialSample_ = platform::Timer::after(runLoop_, initialSampleDelay, [this] {
        if (!isMonitoring()) {
            return;
        }
        if (sampleInFlight_) {
            // The first sample may wait up to a second for the capacity.
            // Skipped, the first load would come a whole interval late;
            // taken the moment the first finishes, both readings would fall
            // within one tick. So the wait starts again from that moment.
            initialSampleAfterFlight_ = true;
            return;
        }
        fetchMetrics();
    });
}

void SystemMonitorService::stopMonitoring() {
    if (isMonitoring()) {
        TavrinLog::ui().info("Monitor: deja de medir");
    }
    // A sample already in flight is not called off. It still completes and clears sampleInFlight_,
    // without which later samples would be skipped.
    updateTimer_.cancel();
    initialSample_.cancel();
    initialSampleAfterFlight_ = false;
    cpuTrace_.set(MonitorTrace{});
    memoryTrace_.set(MonitorTrace{});
    memoryPressure_.set(std::nullopt);
}

void SystemMonitorService::scheduleTimer() {
    // Chosen from the current live count, so callers must update that count before they
    // reschedule.
    updateInterval_ = liveViewers_ > 0 ? liveInterval : interval;
    updateTimer_ = platform::Timer::every(runLoop_, updateInterval_, [this] { fetchMetrics(); });
}

void SystemMonitorService::refreshNow() {
    // Without a read time, fetchMetrics() treats the capacity as never read, and the sample may
    // wait for the new value.
    diskReadAt_.reset();
    if (sampleInFlight_) {
        // A single flag: several refreshes during one sample lead to one more sample, not a queue.
        sampleAgain_ = true;
        return;
    }
    fetchMetrics();
}

void SystemMonitorService::fetchMetrics() {
    if (sampleInFlight_) {
        return;
    }
    sampleInFlight_ = true;
    std::weak_ptr<Lifetime> weak = lifetime_;
    // The readers are captured as shared pointers so they live until the task ends, even if the
    // service is gone. Capturing this instead would leave the task with a dangling pointer.
    background_.run([weak, reader = reader_, thermal = thermal_, &loop = runLoop_] {
        auto readings = std::make_shared<Readings>();
        readings->memory = reader->readMemory();
        readings->ticks = reader->readProcessorTicks();
        readings->footprintMB = reader->readFootprintMB();
        if (thermal) {
            readings->thermal = thermal->thermalState();
        }
        loop.post([weak, readings] {
            if (auto lifetime = weak.lock()) {
                lifetime->service->readingsArrived(readings);
            }
        });
    });

    if (!capacity_) {
        return;
    }
    const double now = clock_.now();
    if (!diskReadAt_) {
        // A read already under way (one hanging on a network home) holds
        // nothing back: this sample goes on with the capacity it has.
        if (!isReadingDisk_) {
            // The holding read is for a capacity with no valid read time; later renewals run
            // beside the samples, which publish the old value meanwhile.
            startCapacityRead(/*holdsSample=*/true);
        }
    } else if (!isReadingDisk_ && std::abs(now - *diskReadAt_) >= diskCacheAge) {
        // A clock set back counts as an old reading too, or the capacity
        // would stand still until the clock caught up.
        startCapacityRead(/*holdsSample=*/false);
    }
}

void SystemMonitorService::startCapacityRead(bool holdsSample) {
    isReadingDisk_ = true;
    if (holdsSample) {
        waitsForCapacity_ = true;
        // Running out of time releases the sample but not isReadingDisk_, so a hanging read is not
        // joined by a second one.
        capacityWait_ = platform::Timer::after(runLoop_, firstCapacityWait, [this] {
            waitsForCapacity_ = false;
            finishSampleIfReady();
        });
    }
    std::weak_ptr<Lifetime> weak = lifetime_;
    background_.run([weak, reader = capacity_, &loop = runLoop_] {
        const DiskCapacity capacity = reader->readDiskCapacity();
        loop.post([weak, capacity] {
            if (auto lifetime = weak.lock()) {
                lifetime->service->capacityRead(capacity);
            }
        });
    });
}

void SystemMonitorService::capacityRead(DiskCapacity capacity) {
    diskReading_ = capacity;
    // The age counts from the end of the read, so a slow read does not arrive already old.
    diskReadAt_ = clock_.now();
    isReadingDisk_ = false;
    if (waitsForCapacity_) {
        waitsForCapacity_ = false;
        capacityWait_.cancel();
    }
    // If the capacity came first, nothing is pending and readingsArrived() finishes the sample
    // later. If it came after the wait ran out, the new value shows in the next sample to finish.
    finishSampleIfReady();
}

void SystemMonitorService::readingsArrived(std::shared_ptr<Readings> readings) {
    pendingReadings_ = std::move(readings);
    finishSampleIfReady();
}

void SystemMonitorService::finishSampleIfReady() {
    if (!pendingReadings_ || waitsForCapacity_) {
        return;
    }
    const auto readings = std::exchange(pendingReadings_, nullptr);
    // Must be cleared before the follow-up below, since fetchMetrics() returns at once while it is
    // set.
    sampleInFlight_ = false;
    finishSample(*readings);
    // The exchange clears the request even when monitoring has stopped, so it can't carry over to
    // a later start.
    if (std::exchange(initialSampleAfterFlight_, false) && isMonitoring()) {
        scheduleInitialSample();
    }
    if (std::exchange(sampleAgain_, false)) {
        fetchMetrics();
    }
}

void SystemMonitorService::finishSample(const Readings& readings) {
    std::optional<CPULoad> load;
    if (readings.ticks) {
        if (!previousTicks_) {
            previousTicks_ = readings.ticks;
        } else {
            load = cpuLoad(*readings.ticks, *previousTicks_);
            // Two readings within one tick keep the older one as the
            // baseline, so the next sample measures a real interval.
            if (load || !shareACore(*readings.ticks, *previousTicks_)) {
                previousTicks_ = readings.ticks;
            }
        }
    }
    const BatteryInfo battery = battery_ != nullptr ? battery_->batteryInfo().get() : BatteryInfo::unknown();
    // Without a new load the last published percentage stays, so a missing baseline or an
    // unreadable file does not show as a drop to zero.
    const double cpuUsage = load ? load->total() : metrics_->cpuUsagePercentage;
    const auto pressure = readings.memory.pressure;
    memoryPressure_.set(pressure);

    if (viewers_ >= 1) {
        const double now = clock_.now();
        if (load) {
            auto trace = cpuTrace_.get();
            trace.append({load->system, load->user}, now, MonitorTrace::Level::normal);
            cpuTrace_.set(std::move(trace));
        }
        // A total of zero means there is no usable memory reading, and a point drawn from it would
        // be false. The metrics below are published regardless.
        if (readings.memory.total > 0) {
            auto trace = memoryTrace_.get();
            trace.append({readings.memory.pressurePercentage}, now,
                         pressure.value_or(MonitorTrace::Level::normal));
            memoryTrace_.set(std::move(trace));
        }
    }

    const auto& memory = readings.memory;
    metrics_.set(SystemMetricsData{
        .ramActiveGB = memory.active,
        .ramInactiveGB = memory.inactive,
        .ramWiredGB = memory.wired,
        .ramFreeGB = memory.free,
        .ramTotalGB = memory.total,
        .ramPressurePercentage = memory.pressurePercentage,
        .ramUsedGB = memory.used,
        .diskTotalGB = diskReading_.totalGB,
        .diskAvailableGB = diskReading_.availableGB,
        .cpuUsagePercentage = cpuUsage,
        .batteryLevelPercentage = static_cast<double>(battery.percentage),
        .batteryIsCharging = battery.isCharging,
        .batteryIsPluggedIn = battery.isPluggedIn,
        .hasBattery = battery.hasBattery,
        .appMemoryUsageMB = readings.footprintMB,
        .memoryPressure = pressure,
    });
    thermalState_.set(readings.thermal);
}

// Averages percentages per core, not raw ticks. A core that gained 30 user, 10 system, 55 idle and
// 5 steal has a total of 100 and gives 30 % and 10 %; beside a second core that stood still, the
// result is 15 % and 5 %.
std::optional<CPULoad> SystemMonitorService::cpuLoad(const ProcessorTicks& current,
                                                     const ProcessorTicks& previous) {
    double userSum = 0;
    double systemSum = 0;
    int counted = 0;
    bool anyAdvanced = false;
    for (const auto& [number, now] : current.cores) {
        const auto before = previous.cores.find(number);
        // A core that has just appeared has no earlier counts to subtract, so it waits for the
        // next pair of readings.
        if (before == previous.cores.end()) {
            continue;
        }
        // A core in both readings always counts: one that stood still adds
        // 0 %, so it cannot lift the others' average.
        ++counted;
        const auto& then = before->second;
        const double user = advance(now.user, then.user) + advance(now.nice, then.nice);
        const double system = advance(now.system, then.system) + advance(now.irq, then.irq) +
                              advance(now.softirq, then.softirq);
        const double idle = advance(now.idle, then.idle) + advance(now.iowait, then.iowait);
        // Steal belongs to the elapsed time but to neither share, so user, system and idle need
        // not add up to 100 %.
        const double total = user + system + idle + advance(now.steal, then.steal);
        if (!(total > 0)) {
            continue;
        }
        anyAdvanced = true;
        userSum += user / total * 100;
        systemSum += system / total * 100;
    }
    // Also covers readings with no common core, so counted is at least 1 in the divisions below.
    if (!anyAdvanced) {
        return std::nullopt;
    }
    const double user = std::clamp(userSum / counted, 0.0, 100.0);
    // The upper bound is what user leaves free, so rounding can't push the two shares together
    // past 100.
    const double system = std::clamp(systemSum / counted, 0.0, 100.0 - user);
    return CPULoad{user, system};
}
