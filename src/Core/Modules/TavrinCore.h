#pragma once

#include "Core/Architecture/SharedInstance.h"
#include "Core/Modules/ConnectionsEngine.h"
#include "Core/Modules/CoreQuickActions.h"
#include "Core/Modules/TavrinActionCenter.h"
#include "Core/Modules/TavrinContext.h"
#include "Core/Modules/TavrinEventBus.h"
#include "Core/Modules/TavrinModule.h"
#include "Platform/Published.h"

#include <memory>
#include <vector>

class ModuleRegistry;
struct BatteryInfo;

// The one object through which the modules reach one another: owns the bus,
// the action center, the shared context and the connections engine over the
// given registry, starts them once at launch and feeds the battery state
// into the context. There is no stop: modules start and stop one by one
// through the registry. Main thread only.
class TavrinCore final : public SharedInstance<TavrinCore> {
public:
    // A battery-powered machine at or below this charge counts as low.
    static constexpr int lowBatteryPercent = 20;

    // The registry must outlive the core. `fallbackNotice` receives the
    // notices the notch does not take (the system notice poster in the
    // application).
    explicit TavrinCore(ModuleRegistry& registry, ConnectionsEngine::FallbackNotice fallbackNotice = {});
    TavrinCore(const TavrinCore&) = delete;
    TavrinCore& operator=(const TavrinCore&) = delete;

    ModuleRegistry& registry() { return registry_; }
    TavrinEventBus& bus() { return bus_; }
    TavrinActionCenter& actions() { return actions_; }
    TavrinContext& context() { return context_; }
    ConnectionsEngine& connections() { return connections_; }
    bool isStarted() const { return isStarted_; }

    // Once only: installs the core's two actions, starts the connections
    // engine, then registers the modules in order, each starting (if at all)
    // during its own registration. A second call changes nothing.
    void start(const std::vector<std::shared_ptr<TavrinModule>>& modules,
               const CoreQuickActions& coreActions);

    // The context's battery flags follow the readings from now on, each
    // written only when it changes. The publisher must outlive the core or
    // the subscription, and deliver on the main thread.
    void observeBattery(platform::Published<BatteryInfo>& batteryInfo);
    // One reading, as the battery subscription applies it.
    void applyBattery(const BatteryInfo& info);

private:
    ModuleRegistry& registry_;
    TavrinEventBus bus_;
    TavrinActionCenter actions_;
    TavrinContext context_;
    ConnectionsEngine connections_;
    bool isStarted_ = false;
    platform::SubscriptionSet subscriptions_;
};
