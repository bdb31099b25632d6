#pragma once

#include "Features/Monitor/Models/SystemMetricsData.h"
#include "Features/Monitor/ViewModels/MetricLevel.h"

#include <string>
#include <vector>

// What the notch's performance page shows of one snapshot: its gauge cards
// (memory, disk, processor and, with a battery on a notch at least 540
// points wide, the battery) and its info line. Texts in the application's
// language and locale; pure.
namespace SensorsDashboardModel {

inline constexpr double batteryCardMinimumWidth = 540;

struct Card final {
    std::string icon;
    std::string title;
    std::string value;
    std::string unit;
    std::string detail;
    // 0...100 for the bar and the badge.
    double percentage = 0;
    MetricLevel level = MetricLevel::normal;
    friend bool operator==(const Card&, const Card&) = default;
};

Card memoryCard(const SystemMetricsData& metrics);
Card diskCard(const SystemMetricsData& metrics);
Card cpuCard(const SystemMetricsData& metrics);
Card batteryCard(const SystemMetricsData& metrics);
bool showsBattery(const SystemMetricsData& metrics, double availableWidth);
// The cards in their row order.
std::vector<Card> cards(const SystemMetricsData& metrics, double availableWidth);

// The memory card's detail: the pressure when the kernel reports one, else "of <total> GB".
std::string memoryDetail(const SystemMetricsData& metrics);
std::string inactiveCacheText(const SystemMetricsData& metrics);
std::string footprintText(const SystemMetricsData& metrics);

} // namespace SensorsDashboardModel
