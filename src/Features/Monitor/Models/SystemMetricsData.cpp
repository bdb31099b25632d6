/*
 * Derives the used percentages of a reading and converts readings to and from JSON. fromJSON()
 * accepts what toJSON() writes as long as the figures are finite, so a field added to the struct
 * has to be added to both. Parsing is all or nothing: a missing or mistyped required key gives no
 * reading rather than a partly filled one.
 */
#include "Features/Monitor/Models/SystemMetricsData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

// Share of the whole in percent, held within 0 and 100: 12 of 16 gives 75, 20 of 16 gives 100. The
// negated test also turns away a NaN whole, which `whole <= 0` would let through.
double percentWithin(double part, double whole) {
    if (!(whole > 0)) {
        return 0;
    }
    return std::clamp(part / whole * 100, 0.0, 100.0);
}

} // namespace

SystemMetricsData SystemMetricsData::placeholder() {
    SystemMetricsData data;
    data.batteryLevelPercentage = 100;
    data.batteryIsPluggedIn = true;
    return data;
}

double SystemMetricsData::ramUsedPercentage() const {
    return percentWithin(ramUsedGB, ramTotalGB);
}

double SystemMetricsData::diskUsedPercentage() const {
    // Used space is what is not available: 500 in total with 125 available leaves 375, or 75
    // percent. More available than the total gives a negative share, which is clamped to 0.
    return percentWithin(diskTotalGB - diskAvailableGB, diskTotalGB);
}

nlohmann::json SystemMetricsData::toJSON() const {
    nlohmann::json json = {
        {"ramActiveGB", ramActiveGB},
        {"ramInactiveGB", ramInactiveGB},
        {"ramWiredGB", ramWiredGB},
        {"ramFreeGB", ramFreeGB},
        {"ramTotalGB", ramTotalGB},
        {"ramPressurePercentage", ramPressurePercentage},
        {"ramUsedGB", ramUsedGB},
        {"diskTotalGB", diskTotalGB},
        {"diskAvailableGB", diskAvailableGB},
        {"cpuUsagePercentage", cpuUsagePercentage},
        {"batteryLevelPercentage", batteryLevelPercentage},
        {"batteryIsCharging", batteryIsCharging},
        {"batteryIsPluggedIn", batteryIsPluggedIn},
        {"hasBattery", hasBattery},
        {"appMemoryUsageMB", appMemoryUsageMB},
    };
    if (memoryPressure) {
        json["memoryPressure"] = MonitorTrace::rawValue(*memoryPressure);
    }
    return json;
}

std::optional<SystemMetricsData> SystemMetricsData::fromJSON(const nlohmann::json& json) {
    if (!json.is_object()) {
        return std::nullopt;
    }
    // Cleared by the two helpers below at the first bad key. They return 0 or false in its place
    // so the initializer can run to its end, and the result is thrown away afterwards. Whole
    // numbers pass as well as fractions, and the figures are not checked for range.
    bool ok = true;
    auto number = [&](const char* key) {
        auto it = json.find(key);
        if (it == json.end() || !it->is_number()) {
            ok = false;
            return 0.0;
        }
        return it->get<double>();
    };
    auto flag = [&](const char* key) {
        auto it = json.find(key);
        if (it == json.end() || !it->is_boolean()) {
            ok = false;
            return false;
        }
        return it->get<bool>();
    };
    SystemMetricsData data{
        .ramActiveGB = number("ramActiveGB"),
        .ramInactiveGB = number("ramInactiveGB"),
        .ramWiredGB = number("ramWiredGB"),
        .ramFreeGB = number("ramFreeGB"),
        .ramTotalGB = number("ramTotalGB"),
        .ramPressurePercentage = number("ramPressurePercentage"),
        .ramUsedGB = number("ramUsedGB"),
        .diskTotalGB = number("diskTotalGB"),
        .diskAvailableGB = number("diskAvailableGB"),
        .cpuUsagePercentage = number("cpuUsagePercentage"),
        .batteryLevelPercentage = number("batteryLevelPercentage"),
        .batteryIsCharging = flag("batteryIsCharging"),
        .batteryIsPluggedIn = flag("batteryIsPluggedIn"),
        .hasBattery = flag("hasBattery"),
        .appMemoryUsageMB = number("appMemoryUsageMB"),
        .memoryPressure = std::nullopt,
    };
    // The key may be left out, but if present it must hold an integer from 0 to 2. A null, 1.0 or
    // 3 rejects the whole reading.
    if (auto it = json.find("memoryPressure"); it != json.end()) {
        if (!it->is_number_integer()) {
            return std::nullopt;
        }
        // Checked at 64 bits before narrowing to int, since 4294967297 cut to 32 bits would become
        // 1 and pass for a valid level.
        const auto raw = it->get<std::int64_t>();
        if (raw < 0 || raw > 2) {
            return std::nullopt;
        }
        data.memoryPressure = MonitorTrace::levelFromRaw(static_cast<int>(raw));
    }
    if (!ok) {
        return std::nullopt;
    }
    return data;
}
