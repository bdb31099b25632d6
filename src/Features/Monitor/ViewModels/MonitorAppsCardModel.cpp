/*
 * Works out what the rows of the applications card show for a chosen measure. measure gives the
 * raw number, shares divides it by that of the first row, and barValue bounds the result for
 * drawing; figure writes the same quantity as text. rowColumns divides the row once the widest
 * figure is known. The rows must be ranked by the measure being shown, because shares takes the
 * first one as the largest.
 */
#include "Features/Monitor/ViewModels/MonitorAppsCardModel.h"

#include "Core/Localization/Loc.h"
#include "Shared/Utilities/TavrinByteFormat.h"
#include "Shared/Utilities/TavrinNumberFormat.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace MonitorAppsCardModel {

std::string_view segmentTitleKey(MonitorFocus focus) {
    switch (focus) {
    case MonitorFocus::cpu:
    case MonitorFocus::gpu:
        return locKey("perf.cpu");
    case MonitorFocus::memory:
        return locKey("hub.monitor.memory");
    case MonitorFocus::disk:
        return locKey("perf.disk");
    }
    return locKey("perf.cpu");
}

double measure(const ProcessUsage& usage, MonitorFocus focus) {
    switch (focus) {
    case MonitorFocus::cpu:
    case MonitorFocus::gpu:
        return usage.cpuPercent;
    case MonitorFocus::memory:
        return static_cast<double>(usage.memoryBytes);
    case MonitorFocus::disk:
        return usage.diskBytesPerSecond;
    }
    return usage.cpuPercent;
}

std::string memoryText(std::uint64_t bytes, const platform::Locale& locale) {
    // Without this cap, the cast would turn a count above the signed range into a negative size.
    constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    return TavrinByteFormat::string(static_cast<std::int64_t>(std::min(bytes, largest)), locale);
}

std::string figure(const ProcessUsage& usage, MonitorFocus focus, const platform::Locale& locale) {
    switch (focus) {
    case MonitorFocus::cpu:
    case MonitorFocus::gpu:
        return locPercent(usage.cpuPercent / 100, locale);
    case MonitorFocus::memory:
        return memoryText(usage.memoryBytes, locale);
    case MonitorFocus::disk:
        return DiskActivity::format(usage.diskBytesPerSecond);
    }
    return locPercent(usage.cpuPercent / 100, locale);
}

RowColumns rowColumns(double rowWidth, double widestFigure) {
    RowColumns columns;
    columns.figure = std::max(figureWidth, std::ceil(widestFigure));
    // The width left for name, bar and the gap between them. A row of 400 with a 76 figure leaves
    // 278: the bar gets 130, the name 136. At 300 it leaves 178: the bar shrinks to 76 and the
    // name holds at 90. At 250 the bar would get 26, so it goes and the name takes all 128.
    const double beside = rowWidth - iconSide - columnSpacing - columns.figure - columnSpacing;
    const double forBar = beside - minimumNameWidth - columnSpacing;
    if (forBar >= minimumBarWidth) {
        columns.bar = std::min(barWidth, forBar);
        columns.name = beside - columnSpacing - columns.bar;
    } else {
        columns.name = std::max(0.0, beside);
    }
    return columns;
}

std::vector<double> shares(const std::vector<ProcessUsage>& processes, MonitorFocus focus) {
    std::vector<double> result;
    if (processes.empty()) {
        return result;
    }
    // The tiny floor avoids dividing by 0: if the first row measures 0, its share is 0.
    const double top = std::max(measure(processes.front(), focus), 0.000000001);
    result.reserve(processes.size());
    for (const auto& usage : processes) {
        result.push_back(measure(usage, focus) / top);
    }
    return result;
}

double barValue(double share) {
    // Written as a negation so that a share that is not a number also gets the stub.
    if (!(share > minimumBar)) {
        return minimumBar;
    }
    return std::min(share, 1.0);
}

bool isHighlighted(std::size_t row, bool highlightsFirst) {
    return row == 0 && highlightsFirst;
}

std::string_view emptyKey(bool isMeasured, MonitorFocus focus) {
    if (isMeasured && focus == MonitorFocus::disk) {
        return locKey("monitor.page.diskIdle");
    }
    return locKey("hub.monitor.measuring");
}

std::string rowAccessibilityLabel(const ProcessUsage& usage, MonitorFocus focus,
                                  const platform::Locale& locale) {
    const std::string memory = memoryText(usage.memoryBytes, locale);
    if (focus == MonitorFocus::disk) {
        return loc("monitor.page.appRowDisk", usage.name, figure(usage, focus, locale), memory);
    }
    // Under memory this wording serves as well, since it already ends with the memory amount.
    return loc("monitor.page.appRow", usage.name, locPercent(usage.cpuPercent / 100, locale), memory);
}

} // namespace MonitorAppsCardModel
