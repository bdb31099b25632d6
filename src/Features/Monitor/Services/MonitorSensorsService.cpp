/*
 * Samples the machine while at least one view is open and publishes the rates and traces. The
 * first beginViewing samples at once and starts a timer. Each sample gathers window owners on the
 * main thread, runs the readers in the background and returns through the main loop to apply,
 * which compares it with the previous reading. A flag keeps samples from overlapping, and a
 * generation number exposes readings from a viewing that has ended. The last endViewing stops the
 * timer and clears the baselines.
 */
#include "Features/Monitor/Services/MonitorSensorsService.h"

#include "Features/Monitor/Services/DrmBusyReader.h"
#include "Features/Monitor/Services/MonitorApplications.h"
#include "Features/Monitor/Services/ProcApplicationsSampler.h"
#include "Features/Monitor/Services/ProcDiskstatsReader.h"
#include "Features/Monitor/Services/ProcNetDevReader.h"
#include "Features/Monitor/Services/ThermalZonesReader.h"
#include "Platform/Background.h"
#include "Platform/Clock.h"
#include "Platform/RunLoop.h"

#include <cassert>
#include <utility>

// What one sample read, on the background thread.
struct MonitorSensorsService::Reading final {
    std::uint64_t generation = 0;
    // Wall-clock time, used to place points in the traces; intervals are measured with
    // `monotonic`, which changes to the system's date do not disturb.
    double date = 0;
    double monotonic = 0;
    std::optional<double> gpu;
    ThermalState thermal = ThermalState::nominal;
    bool thermalSensed = true;
    std::optional<DiskCounters> disks;
    std::optional<NetworkCounters> network;
    bool sampledApplications = false;
    // Tells apply that the process reader started afresh, so these samples must not be compared
    // with the earlier ones.
    bool forgotProcesses = false;
    std::vector<ProcessSample> samples;
};

MonitorSensorsService::Readers
MonitorSensorsService::procReaders(std::shared_ptr<platform::KernelFiles> files) {
    return Readers{std::make_shared<DrmBusyReader>(files), std::make_shared<ProcNetDevReader>(files),
                   std::make_shared<ProcApplicationsSampler>(files),
                   std::make_shared<ProcDiskstatsReader>(files), std::make_shared<ThermalZonesReader>(files)};
}

MonitorSensorsService::MonitorSensorsService(Readers readers, platform::Workspace& workspace,
                                             platform::Clock& clock, platform::RunLoop& mainLoop,
                                             platform::Background& background)
    : readers_(std::make_shared<Readers>(std::move(readers))), workspace_(workspace), clock_(clock),
      mainLoop_(mainLoop), background_(background), self_(std::make_shared<MonitorSensorsService*>(this)) {
    // sample() calls all five readers without checking them for null.
    assert(readers_->gpu && readers_->interfaces && readers_->processes && readers_->disks &&
           readers_->thermalState);
}

// The timer and the returning sample hold the shared cell only weakly and check the pointer in it,
// so a reading that arrives after destruction is dropped.
MonitorSensorsService::~MonitorSensorsService() {
    *self_ = nullptr;
}

// Views are counted: only the first one starts the timer, and each call needs its own endViewing.
void MonitorSensorsService::beginViewing() {
    ++viewers_;
    if (timer_ != nullptr) {
        return;
    }
    // If a sample from the previous viewing is still in flight, this returns without doing
    // anything; apply then starts the new sample when the old one comes back.
    sample();
    std::weak_ptr<MonitorSensorsService*> weak = self_;
    timer_ = std::make_unique<platform::Timer>(platform::Timer::every(mainLoop_, interval, [weak] {
        if (const auto self = weak.lock(); self && *self != nullptr) {
            (*self)->sample();
        }
    }));
}

void MonitorSensorsService::endViewing() {
    const int n = viewers_ - 1;
    // The count stops at 0, so a surplus call cannot make the next beginViewing count for nothing.
    viewers_ = n > 0 ? n : 0;
    if (n > 0) {
        return;
    }
    // An empty timer_ is also what tells beginViewing to start again.
    timer_.reset();
    reset();
}

void MonitorSensorsService::reset() {
    gpuUsage.set(std::nullopt);
    network.set(std::nullopt);
    diskActivity.set(std::nullopt);
    processUsages.set({});
    gpuTrace.set(MonitorTrace{});
    diskTrace.set(MonitorTrace{});
    networkTrace.set(MonitorTrace{});
    // Without these baselines the first reading of the next viewing yields no rates, instead of an
    // average over the time nobody was looking.
    lastDiskCounters_.reset();
    lastCounters_.reset();
    lastDate_.reset();
    lastProcessDate_.reset();
    lastSamples_.clear();
    // A sample in flight belongs to the old viewing and is dropped on return;
    // until then no other starts, so the readers never run twice at once.
    ++generation_;
    // Nobody looks: the descriptors kept for the next sample go back now,
    // not when the next viewing begins.
    releasePending_ = true;
    // With a sample in flight the background task may be using the process reader, so the release
    // is left to apply.
    if (!inFlight_) {
        releaseProcesses();
    }
}

void MonitorSensorsService::releaseProcesses() {
    // Between samples the readers are nobody else's (the one in flight came
    // back through the run loop), and closing descriptors never waits.
    releasePending_ = false;
    readers_->processes->forgetProcesses();
}

std::vector<ProcessUsage> MonitorSensorsService::topProcesses() const {
    // Ranks the usages last published and takes no reading of its own.
    return ProcessRanking::ranked(processUsages.get(), MonitorFocus::cpu);
}

void MonitorSensorsService::sample() {
    if (inFlight_) {
        return;
    }
    const double monotonic = clock_.monotonic();
    // Applications follow an interval of their own, counted from the last applied application
    // sample; without one they are due at once.
    const bool applicationsDue = !lastProcessDate_ || monotonic - *lastProcessDate_ >= processInterval;
    // With no baseline, or after too long a gap, the process reader is told to start afresh.
    const bool forgetProcesses =
        applicationsDue && (!lastProcessDate_ || monotonic - *lastProcessDate_ > forgetProcessesAfter);
    // The window owners and their names come from the workspace, which lives
    // on this thread; the reading of /proc goes to the background.
    std::vector<ApplicationRoot> roots;
    if (applicationsDue) {
        roots = applicationRoots(workspace_);
    }
    // Set before the hand-over and cleared only in apply, so timer ticks in between do nothing.
    inFlight_ = true;
    // The task's own copy of the shared pointer keeps the readers alive if the service is
    // destroyed meanwhile.
    auto readers = readers_;
    const auto generation = generation_;
    const double date = clock_.now();
    std::weak_ptr<MonitorSensorsService*> weak = self_;
    background_.deliver<Reading>(
        mainLoop_,
        [readers, roots = std::move(roots), applicationsDue, forgetProcesses, generation, date, monotonic] {
            Reading reading;
            reading.generation = generation;
            reading.date = date;
            reading.monotonic = monotonic;
            reading.gpu = readers->gpu->usage();
            reading.thermal = readers->thermalState->thermalState();
            // Must follow thermalState(), since the answer refers to that last call.
            reading.thermalSensed = readers->thermalState->hasSensors();
            reading.disks = readers->disks->counters();
            reading.network = readers->interfaces->counters();
            if (applicationsDue) {
                if (forgetProcesses) {
                    readers->processes->forgetProcesses();
                    reading.forgotProcesses = true;
                }
                reading.sampledApplications = true;
                reading.samples = readers->processes->samples(roots);
            }
            return reading;
        },
        [weak](Reading reading) {
            if (const auto self = weak.lock(); self && *self != nullptr) {
                (*self)->apply(std::move(reading));
            }
        });
}

void MonitorSensorsService::apply(Reading reading) {
    // Cleared before the generation check, because the sample() call below would otherwise return
    // at once.
    inFlight_ = false;
    if (reading.generation != generation_) {
        // Read for a viewing that ended; a new one waits for no tick.
        if (releasePending_) {
            // Has to come before the new sample, which takes the readers to the background thread
            // again.
            releaseProcesses();
        }
        if (isMeasuring()) {
            sample();
        }
        return;
    }
    const double now = reading.monotonic;
    // The first reading gets 0, an interval for which both `between` functions give no rate.
    const double elapsed = lastDate_ ? now - *lastDate_ : 0;

    gpuUsage.set(reading.gpu);
    if (reading.gpu) {
        auto trace = gpuTrace.get();
        trace.append({*reading.gpu}, reading.date, MonitorTrace::Level::normal);
        gpuTrace.set(std::move(trace));
    }

    thermal.set(monitorThermalFromState(reading.thermal));
    thermalSensed.set(reading.thermalSensed);

    if (lastDiskCounters_ && reading.disks) {
        // When a counter went down there is no rate: the activity shown stays as it was and the
        // trace gains no point.
        if (const auto rate = DiskActivity::between(*lastDiskCounters_, *reading.disks, elapsed)) {
            diskActivity.set(*rate);
            auto trace = diskTrace.get();
            trace.append({rate->readBytesPerSecond, rate->writeBytesPerSecond}, reading.date,
                         MonitorTrace::Level::normal);
            diskTrace.set(std::move(trace));
        }
    }
    // Replaced even by an absent reading. If disks are counted at 0 s, fail at 2 s and are counted
    // again at 4 s, the reading at 4 s is only a baseline and the next one gives a rate.
    lastDiskCounters_ = std::move(reading.disks);

    if (lastCounters_ && reading.network) {
        if (const auto rate = NetworkRate::between(*lastCounters_, *reading.network, elapsed)) {
            network.set(*rate);
            auto trace = networkTrace.get();
            trace.append({rate->downBytesPerSecond, rate->upBytesPerSecond}, reading.date,
                         MonitorTrace::Level::normal);
            networkTrace.set(std::move(trace));
        }
    }
    lastCounters_ = std::move(reading.network);

    // Advances with every applied reading, as the counters do, so `elapsed` spans exactly the two
    // readings compared.
    lastDate_ = now;

    if (!reading.sampledApplications) {
        return;
    }
    if (reading.forgotProcesses) {
        // Counted afresh, the sums may differ from the last by more than
        // the interval's use: this reading is a new baseline.
        lastSamples_.clear();
    }
    if (!lastSamples_.empty() && lastProcessDate_) {
        // Measured from the last application sample, not with `elapsed`: dividing 10 seconds of
        // use by a 2-second tick would show five times the real figure.
        processUsages.set(ProcessRanking::usages(lastSamples_, reading.samples, now - *lastProcessDate_));
    }
    // Kept even when nothing was published, so that a first or fresh reading serves as the
    // baseline for the next.
    lastSamples_ = std::move(reading.samples);
    lastProcessDate_ = now;
}
