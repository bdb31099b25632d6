/*
 * Turns trace samples and amounts into the monitor page's short texts. A sample's parts are read
 * by position, and the focus decides what a position means: system and user for the processor, the
 * two rates for the disk, and a plain sum for graphics and memory.
 */
#include "Features/Monitor/ViewModels/MonitorWindowText.h"

#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Features/Monitor/ViewModels/MonitorChartModel.h"
#include "Shared/Utilities/TavrinNumberFormat.h"

#include <cmath>
#include <numeric>

namespace {

constexpr const char* kSeparator = " \u00B7 ";
// The chart spans 120 s; a second earlier the label already says "start",
// so it never reads "since 2 min" beside a full chart.
constexpr double kSinceLimit = 119;

// A part the sample lacks reads as 0, so a short sample still gives a text.
double part(const MonitorTrace::Sample& sample, std::size_t index) {
    return index < sample.parts.size() ? sample.parts[index] : 0;
}

// Takes 0 to 100 and hands the formatter a fraction: 42 goes in as 0.42.
std::string percent(double value) {
    return locPercent(value / 100, LocalizationManager::appLocale());
}

} // namespace

namespace MonitorWindowText {

std::string gigabytes(double value) {
    // Any comparison with NaN is false, so NaN takes the 0 branch together with the negatives.
    const double amount = value >= 0 ? value : 0;
    return locDecimal(amount, 1, LocalizationManager::appLocale()) + " GB";
}

std::string describe(const MonitorTrace::Sample& sample, MonitorFocus focus) {
    const double first = part(sample, 0);
    const double second = part(sample, 1);
    // The 0.0 start keeps the sum in double; an integer 0 would cut off the fraction at each
    // addition.
    const double total = std::accumulate(sample.parts.begin(), sample.parts.end(), 0.0);
    switch (focus) {
    case MonitorFocus::cpu:
        // The parts are [system, user]; the text names the user's share first.
        return loc("monitor.chart.user", percent(second)) + kSeparator +
               loc("monitor.chart.system", percent(first));
    case MonitorFocus::gpu:
        return percent(total);
    case MonitorFocus::memory:
        switch (sample.level) {
        case MonitorTrace::Level::normal:
            return percent(total);
        case MonitorTrace::Level::warning:
            return percent(total) + kSeparator + loc("monitor.chart.pressureWarning");
        case MonitorTrace::Level::critical:
            return percent(total) + kSeparator + loc("monitor.chart.pressureCritical");
        }
        return percent(total);
    case MonitorFocus::disk:
        return loc("monitor.page.diskRates", DiskActivity::format(first), DiskActivity::format(second));
    }
    return {};
}

std::string startLabel(const MonitorTrace& trace, double now) {
    if (trace.isEmpty()) {
        return loc("hub.monitor.measuring");
    }
    // Reading the front sample needs the empty check above. An age of 45 s gives the "since"
    // label, 119 s already the "start" one.
    const double age = now - trace.samples().front().date;
    if (age < kSinceLimit) {
        return loc("monitor.chart.since", MonitorChartModel::duration(age));
    }
    return loc("monitor.chart.start");
}

} // namespace MonitorWindowText
