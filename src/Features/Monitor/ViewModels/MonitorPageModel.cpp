/*
 * Turns readings and sample traces into the texts, fractions and flags that a page displays. The
 * functions keep no state between calls and can run in any order. Several start from the newest
 * sample of a trace: the high-use flag comes from there, is carried along in the ring inputs, and
 * is handed to the row highlighting by the caller. Missing readings mostly stay absent, so that a
 * display can tell them from a true zero.
 */
#include "Features/Monitor/ViewModels/MonitorPageModel.h"

#include "Core/Localization/Loc.h"
#include "Features/Monitor/ViewModels/MonitorWindowText.h"
#include "Shared/Utilities/TavrinByteFormat.h"
#include "Shared/Utilities/TavrinNumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace MonitorPageModel {

namespace {

double part(const MonitorTrace::Sample& sample, std::size_t index) {
    // A missing part counts as 0, so samples with fewer parts than expected can be read without a
    // bounds check by the callers.
    return index < sample.parts.size() ? sample.parts[index] : 0.0;
}

// A size of the home volume (10^9 bytes) as a byte text, the fraction of a byte dropped.
std::string volumeText(double gigabytes, const platform::Locale& locale) {
    const double bytes = gigabytes * 1'000'000'000.0;
    // Written as a negation so that NaN, like zero and negative sizes, becomes 0 bytes.
    if (!(bytes > 0)) {
        return TavrinByteFormat::string(0, locale);
    }
    // Just under the largest 64-bit signed integer (about 9.22e18); casting a larger double would
    // be undefined behaviour.
    constexpr double largest = 9.2e18;
    return TavrinByteFormat::string(static_cast<std::int64_t>(std::min(bytes, largest)), locale);
}

} // namespace

double contentWidth(double pageWidth) {
    return pageWidth - 2 * horizontalPadding;
}

bool isWide(double pageWidth) {
    return contentWidth(pageWidth) >= wideContentWidth;
}

bool isCPUHigh(const MonitorTrace& trace) {
    const auto last = trace.latest();
    if (!last || last->parts.empty()) {
        return false;
    }
    // The threshold applies to the sum: parts of 30 and 62 give 92 and count as high, though
    // neither does alone.
    return last->total() >= 90;
}

RingInputs ringInputs(const MonitorTrace& trace) {
    RingInputs inputs;
    if (const auto last = trace.latest()) {
        if (!last->parts.empty()) {
            inputs.system = last->parts[0];
        }
        // A sample with a single part fills only `system`; `user` stays absent rather than 0,
        // which the ring texts treat as still measuring.
        if (last->parts.size() >= 2) {
            inputs.user = last->parts[1];
        }
    }
    inputs.isHigh = isCPUHigh(trace);
    return inputs;
}

std::string coresText(int activeProcessors) {
    return loc("monitor.page.cores", activeProcessors);
}

std::string_view highPillKey(bool resourceAlertEnabled) {
    return resourceAlertEnabled ? locKey("monitor.page.cpuHighZodiz") : locKey("monitor.page.cpuHigh");
}

std::optional<Legend> legend(const MonitorTrace& trace, const platform::Locale& locale) {
    const auto last = trace.latest();
    if (!last) {
        return std::nullopt;
    }
    // With parts, the user share is the last and the system share the first.
    const double user = last->parts.empty() ? 0.0 : last->parts.back();
    // With a single part, first and last coincide and both figures show the same value.
    const double system = part(*last, 0);
    return Legend{loc("monitor.chart.user", locPercent(user / 100, locale)),
                  loc("monitor.chart.system", locPercent(system / 100, locale))};
}

double span(const MonitorTrace& trace) {
    const auto& samples = trace.samples();
    if (samples.empty()) {
        return 0;
    }
    return samples.back().date - samples.front().date;
}

ChartOverlay chartOverlay(const MonitorTrace& trace) {
    // The negated comparison also keeps a NaN span in the warming state. A single sample spans 0 s
    // and therefore still warms up; exactly 20 s is enough.
    if (trace.isEmpty() || !(span(trace) >= warmUpSpan)) {
        return ChartOverlay::warming;
    }
    return ChartOverlay::ceilingMark;
}

std::vector<Gauge> gauges(const SystemMetricsData& metrics, std::optional<MonitorTrace::Level> pressure,
                          std::optional<double> gpuUsage, const platform::Locale& locale) {
    std::vector<Gauge> row;
    // The disk total decides for memory as well as disk: until it is above 0, both gauges keep an
    // absent value while their texts are still filled in.
    const bool measured = metrics.diskTotalGB > 0;
    const MonitorTrace::Level level = pressure.value_or(MonitorTrace::Level::normal);

    // Without a graphics reading the row simply has two gauges, so callers cannot rely on fixed
    // positions.
    if (gpuUsage) {
        row.push_back({loc("monitor.page.gpu"), *gpuUsage / 100, locPercent(*gpuUsage / 100, locale),
                       loc("monitor.page.gpuDetail"), false});
    }

    Gauge memory;
    memory.title = loc("hub.monitor.memory");
    if (measured) {
        memory.value = metrics.ramPressurePercentage / 100;
    }
    memory.figure = locPercent(metrics.ramPressurePercentage / 100, locale);
    // A raised pressure level replaces the used and total figures in the detail line, while the
    // percentage above stays.
    switch (level) {
    case MonitorTrace::Level::critical:
        memory.detail = loc("monitor.chart.pressureCritical");
        break;
    case MonitorTrace::Level::warning:
        memory.detail = loc("monitor.chart.pressureWarning");
        break;
    case MonitorTrace::Level::normal:
        memory.detail = loc("monitor.page.memoryDetail", MonitorWindowText::gigabytes(metrics.ramUsedGB),
                            MonitorWindowText::gigabytes(metrics.ramTotalGB));
        break;
    }
    memory.isWarning = level != MonitorTrace::Level::normal;
    row.push_back(std::move(memory));

    Gauge disk;
    disk.title = loc("perf.disk");
    if (measured) {
        // The gauge shows the used share: 125 available of 500 gives 0.75. The texts below show
        // the free space instead.
        disk.value = 1 - metrics.diskAvailableGB / std::max(metrics.diskTotalGB, 1.0);
    }
    disk.figure = volumeText(metrics.diskAvailableGB, locale);
    disk.detail = loc("monitor.page.diskFreeOf", volumeText(metrics.diskTotalGB, locale));
    row.push_back(std::move(disk));
    return row;
}

bool highlightsFirst(MonitorFocus focus, bool isCPUHigh, const std::vector<ProcessUsage>& ranked) {
    // The emptiness test must come before `front()`, which is undefined on an empty list. Only the
    // first entry is examined, so `ranked` has to arrive with the heaviest application first.
    return focus == MonitorFocus::cpu && isCPUHigh && !ranked.empty() && ranked.front().cpuPercent >= 50;
}

RateRows rateRows(const std::optional<NetworkRate>& network, const MonitorTrace& networkTrace,
                  const platform::Locale& locale) {
    RateRows rows;
    if (network) {
        rows.down = NetworkRate::format(network->downBytesPerSecond, locale);
        rows.up = NetworkRate::format(network->upBytesPerSecond, locale);
    }
    // Histories are filled even without a current rate. Each sample adds one value to both lists,
    // so the two keep equal length and matching positions.
    for (const auto& sample : networkTrace.samples()) {
        rows.downHistory.push_back(part(sample, 0));
        rows.upHistory.push_back(part(sample, 1));
    }
    return rows;
}

Battery battery(const SystemMetricsData& metrics, const platform::Locale& locale) {
    Battery result;
    result.level = locPercent(metrics.batteryLevelPercentage / 100, locale);
    // Charging is tested first, so a battery that is both plugged in and charging reads as
    // charging.
    if (metrics.batteryIsCharging) {
        result.stateKey = locKey("monitor.page.charging");
    } else if (metrics.batteryIsPluggedIn) {
        result.stateKey = locKey("monitor.page.pluggedIn");
    } else {
        result.stateKey = locKey("monitor.page.onBattery");
    }
    const double fraction = metrics.batteryLevelPercentage / 100;
    // Only the bar is limited: a level of 104 fills it to 1.0 while the text is still made from
    // 1.04. NaN fails the comparison and gives an empty bar.
    result.bar = fraction > 0 ? std::min(fraction, 1.0) : 0.0;
    return result;
}

} // namespace MonitorPageModel
