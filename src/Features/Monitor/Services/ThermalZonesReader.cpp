/*
 * Grades the machine's heat by comparing each sensor with its own limits and keeping the worst
 * grade. thermalState drives the work: it calls findSensors from time to time, moves chips that
 * woke from sleeping_ to sensors_, then reads and grades what is awake. A chip's power state is
 * read before its limits and temperatures, and that order must stay, since those reads would wake
 * it. findSensors also rebuilds sleeping_, so its result and that list belong together. State is
 * kept between calls without a lock, so calls must not overlap.
 */
#include "Features/Monitor/Services/ThermalZonesReader.h"

#include "Features/Monitor/Services/SensorText.h"
#include "Platform/KernelFiles.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <utility>

namespace {

// Sensors come and go rarely (a module loaded, a dock plugged in): looking
// for them again once a minute of readings is enough.
constexpr int kReadingsPerSearch = 60;

// The value stays in millidegrees, 45000 being 45 °C. A failed read gives nothing rather than 0,
// so callers can skip it.
std::optional<long long> readMilli(platform::KernelFiles& files, const std::string& path) {
    const auto text = files.read(path, 64);
    if (!text) {
        return std::nullopt;
    }
    return sensortext::toSigned(sensortext::trim(*text));
}

bool hasLimit(const ThermalSensor& sensor) {
    return sensor.passive || sensor.hot || sensor.critical;
}

// Keeps the lowest of several trips of one kind: 95000 and then 90000 leave 90000. An empty limit
// takes the first value.
void lower(std::optional<long long>& limit, long long value) {
    limit = limit ? std::min(*limit, value) : value;
}

} // namespace

// Tested from the gravest limit down, and reaching a limit exactly counts. With hot 80000 and
// critical 95000, a reading of 79999 is nominal, 80000 serious and 95000 critical.
ThermalState gradeTemperature(const ThermalSensor& sensor, long long milliCelsius) {
    if (sensor.critical && milliCelsius >= *sensor.critical) {
        return ThermalState::critical;
    }
    if (sensor.hot && milliCelsius >= *sensor.hot) {
        return ThermalState::serious;
    }
    if (sensor.passive && milliCelsius >= *sensor.passive) {
        return ThermalState::fair;
    }
    return ThermalState::nominal;
}

ThermalZonesReader::ThermalZonesReader(std::shared_ptr<platform::KernelFiles> files, std::string sysRoot)
    : files_(std::move(files)), sysRoot_(std::move(sysRoot)) {}

std::vector<ThermalSensor> ThermalZonesReader::findSensors() {
    std::vector<ThermalSensor> found;
    auto zones = files_->list(sysRoot_ + "/class/thermal");
    // Makes the result independent of the order in which the folder is listed. The order is by
    // text, so thermal_zone10 comes before thermal_zone2.
    std::sort(zones.begin(), zones.end());
    for (const auto& zone : zones) {
        if (!zone.starts_with("thermal_zone")) {
            continue;
        }
        const auto folder = sysRoot_ + "/class/thermal/" + zone;
        ThermalSensor sensor;
        sensor.path = folder + "/temp";
        // Trips are numbered from 0, and the first number without a type file ends the search; 64
        // bounds it in any case.
        for (int trip = 0; trip < 64; ++trip) {
            const auto prefix = folder + "/trip_point_" + std::to_string(trip);
            const auto type = files_->read(prefix + "_type", 64);
            if (!type) {
                break;
            }
            const auto temperature = readMilli(*files_, prefix + "_temp");
            // Disabled trips read as 0 or less on some firmware.
            if (!temperature || *temperature <= 0) {
                continue;
            }
            const auto kind = sensortext::trim(*type);
            if (kind == "passive") {
                lower(sensor.passive, *temperature);
            } else if (kind == "hot") {
                lower(sensor.hot, *temperature);
            } else if (kind == "critical") {
                lower(sensor.critical, *temperature);
            }
        }
        // Without a limit a sensor could grade nothing but nominal, so reading it each time would
        // be wasted.
        if (hasLimit(sensor)) {
            found.push_back(std::move(sensor));
        }
    }
    // Emptied before the chips are walked; otherwise a chip that stays asleep would be listed
    // again by each search.
    sleeping_.clear();
    auto chips = files_->list(sysRoot_ + "/class/hwmon");
    std::sort(chips.begin(), chips.end());
    for (const auto& chip : chips) {
        const auto folder = sysRoot_ + "/class/hwmon/" + chip;
        const auto name = files_->read(folder + "/name", 64);
        // Asking a disk for its temperature can keep it from spinning down.
        if (name && sensortext::trim(*name) == "drivetemp") {
            continue;
        }
        const auto powerStatus = folder + "/device/power/runtime_status";
        if (asleep(powerStatus)) {
            sleeping_.push_back(SleepingChip{folder, powerStatus});
            continue;
        }
        auto sensors = chipSensors(folder, powerStatus);
        found.insert(found.end(), std::make_move_iterator(sensors.begin()),
                     std::make_move_iterator(sensors.end()));
    }
    return found;
}

std::vector<ThermalSensor> ThermalZonesReader::chipSensors(const std::string& folder,
                                                           const std::string& powerStatus) {
    std::vector<ThermalSensor> found;
    auto entries = files_->list(folder);
    std::sort(entries.begin(), entries.end());
    for (const auto& entry : entries) {
        if (!entry.starts_with("temp") || !entry.ends_with("_input")) {
            continue;
        }
        // Drops the six characters of "_input": temp1_input leaves temp1, whose limits are in
        // temp1_max and temp1_crit.
        const auto base = folder + "/" + entry.substr(0, entry.size() - 6);
        ThermalSensor sensor;
        sensor.path = folder + "/" + entry;
        sensor.powerStatus = powerStatus;
        // A limit of 0 or less counts as absent, or any normal temperature would exceed it.
        // passive is not set for chips, so their sensors never grade fair.
        if (const auto max = readMilli(*files_, base + "_max"); max && *max > 0) {
            sensor.hot = *max;
        }
        if (const auto crit = readMilli(*files_, base + "_crit"); crit && *crit > 0) {
            sensor.critical = *crit;
        }
        if (hasLimit(sensor)) {
            found.push_back(std::move(sensor));
        }
    }
    return found;
}

// The power state says so without waking the device; no such file (a chip
// without runtime power management) is awake.
bool ThermalZonesReader::asleep(const std::string& powerStatus) {
    if (powerStatus.empty()) {
        return false;
    }
    const auto status = files_->read(powerStatus, 64);
    return status && sensortext::trim(*status) == "suspended";
}

ThermalState ThermalZonesReader::thermalState() {
    // -1 means no search has run yet. The count goes back to 0 and then up to 1 within the same
    // call, so searches fall on calls 1, 61, 121 and so on.
    if (readingsSinceSearch_ < 0 || readingsSinceSearch_ >= kReadingsPerSearch) {
        sensors_ = findSensors();
        readingsSinceSearch_ = 0;
    }
    ++readingsSinceSearch_;
    // Each chip's power state once per reading, whatever its sensor count.
    std::map<std::string, bool, std::less<>> asleepNow;
    // Besides saving reads, this gives one answer per chip for the whole call: a chip taken as
    // awake in the first loop is not passed over as asleep in the second.
    const auto sleepsNow = [&](const std::string& powerStatus) {
        auto found = asleepNow.find(powerStatus);
        if (found == asleepNow.end()) {
            found = asleepNow.emplace(powerStatus, asleep(powerStatus)).first;
        }
        return found->second;
    };
    for (auto chip = sleeping_.begin(); chip != sleeping_.end();) {
        if (sleepsNow(chip->powerStatus)) {
            ++chip;
            continue;
        }
        auto woken = chipSensors(chip->folder, chip->powerStatus);
        sensors_.insert(sensors_.end(), std::make_move_iterator(woken.begin()),
                        std::make_move_iterator(woken.end()));
        // erase returns the next chip, so the iterator is advanced by hand in the sleeping branch
        // alone.
        chip = sleeping_.erase(chip);
    }
    auto worst = ThermalState::nominal;
    for (const auto& sensor : sensors_) {
        // A chip that fell asleep after its sensors were found keeps its place in sensors_ and is
        // merely passed over this time.
        if (sleepsNow(sensor.powerStatus)) {
            continue;
        }
        const auto temperature = readMilli(*files_, sensor.path);
        if (!temperature) {
            continue;
        }
        // std::max compares the enum's values, so ThermalState must list its states from mildest
        // to gravest. If no sensor could be read, the result stays nominal.
        worst = std::max(worst, gradeTemperature(sensor, *temperature));
    }
    return worst;
}
