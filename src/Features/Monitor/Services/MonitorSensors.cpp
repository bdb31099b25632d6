/*
 * Turns raw cumulative readings into rates, per-application usage, rankings and display texts. The
 * caller keeps the previous reading and passes it in with the current one and the seconds between
 * them; nothing here remembers a reading from one call to the next. Rates then go to the
 * formatters, usages to the ranking.
 */
#include "Features/Monitor/Services/MonitorSensors.h"

#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Shared/Utilities/TavrinByteFormat.h"
#include "Shared/Utilities/TavrinNumberFormat.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace {

struct Deltas final {
    std::uint64_t in = 0;
    std::uint64_t out = 0;
    bool wentDown = false;
};

// Sums the deltas of the devices present in both readings: a device counted
// only once (it came up, or went away) adds nothing, and with none in both
// (offline) nothing moved. A counter that went down (a driver reset) leaves
// that tick's delta unknown.
Deltas deltasInBoth(const std::map<std::string, ByteCounters, std::less<>>& previous,
                    const std::map<std::string, ByteCounters, std::less<>>& current) {
    Deltas deltas;
    for (const auto& [name, now] : current) {
        const auto before = previous.find(name);
        if (before == previous.end()) {
            continue;
        }
        // The counters are unsigned, so subtracting a larger earlier value would wrap around to a
        // huge delta. One direction going down is enough, and both callers then discard the sums
        // of all devices.
        if (now.in < before->second.in || now.out < before->second.out) {
            deltas.wentDown = true;
            continue;
        }
        // A device going from 1000 to 3000 bytes adds 2000, while one that appears only in
        // `current` was skipped above, whatever its counter says.
        deltas.in += now.in - before->second.in;
        deltas.out += now.out - before->second.out;
    }
    return deltas;
}

double roundHalfAwayFromZero(double value) {
    // std::round takes halves away from zero whatever the current rounding mode: 0.5 becomes 1.
    return std::round(value);
}

} // namespace

std::optional<NetworkRate> NetworkRate::between(const NetworkCounters& previous,
                                                const NetworkCounters& current, double seconds) {
    // Written as a negation so that a NaN is refused along with zero and negative intervals.
    if (!(seconds > 0)) {
        return std::nullopt;
    }
    const auto deltas = deltasInBoth(previous.interfaces, current.interfaces);
    if (deltas.wentDown) {
        return std::nullopt;
    }
    // 3000000 bytes received over 2 seconds give 1500000 bytes per second.
    return NetworkRate{static_cast<double>(deltas.in) / seconds, static_cast<double>(deltas.out) / seconds};
}

std::string NetworkRate::format(double bytesPerSecond, const platform::Locale& locale) {
    double value = 0;
    const char* unit = "kbps";
    // Zero, negative and NaN rates skip this block and show as 0 in kbps.
    if (bytesPerSecond > 0) {
        const double bits = bytesPerSecond * 8;
        // The steps are decimal and apply to bits: 1500000 bytes per second are 12000000 bits,
        // which gives 12.0 Mbps.
        if (bits >= 1e9) {
            value = bits / 1e9;
            unit = "Gbps";
        } else if (bits >= 1e6) {
            value = bits / 1e6;
            unit = "Mbps";
        } else {
            value = bits / 1e3;
        }
    }
    // One decimal below 100 and none from there on, so 12.5 keeps its fraction and 125 has none.
    const int digits = value < 100 ? 1 : 0;
    return locDecimal(value, digits, locale) + " " + unit;
}

std::optional<DiskActivity> DiskActivity::between(const DiskCounters& previous, const DiskCounters& current,
                                                  double seconds) {
    if (!(seconds > 0)) {
        return std::nullopt;
    }
    const auto deltas = deltasInBoth(previous.disks, current.disks);
    if (deltas.wentDown) {
        return std::nullopt;
    }
    return DiskActivity{static_cast<double>(deltas.in) / seconds, static_cast<double>(deltas.out) / seconds};
}

std::string DiskActivity::format(double bytesPerSecond) {
    // Negative and NaN rates become 0 here, before the conversion to an integer below.
    const double rate = bytesPerSecond > 0 ? bytesPerSecond : 0;
    const auto locale = LocalizationManager::appLocale();
    std::string size;
    if (rate < 1000) {
        // Below 1000 bytes per second the text stays in whole KB instead of switching to bytes:
        // 499 gives 0 KB and 500 gives 1 KB.
        size = locDecimal(roundHalfAwayFromZero(rate / 1000), 0, locale) + " KB";
    } else {
        size = TavrinByteFormat::string(static_cast<std::int64_t>(roundHalfAwayFromZero(rate)), locale);
    }
    return loc("monitor.page.perSecond", size);
}

const char* rawValue(MonitorFocus focus) {
    switch (focus) {
    case MonitorFocus::cpu:
        return "cpu";
    case MonitorFocus::gpu:
        return "gpu";
    case MonitorFocus::memory:
        return "memory";
    case MonitorFocus::disk:
        return "disk";
    }
    // Reached only by a value outside the enumerators, since each of the four returns above.
    return "cpu";
}

std::optional<MonitorFocus> monitorFocusFromRaw(std::string_view raw) {
    // Searching through rawValue keeps the two directions in step. The match is exact, case
    // included; any other text gives none.
    for (const auto focus : kAllMonitorFocuses) {
        if (raw == rawValue(focus)) {
            return focus;
        }
    }
    return std::nullopt;
}

MonitorThermal monitorThermalFromState(int thermalState) {
    switch (thermalState) {
    case 1:
        return MonitorThermal::warm;
    case 2:
        return MonitorThermal::hot;
    case 3:
        return MonitorThermal::critical;
    // Covers the nominal state, 0, as well as numbers outside the known range.
    default:
        return MonitorThermal::normal;
    }
}

std::vector<ProcessUsage> ProcessRanking::usages(const std::vector<ProcessSample>& previous,
                                                 const std::vector<ProcessSample>& current, double seconds) {
    std::vector<ProcessUsage> result;
    if (!(seconds > 0)) {
        return result;
    }
    // By pid and start time: a reused pid is another process and inherits nothing.
    std::map<std::pair<std::int32_t, std::uint64_t>, const ProcessSample*> before;
    for (const auto& sample : previous) {
        // The map points into `previous`, which the caller keeps alive for the whole call, so no
        // sample is copied. If a key occurs twice, the first sample is kept.
        before.emplace(std::pair{sample.pid, sample.startTime}, &sample);
    }
    result.reserve(current.size());
    for (const auto& sample : current) {
        std::uint64_t cpuDelta = 0;
        std::uint64_t diskDelta = 0;
        if (const auto found = before.find({sample.pid, sample.startTime}); found != before.end()) {
            const auto& old = *found->second;
            // A total that went down counts as no use. Unlike the device rates, this affects only
            // the one application and not the whole result.
            cpuDelta =
                sample.cpuNanoseconds >= old.cpuNanoseconds ? sample.cpuNanoseconds - old.cpuNanoseconds : 0;
            diskDelta = sample.diskBytes >= old.diskBytes ? sample.diskBytes - old.diskBytes : 0;
        }
        // 100 % is one processor fully used, so an application on several can exceed it: 3e9
        // nanoseconds over 2 seconds give 150 %.
        result.push_back(ProcessUsage{sample.pid, sample.name, sample.bundleURL,
                                      static_cast<double>(cpuDelta) / (seconds * 1e9) * 100,
                                      sample.memoryBytes, static_cast<double>(diskDelta) / seconds});
    }
    return result;
}

std::vector<ProcessUsage> ProcessRanking::ranked(const std::vector<ProcessUsage>& usages,
                                                 MonitorFocus focus) {
    std::vector<ProcessUsage> kept;
    if (focus == MonitorFocus::disk) {
        // Only the disk ranking leaves out idle applications and may therefore come back empty
        // while applications run. The other rankings keep those at 0.
        std::copy_if(usages.begin(), usages.end(), std::back_inserter(kept),
                     [](const ProcessUsage& usage) { return usage.diskBytesPerSecond > 0; });
    } else {
        kept = usages;
    }
    // Ties on the main figure fall to a second one. Two usages equal in both compare false each
    // way, as sorting requires, and the stable sort then keeps their incoming order.
    const auto before = [focus](const ProcessUsage& a, const ProcessUsage& b) {
        switch (focus) {
        case MonitorFocus::cpu:
        case MonitorFocus::gpu:
            // Per-application graphics use is not measured: processor use stands in.
            if (a.cpuPercent != b.cpuPercent) {
                return a.cpuPercent > b.cpuPercent;
            }
            return a.memoryBytes > b.memoryBytes;
        case MonitorFocus::memory:
            if (a.memoryBytes != b.memoryBytes) {
                return a.memoryBytes > b.memoryBytes;
            }
            return a.cpuPercent > b.cpuPercent;
        case MonitorFocus::disk:
            if (a.diskBytesPerSecond != b.diskBytesPerSecond) {
                return a.diskBytesPerSecond > b.diskBytesPerSecond;
            }
            return a.memoryBytes > b.memoryBytes;
        }
        return false;
    };
    std::stable_sort(kept.begin(), kept.end(), before);
    // Cut only after sorting, so that the five kept are the highest.
    if (kept.size() > 5) {
        kept.resize(5);
    }
    return kept;
}
