#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

// One power source as the platform describes it: its keys ("Type",
// "Current Capacity", "Power Source State"...) and values of whatever type
// the platform gave.
using PowerSourceValue = std::variant<bool, std::int64_t, double, std::string>;
using PowerSourceDescription = std::map<std::string, PowerSourceValue>;

// The battery and power state at one moment.
struct BatteryInfo final {
    int percentage = 100;
    bool isCharging = false;
    bool isPluggedIn = true;
    std::string powerSource = "AC Power";
    bool hasBattery = false;

    // `percentage` is clamped to 0...100.
    BatteryInfo(int percentage, bool isCharging, bool isPluggedIn, std::string powerSource, bool hasBattery);

    // A machine without an internal battery, and the value before the first reading.
    static BatteryInfo unknown();

    // The first internal battery of `descriptions`, or `unknown()` when there is
    // none. Entries of the wrong type count as missing. Never fails.
    static BatteryInfo internalBattery(const std::vector<PowerSourceDescription>& descriptions);

    friend bool operator==(const BatteryInfo&, const BatteryInfo&) = default;
};
