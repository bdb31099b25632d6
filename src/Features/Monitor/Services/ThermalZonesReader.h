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
    friend bool operator==(const ThermalSensor&, const ThermalSensor&) = default;
};

// The state one reading puts a sensor in: fair at its passive trip, serious
// at its hot trip (hwmon: max), critical at its critical trip (hwmon: crit);
// nominal below them or without limits.
ThermalState gradeTemperature(const ThermalSensor& sensor, long long milliCelsius);

// The thermal state from the thermal zones (trip points) and hwmon
// (temp*_max, temp*_crit): the worst sensor. hwmon's `drivetemp` is skipped:
// reading it can keep disks from spinning down. The sensors and their limits
// are found on the first reading and again every minute of readings; each
// reading then only reads the temperatures.
class ThermalZonesReader final : public ThermalStateReading {
public:
    explicit ThermalZonesReader(std::shared_ptr<platform::KernelFiles> files, std::string sysRoot = "/sys");
    ThermalState thermalState() override;

    // The sensors with at least one limit, as found now.
    std::vector<ThermalSensor> findSensors();

private:
    std::shared_ptr<platform::KernelFiles> files_;
    std::string sysRoot_;
    std::vector<ThermalSensor> sensors_;
    int readingsSinceSearch_ = -1;
};
