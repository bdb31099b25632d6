#include "Core/SystemServices/BatteryHardwareService.h"

#include "Core/Architecture/TavrinLog.h"
#include "Platform/PowerSources.h"
#include "Platform/RunLoop.h"

#include <string>
#include <type_traits>

// The stand-in and the model describe a power source with the same map, so
// the descriptions pass from one to the other without a copy per key.
static_assert(std::is_same_v<platform::PowerSourceDescription, PowerSourceDescription>);

BatteryHardwareService::BatteryHardwareService(platform::PowerSources& powerSources,
                                               platform::RunLoop& runLoop)
    : powerSources_(powerSources), runLoop_(runLoop),
      lifetime_(std::make_shared<BatteryHardwareService*>(this)) {
    refreshBatteryInfo();
    setupPowerNotificationObserver();
}

BatteryHardwareService::~BatteryHardwareService() {
    stopObserver();
}

void BatteryHardwareService::refreshBatteryInfo() {
    const auto sources = powerSources_.copyPowerSources();
    if (!sources) {
        // No power information at all: the machine counts as one on mains
        // without a battery, published as it is and not worth a log line.
        batteryInfo_.set(BatteryInfo::unknown());
        return;
    }
    const BatteryInfo next = BatteryInfo::internalBattery(*sources);
    if (next == batteryInfo_.get()) {
        return;
    }
    batteryInfo_.set(next);
    const std::string level = next.hasBattery ? std::to_string(next.percentage) + "%" : std::string("no hay");
    TavrinLog::power().debug("Batería: %{public}s | cargando: %{bool}d | fuente: %{public}s", level,
                             next.isCharging, next.powerSource);
}

void BatteryHardwareService::setupPowerNotificationObserver() {
    observing_ =
        powerSources_.startObserving([weak = std::weak_ptr<BatteryHardwareService*>(lifetime_), this] {
            // The notification only says that something changed; the whole state
            // is read again once the notifier's callback is done.
            runLoop_.post([weak] {
                if (auto self = weak.lock()) {
                    (*self)->refreshBatteryInfo();
                }
            });
        });
}

void BatteryHardwareService::stopObserver() {
    if (observing_) {
        powerSources_.stopObserving();
        observing_ = false;
    }
}
