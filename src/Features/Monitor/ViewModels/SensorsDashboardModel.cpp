/*
 * Turns one metrics snapshot into ready-made cards, with texts, bar percentage and severity
 * already decided, so a view only has to place them. Each card has its own rule for severity:
 * memory follows the reported pressure, disk and processor share the load thresholds, and the
 * battery warns when low instead of high. cards() puts the row together and decides by width
 * whether the battery joins it.
 */
#include "Features/Monitor/ViewModels/SensorsDashboardModel.h"

#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Shared/Utilities/TavrinNumberFormat.h"

#include <algorithm>

namespace {

std::string oneDecimal(double value) {
    return locDecimal(value, 1, LocalizationManager::appLocale());
}

// A share of a total as a bar: 0 without a total, never below 0 or above 100.
double shareOf(double part, double total) {
    // Written as a negated test so that a NaN total also ends here; `total <= 0` would let it
    // through to the division.
    if (!(total > 0)) {
        return 0;
    }
    const double share = std::min(part / total * 100, 100.0);
    // Negative shares and NaN both fail this test and become 0. A part of 12 in a total of 16
    // gives 75.
    return share > 0 ? share : 0;
}

// The limits are inclusive: 80 is already a warning and 90 already danger.
MetricLevel loadLevel(double percentage) {
    if (percentage >= 90) {
        return MetricLevel::danger;
    }
    if (percentage >= 80) {
        return MetricLevel::warning;
    }
    return MetricLevel::normal;
}

} // namespace

namespace SensorsDashboardModel {

std::string memoryDetail(const SystemMetricsData& metrics) {
    if (metrics.memoryPressure == MonitorTrace::Level::warning) {
        return loc("perf.memory.pressureWarning");
    }
    if (metrics.memoryPressure == MonitorTrace::Level::critical) {
        return loc("perf.memory.pressureCritical");
    }
    return loc("perf.ofGB", oneDecimal(metrics.ramTotalGB));
}

Card memoryCard(const SystemMetricsData& metrics) {
    // The level ignores how full the bar is: with normal pressure even a share of 95 stays normal.
    MetricLevel level = MetricLevel::normal;
    if (metrics.memoryPressure == MonitorTrace::Level::warning) {
        level = MetricLevel::warning;
    } else if (metrics.memoryPressure == MonitorTrace::Level::critical) {
        level = MetricLevel::danger;
    }
    return {"memorychip", loc("hub.monitor.memory"), oneDecimal(metrics.ramUsedGB),
            "GB",         memoryDetail(metrics),     shareOf(metrics.ramUsedGB, metrics.ramTotalGB),
            level};
}

Card diskCard(const SystemMetricsData& metrics) {
    const double total = metrics.diskTotalGB;
    // The bar shows used space while the value shows free space. With 100 GB available of 500 the
    // card reads 100, the bar stands at 80 and the level is warning.
    const double used = shareOf(total - metrics.diskAvailableGB, total);
    const MetricLevel level = total > 0 ? loadLevel(used) : MetricLevel::normal;
    return {"internaldrive",
            loc("perf.disk"),
            oneDecimal(metrics.diskAvailableGB),
            "GB",
            loc("perf.freeOfGB", oneDecimal(total)),
            used,
            level};
}

Card cpuCard(const SystemMetricsData& metrics) {
    // The text needs a fraction, while the bar and the level take the percentage as it was
    // measured.
    return {"cpu",
            loc("perf.cpu"),
            locPercent(metrics.cpuUsagePercentage / 100, LocalizationManager::appLocale()),
            "",
            loc("perf.generalUsage"),
            metrics.cpuUsagePercentage,
            loadLevel(metrics.cpuUsagePercentage)};
}

Card batteryCard(const SystemMetricsData& metrics) {
    const double level = metrics.batteryLevelPercentage;
    std::string detail;
    if (metrics.batteryIsCharging) {
        detail = loc("perf.charging");
    } else if (metrics.batteryIsPluggedIn) {
        detail = loc("perf.pluggedIn");
    } else {
        detail = loc("perf.onBattery");
    }
    MetricLevel severity = MetricLevel::normal;
    // Only charging silences the warning; a battery that is plugged in but not charging still gets
    // one. Exactly 10 is a warning and exactly 20 is normal.
    if (!metrics.batteryIsCharging) {
        if (level < 10) {
            severity = MetricLevel::danger;
        } else if (level < 20) {
            severity = MetricLevel::warning;
        }
    }
    return {metrics.batteryIsCharging ? "battery.100.bolt" : "battery.75",
            loc("perf.battery"),
            locPercent(level / 100, LocalizationManager::appLocale()),
            "",
            detail,
            level,
            severity};
}

bool showsBattery(const SystemMetricsData& metrics, double availableWidth) {
    return metrics.hasBattery && availableWidth >= batteryCardMinimumWidth;
}

std::vector<Card> cards(const SystemMetricsData& metrics, double availableWidth) {
    // The battery comes last, so leaving it out moves none of the other cards.
    std::vector<Card> result{memoryCard(metrics), diskCard(metrics), cpuCard(metrics)};
    if (showsBattery(metrics, availableWidth)) {
        result.push_back(batteryCard(metrics));
    }
    return result;
}

std::string inactiveCacheText(const SystemMetricsData& metrics) {
    return loc("perf.inactiveCache", oneDecimal(metrics.ramInactiveGB));
}

std::string footprintText(const SystemMetricsData& metrics) {
    return loc("perf.tavrinFootprint",
               locDecimal(metrics.appMemoryUsageMB, 0, LocalizationManager::appLocale()));
}

} // namespace SensorsDashboardModel
