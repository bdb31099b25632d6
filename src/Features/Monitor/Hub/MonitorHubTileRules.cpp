/*
 * Derives the monitor's texts and meter values from one metrics snapshot, keeping nothing between
 * calls. The status functions build on alert, which in turn needs hasData, so a placeholder
 * snapshot raises no alert.
 */
#include "Features/Monitor/Hub/MonitorHubTileRules.h"

#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Shared/Utilities/TavrinByteFormat.h"
#include "Shared/Utilities/TavrinNumberFormat.h"

#include <cmath>
#include <cstdint>

namespace {

// Takes 0 to 100 and hands on a fraction: 42 becomes 0.42.
std::string percent(double value) {
    return locPercent(value / 100, LocalizationManager::appLocale());
}

} // namespace

namespace MonitorHubTileRules {

std::string text(Alert alert) {
    switch (alert) {
    case Alert::cpu:
        return loc("hub.monitor.alert.cpu");
    case Alert::memory:
        return loc("hub.monitor.alert.memory");
    case Alert::disk:
        return loc("hub.monitor.alert.disk");
    }
    return {};
}

bool hasData(const SystemMetricsData& metrics) {
    return metrics.diskTotalGB > 0;
}

std::optional<Alert> alert(const SystemMetricsData& metrics) {
    // A comparison with a non-number fails, so a NaN reading raises nothing.
    if (!hasData(metrics)) {
        return std::nullopt;
    }
    // The limit itself counts here, so exactly 90 alerts, while for the disk exactly 10 GB free
    // does not.
    if (metrics.cpuUsagePercentage >= cpuAlertPercentage) {
        return Alert::cpu;
    }
    if (metrics.memoryPressure == MonitorTrace::Level::critical) {
        return Alert::memory;
    }
    if (metrics.diskAvailableGB < diskAlertGB) {
        return Alert::disk;
    }
    return std::nullopt;
}

// Without data there is no alert, so this reads calm where statusLine says it is still measuring.
std::string status(const SystemMetricsData& metrics) {
    const auto current = alert(metrics);
    return current ? text(*current) : loc("hub.monitor.calm");
}

std::string cpuText(const SystemMetricsData& metrics) {
    return percent(metrics.cpuUsagePercentage);
}

double memoryValue(const SystemMetricsData& metrics) {
    return metrics.ramPressurePercentage / 100;
}

std::string memoryDetail(const SystemMetricsData& metrics) {
    return percent(metrics.ramPressurePercentage);
}

double diskValue(const SystemMetricsData& metrics) {
    // With 125 of 500 GB free the result is 0.75. A total that is not a number fails the
    // comparison and also divides by 1.
    const double divisor = metrics.diskTotalGB > 1 ? metrics.diskTotalGB : 1;
    return 1 - metrics.diskAvailableGB / divisor;
}

std::string diskDetail(const SystemMetricsData& metrics) {
    const double bytes = metrics.diskAvailableGB * 1e9;
    // Converting an infinite or non-number double to an integer is undefined in C++, so such a
    // reading becomes 0 first. A gigabyte is 1e9 bytes here: 12.5 gives 12500000000.
    const auto whole = std::isfinite(bytes) ? static_cast<std::int64_t>(std::trunc(bytes)) : 0;
    return loc("hub.monitor.free", TavrinByteFormat::string(whole, LocalizationManager::appLocale()));
}

bool showsSparklineOverlay(const std::vector<double>& values) {
    return values.size() <= sparklineWaitingValues;
}

std::optional<std::string> sidebarText(const SystemMetricsData& metrics, bool isMonitoring) {
    if (!isMonitoring || !hasData(metrics)) {
        return std::nullopt;
    }
    return cpuText(metrics);
}

std::string statusLine(const SystemMetricsData& metrics, bool isMonitoring) {
    if (hasData(metrics)) {
        // An alert is shown even when monitoring is off; the plain figures need it on, and
        // everything else falls through to the measuring text.
        if (const auto current = alert(metrics)) {
            return text(*current);
        }
        if (isMonitoring) {
            return loc("menu.tile.monitor", cpuText(metrics), memoryDetail(metrics));
        }
    }
    return loc("hub.monitor.measuring");
}

} // namespace MonitorHubTileRules
