#pragma once

#include "Core/Modules/TavrinModule.h"
#include "Core/Modules/TavrinModuleManifest.h"
#include "Features/Monitor/Models/SystemMetricsData.h"
#include "Features/Monitor/ResourcePressureDetector.h"
#include "Features/Monitor/Services/MonitorSensors.h"
#include "Platform/Published.h"

#include <functional>
#include <memory>

class TavrinCore;

// The monitor in the module core. While running it watches every snapshot
// and the thermal state and publishes resource-pressure and low-disk events
// on the bus; its only output is events. The monitor samples by itself only
// while a view is open: the module adds a reading every 60 s while a
// connection needs it and the battery is not low, and one after a finished
// cleanup. The 60 s timer itself runs only while such a reading is needed
// (it follows the module layout, the modules that run and the battery).
// Main thread only.
class MonitorModule final : public TavrinModule {
public:
    // The module's inputs from the monitor engine; it reads the engine through nothing else.
    struct Sensors {
        // Each subscribes and answers the subscription; `metrics` and
        // `thermalState` deliver the current value at once.
        std::function<platform::Subscription(std::function<void(const SystemMetricsData&)>)> metrics;
        std::function<platform::Subscription(std::function<void(ThermalState)>)> thermalState;
        // Takes a fresh sample (the capacity cache forgotten).
        std::function<void()> refresh;
        // Ticks while subscribed; nothing runs once the subscription ends.
        std::function<platform::Subscription(std::function<void()>)> backgroundTick;

        // The shared monitor service: its snapshots, its thermal state (read
        // with each sample), its refresh, and a 60 s timer on its run loop.
        // Built anew on every call; without a shared service (a core tested
        // on its own) every input stays silent.
        static Sensors live();
    };

    static constexpr double backgroundInterval = 60;

    MonitorModule(TavrinCore& core, Sensors sensors);
    ~MonitorModule() override;
    MonitorModule(const MonitorModule&) = delete;
    MonitorModule& operator=(const MonitorModule&) = delete;

    const TavrinModuleManifest& manifest() const override { return manifest_; }
    void activate() override;
    void deactivate() override;

    bool isRunning() const { return !subscriptions_.empty(); }
    // Not on a low battery, and only while a connection that starts here is on.
    bool needsBackgroundReading() const;
    const ResourcePressureDetector& detector() const { return detector_; }

private:
    void publish(const std::vector<TavrinEvent>& events);
    // Keeps the background timer running exactly while a reading is needed.
    void followBackgroundNeed();

    TavrinModuleManifest manifest_;
    TavrinCore& core_;
    Sensors sensors_;
    ResourcePressureDetector detector_;
    platform::SubscriptionSet subscriptions_;
    // Only while needsBackgroundReading(): an idle machine runs no timer for us.
    platform::Subscription backgroundTick_;
    std::optional<ThermalState> lastThermal_;
    // Handlers hold the module through this, never the module itself.
    std::shared_ptr<MonitorModule*> self_;
};
