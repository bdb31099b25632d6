#pragma once

#include "Features/Monitor/Models/SystemMetricsData.h"

#include <optional>
#include <string>
#include <vector>

// What the monitor's hub tile, sidebar value and status line show of one
// snapshot. Pure; texts in the application's language and locale.
namespace MonitorHubTileRules {

// The most pressing resource alert, in this order of precedence.
enum class Alert { cpu, memory, disk };

inline constexpr double cpuAlertPercentage = 90;
inline constexpr double diskAlertGB = 10;
inline constexpr double sparklineSeconds = 120;
// With this many values or fewer the sparkline still says "measuring".
inline constexpr std::size_t sparklineWaitingValues = 2;

std::string text(Alert alert);

// There is data once the home volume reports a capacity; the placeholder
// before the first sample has none.
bool hasData(const SystemMetricsData& metrics);
// The current alert, from this snapshot alone: processor at 90 % or more,
// else critical kernel memory pressure, else less than 10 GB free.
std::optional<Alert> alert(const SystemMetricsData& metrics);

// The card's status line: the alert's text or "calm".
std::string status(const SystemMetricsData& metrics);
std::string cpuText(const SystemMetricsData& metrics);
// Memory meter: share in use, 0...1 (the bar clamps), and its percent text.
double memoryValue(const SystemMetricsData& metrics);
std::string memoryDetail(const SystemMetricsData& metrics);
// Disk meter: the share used of the total (a total of 1 or less divides by 1).
double diskValue(const SystemMetricsData& metrics);
std::string diskDetail(const SystemMetricsData& metrics);
bool showsSparklineOverlay(const std::vector<double>& values);

// The sidebar's value: the processor percentage while sampling with data.
std::optional<std::string> sidebarText(const SystemMetricsData& metrics, bool isMonitoring);
// The gallery's status line.
std::string statusLine(const SystemMetricsData& metrics, bool isMonitoring);

} // namespace MonitorHubTileRules
