#pragma once

#include "Platform/PowerSources.h"

#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform::sysfs {

inline constexpr const char* kPowerSupplyRoot = "/sys/class/power_supply";

// One folder under /sys/class/power_supply: its name and the attribute files
// that matter here ("type", "scope", "status", "online", "capacity"…),
// trimmed of their line ends. Missing files are missing keys.
struct PowerSupply {
    std::string name;
    std::map<std::string, std::string> attributes;
};

// Reads every supply under `root`, in name order. None when `root` cannot be
// listed (no power-supply class at all); unreadable attributes count as missing.
std::optional<std::vector<PowerSupply>> readPowerSupplies(const std::filesystem::path& root);

// The descriptions of the sources that power the machine: each system battery
// as "InternalBattery", each UPS as "UPS". Batteries of devices (mice,
// keyboards, headsets: scope "Device") and empty battery bays are left out.
// Mains and USB supplies are not sources themselves; whether one is online
// decides the "Power Source State" of the batteries.
std::vector<PowerSourceDescription> powerSourceDescriptions(const std::vector<PowerSupply>& supplies);

// Whether a kernel uevent datagram ("change@/devices/…\0ACTION=change\0…")
// is about a power supply.
bool isPowerSupplyUevent(std::span<const char> datagram);

} // namespace platform::sysfs
