/*
 * Turns the monitor's readings into events on the core's bus, and asks for readings in the
 * background while an enabled connection depends on them. Metrics and thermal states pass through
 * one detector, whose events publish() sends out. Layout, running modules and battery state lead
 * to followBackgroundNeed(), which starts or stops the periodic refresh. The sensors are a set of
 * functions, so the module itself does not depend on the service being installed.
 */
#include "Features/Monitor/MonitorModule.h"

#include "Core/Modules/ModuleRegistry.h"
#include "Core/Modules/TavrinConnectionID.h"
#include "Core/Modules/TavrinCore.h"
#include "Core/Modules/TavrinModuleLayout.h"
#include "Features/Monitor/Services/SystemMonitorService.h"
#include "Platform/RunLoop.h"

#include <utility>

namespace {

const TavrinParticipant kMonitor = TavrinParticipant::module(TavrinModuleID::monitor);

} // namespace

// Starts from sensors that do nothing, which is what callers get when no service is installed.
// Otherwise each function is replaced by one that reaches the service. The metrics and thermal
// functions hold a reference to it, so they must not be called after it is gone.
MonitorModule::Sensors MonitorModule::Sensors::live() {
    Sensors sensors{
        .metrics = [](auto) { return platform::Subscription(); },
        .thermalState = [](auto) { return platform::Subscription(); },
        .refresh = [] {},
        .backgroundTick = [](auto) { return platform::Subscription(); },
    };
    if (!SystemMonitorService::hasShared()) {
        return sensors;
    }
    auto& service = SystemMonitorService::shared();
    sensors.metrics = [&service](std::function<void(const SystemMetricsData&)> handler) {
        return service.metrics().subscribe(std::move(handler));
    };
    sensors.thermalState = [&service](std::function<void(ThermalState)> handler) {
        return service.thermalState().subscribe(
            [handler = std::move(handler)](const ThermalState& state) { handler(state); });
    };
    sensors.refresh = [] {
        // The service may be gone by the time a late caller asks.
        if (SystemMonitorService::hasShared()) {
            SystemMonitorService::shared().refreshNow();
        }
    };
    sensors.backgroundTick = [&loop = service.runLoop()](std::function<void()> tick) {
        // The run loop has no tolerance to give; a minute between readings
        // does not need one.
        auto timer = std::make_shared<platform::Timer>(
            platform::Timer::every(loop, backgroundInterval, std::move(tick)));
        return platform::Subscription([timer] { timer->cancel(); });
    };
    return sensors;
}

// self_ is a shared pointer to a raw pointer to this module. Callbacks hold it weakly, so once the
// module is destroyed a late call finds nothing to lock and does nothing.
MonitorModule::MonitorModule(TavrinCore& core, Sensors sensors)
    : manifest_(TavrinModuleManifest::manifest(TavrinModuleID::monitor)), core_(core),
      sensors_(std::move(sensors)), self_(std::make_shared<MonitorModule*>(this)) {}

MonitorModule::~MonitorModule() {
    subscriptions_.cancelAll();
    backgroundTick_.cancel();
}

void MonitorModule::activate() {
    // A new detector and no last thermal state, so that a second activation is not judged against
    // what the previous one saw.
    detector_ = ResourcePressureDetector();
    lastThermal_.reset();
    std::weak_ptr<MonitorModule*> weak = self_;

    subscriptions_.add(sensors_.metrics([weak](const SystemMetricsData& metrics) {
        if (auto self = weak.lock()) {
            (*self)->publish((*self)->detector_.events(metrics));
        }
    }));
    subscriptions_.add(sensors_.thermalState([weak](ThermalState state) {
        auto self = weak.lock();
        // A repeated state is dropped before it reaches the detector. After activation the last
        // state is empty and equals none, so the first one gets through.
        if (!self || (*self)->lastThermal_ == state) {
            return;
        }
        (*self)->lastThermal_ = state;
        (*self)->publish((*self)->detector_.events(state));
    }));
    // The need changes with the layout (modules and connection switches), the
    // battery, and the modules that run: one registered after us (we start as
    // soon as we are registered) changes no layout yet may complete a connection.
    subscriptions_.add(core_.registry().layoutPublisher().subscribe([weak](const TavrinModuleLayout&) {
        if (auto self = weak.lock()) {
            (*self)->followBackgroundNeed();
        }
    }));
    subscriptions_.add(
        core_.registry().runningPublisher().subscribe([weak](const ModuleRegistry::ModuleSet&) {
            if (auto self = weak.lock()) {
                (*self)->followBackgroundNeed();
            }
        }));
    subscriptions_.add(core_.context().isLowBattery.subscribe([weak](const bool&) {
        if (auto self = weak.lock()) {
            (*self)->followBackgroundNeed();
        }
    }));
    // Freed space would otherwise show up only at the next sample. Other events on the bus are
    // ignored.
    subscriptions_.add(core_.bus().subscribe(kMonitor, [weak](const TavrinEvent& event) {
        // Whatever was freed, the disk figures are stale now.
        if (auto self = weak.lock(); self && event.is<TavrinEvent::CleanupFinished>()) {
            (*self)->sensors_.refresh();
        }
    }));
}

void MonitorModule::deactivate() {
    // The subscriptions go first, since their callbacks could start the tick again.
    subscriptions_.cancelAll();
    backgroundTick_.cancel();
}

// Brings the tick in line with the current need. It can be called after any change, however often,
// because it does nothing when the tick is already as it should be.
void MonitorModule::followBackgroundNeed() {
    if (!needsBackgroundReading()) {
        backgroundTick_.cancel();
        return;
    }
    // A running tick is left alone. Restarting it on each layout change would begin the interval
    // anew and could put the next reading off again and again.
    if (backgroundTick_.isActive()) {
        return;
    }
    std::weak_ptr<MonitorModule*> weak = self_;
    backgroundTick_ = sensors_.backgroundTick([weak] {
        // The need is checked once more at each tick, so one that has lapsed costs no reading.
        if (auto self = weak.lock(); self && (*self)->needsBackgroundReading()) {
            (*self)->sensors_.refresh();
        }
    });
}

// True when the battery is not low and at least one enabled connection starts from the monitor. A
// low battery overrules the connections, so it is tested before the search.
bool MonitorModule::needsBackgroundReading() const {
    if (core_.context().isLowBattery.get()) {
        return false;
    }
    for (const auto id : TavrinConnectionIDs::allCases) {
        if (TavrinConnectionIDs::from(id) == TavrinModuleID::monitor &&
            core_.registry().isConnectionEnabled(id)) {
            return true;
        }
    }
    return false;
}

void MonitorModule::publish(const std::vector<TavrinEvent>& events) {
    for (const auto& event : events) {
        core_.bus().publish(event, kMonitor);
    }
}
