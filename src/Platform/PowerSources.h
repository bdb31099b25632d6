#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// One power source as the system describes it: "Type" ("InternalBattery",
// "UPS"), "Current Capacity", "Max Capacity", "Is Charging", "Power Source
// State" ("AC Power" or "Battery Power") and whatever else a backend knows.
using PowerSourceValue = std::variant<bool, std::int64_t, double, std::string>;
using PowerSourceDescription = std::map<std::string, PowerSourceValue>;

// The machine's batteries and power supply. Main thread only.
class PowerSources {
public:
    virtual ~PowerSources() = default;

    // The power sources that power the machine itself (a mouse's battery is
    // not one); none when the system gives no power information at all.
    virtual std::optional<std::vector<PowerSourceDescription>> copyPowerSources() = 0;

    // `onChange` runs on the main thread after something about the power
    // sources may have changed; a burst of changes may be told once. False
    // when the system cannot tell changes (the sources can still be read).
    virtual bool startObserving(std::function<void()> onChange) = 0;
    virtual void stopObserving() = 0;
};

} // namespace platform
