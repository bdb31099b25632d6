#pragma once

#include "Features/Monitor/Services/MonitorSensors.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class KernelFiles;
}

// One temperature sensor with the limits the kernel gives it, in
// millidegrees Celsius.
struct ThermalSensor final {
    std::string path; // the file its temperature is read from
    std::optional<long long> passive;
    std::optional<long long> hot;
    std::optional<long long> critical;
    // The runtime power state of the hwmon chip's device ("suspended" while
    // it sleeps); empty for a thermal zone.
    std::string powerStatus;
    friend bool operator==(const ThermalSensor&, const ThermalSensor&) = default;
};

// The state one reading puts a sensor in: fair at its passive trip, serious
// at its hot trip (hwmon: max), critical at its critical trip (hwmon: crit);
// nominal below them or without limits.
ThermalState gradeTemperature(const ThermalSensor& sensor, long long milliCelsius);

// The thermal state from the thermal zones (trip points) and hwmon
// (temp*_max, temp*_crit): the worst sensor. hwmon's `drivetemp` is skipped:
// reading it can keep disks from spinning down. Nor is a chip whose device
// sleeps (a graphics card in runtime suspend) asked anything: reading its
// sensors would wake it; it counts again once its device is awake. The
// sensors and their limits are found on the first reading and again every
// minute of readings; each reading then only reads the temperatures (and the
// power state of the chips that have one).
class ThermalZonesReader final : public ThermalStateReading {
public:
    explicit ThermalZonesReader(std::shared_ptr<platform::KernelFiles> files, std::string sysRoot = "/sys");
    ThermalState thermalState() override;
    // A chip asleep counts: its sensors are there, only not asked now.
    bool hasSensors() override { return !sensors_.empty() || !sleeping_.empty(); }

    // The sensors with at least one limit, as found now; those of a chip
    // asleep now are left out (and looked for when it wakes).
    std::vector<ThermalSensor> findSensors();

private:
    // A chip found asleep: its sensors are looked for once it wakes.
    struct SleepingChip final {
        std::string folder;
        std::string powerStatus;
    };

    std::vector<ThermalSensor> chipSensors(const std::string& folder, const std::string& powerStatus);
    bool asleep(const std::string& powerStatus);

    std::shared_ptr<platform::KernelFiles> files_;
    std::string sysRoot_;
    std::vector<ThermalSensor> sensors_;
    std::vector<SleepingChip> sleeping_;
    int readingsSinceSearch_ = -1;
};
