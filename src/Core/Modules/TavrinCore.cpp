/*
 * Wires the bus, action center, context and connections engine over one registry, then drives
 * launch and turns battery readings into context flags.
 */
#include "Core/Modules/TavrinCore.h"

#include "Core/Modules/ModuleRegistry.h"
#include "Shared/Models/BatteryInfo.h"

// The engine is declared after the bus, actions and context, so all three exist when it receives
// them.
TavrinCore::TavrinCore(ModuleRegistry& registry, ConnectionsEngine::FallbackNotice fallbackNotice)
    : registry_(registry), bus_(registry), actions_(registry),
      connections_(registry, bus_, actions_, context_, std::move(fallbackNotice)) {}

void TavrinCore::start(const std::vector<std::shared_ptr<TavrinModule>>& modules,
                       const CoreQuickActions& coreActions) {
    if (isStarted_) {
        return;
    }
    // Set before the work below, so a call made from within a module's registration returns early.
    isStarted_ = true;
    coreActions.registerIn(actions_);
    // Listening before any module starts, so a module's first events count.
    connections_.start();
    for (const auto& module : modules) {
        registry_.registerModule(module);
    }
}

void TavrinCore::observeBattery(platform::Published<BatteryInfo>& batteryInfo) {
    subscriptions_.add(batteryInfo.subscribe([this](const BatteryInfo& info) { applyBattery(info); }));
}

void TavrinCore::applyBattery(const BatteryInfo& info) {
    const bool onBattery = info.hasBattery && !info.isPluggedIn;
    // At 20 percent unplugged this is true, at 21 false; plugged in, it is false at any charge.
    const bool lowBattery = onBattery && info.percentage <= lowBatteryPercent;
    context_.isOnBattery.setIfChanged(onBattery);
    context_.isLowBattery.setIfChanged(lowBattery);
}
