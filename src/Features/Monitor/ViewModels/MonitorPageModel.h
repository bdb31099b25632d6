#pragma once

#include "Features/Monitor/Models/SystemMetricsData.h"
#include "Features/Monitor/Services/MonitorSensors.h"
#include "Features/Monitor/Services/MonitorTrace.h"
#include "Platform/Locale.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The monitor page's display rules: what each region shows for the current
// readings, apart from the widgets. Processor samples carry [system, user]
// in percent; the network trace [down, up] in bytes per second. Pure
// functions; any thread.
namespace MonitorPageModel {

// --- Page frame ---

inline constexpr double horizontalPadding = 24;
inline constexpr double topPadding = 22;
inline constexpr double bottomPadding = 24;
inline constexpr double spacing = 14;
inline constexpr double washHeight = 360;
inline constexpr double cpuCardHeight = 248;
inline constexpr double gaugeRowHeight = 96;
inline constexpr double sideColumnWidth = 300;
// From this content width on, the apps card and the side column stand side by side.
inline constexpr double wideContentWidth = 700;

double contentWidth(double pageWidth);
bool isWide(double pageWidth);

// --- Processor card ---

// The last sample's parts sum to 90 or more; false without a sample or parts.
bool isCPUHigh(const MonitorTrace& trace);

struct RingInputs final {
    std::optional<double> system;
    std::optional<double> user;
    bool isHigh = false;
    friend bool operator==(const RingInputs&, const RingInputs&) = default;
};
RingInputs ringInputs(const MonitorTrace& trace);

std::string coresText(int activeProcessors);

// The pill says whether high use also becomes a notch notice.
std::string_view highPillKey(bool resourceAlertEnabled);

struct Legend final {
    std::string user;
    std::string system;
    friend bool operator==(const Legend&, const Legend&) = default;
};
// None without a sample; a sample without parts gives 0 % for both.
std::optional<Legend> legend(const MonitorTrace& trace, const platform::Locale& locale);

// The chart needs 20 s of samples before its scale means anything: until
// then a warming-up label lies over it, afterwards the ceiling mark.
inline constexpr double warmUpSpan = 20;
enum class ChartOverlay { warming, ceilingMark };
// First to last sample, in seconds; 0 for an empty trace.
double span(const MonitorTrace& trace);
ChartOverlay chartOverlay(const MonitorTrace& trace);

// --- Gauge row ---

struct Gauge final {
    std::string title;
    // 0 ... 1; none until measured.
    std::optional<double> value;
    std::string figure;
    std::string detail;
    bool isWarning = false;
    friend bool operator==(const Gauge&, const Gauge&) = default;
};
// Graphics (only with a reading), memory and disk, in that order. The
// metrics count as measured once the home volume's size is known; an absent
// pressure reads as normal.
std::vector<Gauge> gauges(const SystemMetricsData& metrics, std::optional<MonitorTrace::Level> pressure,
                          std::optional<double> gpuUsage, const platform::Locale& locale);

// --- Lower section ---

// The apps card marks its first row when the processor is busy and that
// application takes at least half a core's worth of it.
bool highlightsFirst(MonitorFocus focus, bool isCPUHigh, const std::vector<ProcessUsage>& ranked);

struct RateRows final {
    std::optional<std::string> down;
    std::optional<std::string> up;
    std::vector<double> downHistory;
    std::vector<double> upHistory;
    friend bool operator==(const RateRows&, const RateRows&) = default;
};
RateRows rateRows(const std::optional<NetworkRate>& network, const MonitorTrace& networkTrace,
                  const platform::Locale& locale);

struct Battery final {
    // The level as reported, unclamped.
    std::string level;
    std::string_view stateKey;
    // The bar's fill, within 0 ... 1.
    double bar = 0;
    friend bool operator==(const Battery&, const Battery&) = default;
};
Battery battery(const SystemMetricsData& metrics, const platform::Locale& locale);

} // namespace MonitorPageModel
