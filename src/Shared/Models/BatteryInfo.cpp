/*
 * Turns the platform's loose key-value descriptions of power sources into one checked battery
 * state. The lookup picks the first internal battery, reads each value through a typed helper that
 * gives nothing on a mismatch, and fills each gap with a default, so a caller gets a complete
 * value whatever the input.
 */
#include "Shared/Models/BatteryInfo.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

constexpr const char* kACPower = "AC Power";

// The key must exist and its variant must hold exactly `T`: nothing is converted, so a capacity
// stored as a double is not found as an `std::int64_t`.
template <class T> std::optional<T> entry(const PowerSourceDescription& description, const std::string& key) {
    const auto it = description.find(key);
    if (it == description.end()) {
        return std::nullopt;
    }
    if (const T* value = std::get_if<T>(&it->second)) {
        return *value;
    }
    return std::nullopt;
}

} // namespace

BatteryInfo::BatteryInfo(int percentage, bool isCharging, bool isPluggedIn, std::string powerSource,
                         bool hasBattery)
    : percentage(std::clamp(percentage, 0, 100)), isCharging(isCharging), isPluggedIn(isPluggedIn),
      powerSource(std::move(powerSource)), hasBattery(hasBattery) {}

BatteryInfo BatteryInfo::unknown() {
    return BatteryInfo(100, false, true, kACPower, false);
}

BatteryInfo BatteryInfo::internalBattery(const std::vector<PowerSourceDescription>& descriptions) {
    const auto battery = std::find_if(descriptions.begin(), descriptions.end(), [](const auto& description) {
        return entry<std::string>(description, "Type") == "InternalBattery";
    });
    if (battery == descriptions.end()) {
        return unknown();
    }

    const std::int64_t current = entry<std::int64_t>(*battery, "Current Capacity").value_or(100);
    const std::int64_t maximum = entry<std::int64_t>(*battery, "Max Capacity").value_or(100);
    std::string state = entry<std::string>(*battery, "Power Source State").value_or(kACPower);
    const bool charging = entry<bool>(*battery, "Is Charging").value_or(false);

    int percentage = 100;
    // A maximum of zero or less would make the ratio meaningless, so the percentage stays 100.
    // Otherwise the fraction is dropped: 4999 of 10000 gives 49.99 and so 49.
    if (maximum >= 1) {
        // Clamped before the conversion so that absurd capacities cannot overflow an int.
        const double ratio = static_cast<double>(current) / static_cast<double>(maximum) * 100.0;
        percentage = static_cast<int>(std::trunc(std::clamp(ratio, 0.0, 100.0)));
    }
    // Compared before `state` is moved from in the next statement.
    const bool pluggedIn = state == kACPower;
    return BatteryInfo(percentage, charging, pluggedIn, std::move(state), true);
}
