#pragma once

#include "Platform/Locale.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The monitor's costlier readings of the machine (graphics, network, disks,
// running applications, temperature), the values derived from them and the
// texts that present them.
//
// Readers sit behind one-operation protocols so the sensors service can be
// built with substitutes. Every reader is called on a background thread, by
// one sampling task at a time (the service never overlaps two), so a reader
// may keep state between calls without locks. A failed reading is an absent
// value, or an application left out, never an error.

// One device's cumulative byte counters, as the kernel counts them.
struct ByteCounters final {
    std::uint64_t in = 0;
    std::uint64_t out = 0;
    friend bool operator==(const ByteCounters&, const ByteCounters&) = default;
};

// The counted network interfaces: `received` and `sent` are the sums, and
// `interfaces` keeps each one's own counters by name (in = received, out =
// sent), so that a rate only sums the interfaces counted in both readings:
// one that comes back up never adds its whole history at once.
struct NetworkCounters final {
    std::uint64_t received = 0;
    std::uint64_t sent = 0;
    std::map<std::string, ByteCounters, std::less<>> interfaces;
    friend bool operator==(const NetworkCounters&, const NetworkCounters&) = default;
};

// The counted disks: the sums and each disk's own counters by name (in =
// read, out = written), for the same reason.
struct DiskCounters final {
    std::uint64_t read = 0;
    std::uint64_t written = 0;
    std::map<std::string, ByteCounters, std::less<>> disks;
    friend bool operator==(const DiskCounters&, const DiskCounters&) = default;
};

// One running application at one moment: its process and its descendants,
// but for those of another application started from it.
// A process is its pid together with its start time (clock ticks after boot,
// `stat` field 22): a pid that comes back with another start time is another
// application.
struct ProcessSample final {
    std::int32_t pid = 0;
    std::uint64_t startTime = 0;
    std::string name;
    // The application's desktop entry (its Icon); none when none is known.
    std::optional<std::string> bundleURL;
    std::uint64_t cpuNanoseconds = 0;
    std::uint64_t memoryBytes = 0;
    std::uint64_t diskBytes = 0;
    friend bool operator==(const ProcessSample&, const ProcessSample&) = default;
};

// A process that owns a window of the desktop, with what the main thread
// knows of it: the name and entry its window class leads to (none when no
// installed entry claims the window) and the class itself.
struct ApplicationRoot final {
    std::int32_t pid = 0;
    std::optional<std::string> name;
    std::optional<std::string> bundleURL;
    std::string windowClass;
    friend bool operator==(const ApplicationRoot&, const ApplicationRoot&) = default;
};

// The machine's thermal state as the platform grades it, by numeric value.
enum class ThermalState { nominal = 0, fair = 1, serious = 2, critical = 3 };

// --- The reader protocols (background thread, one call at a time) ---

class GPUUsageReading {
public:
    virtual ~GPUUsageReading() = default;
    // The busiest graphics card's use in percent (0 to 100); none unknown.
    virtual std::optional<double> usage() = 0;
};

class NetworkCountersReading {
public:
    virtual ~NetworkCountersReading() = default;
    // None when no interface could be counted.
    virtual std::optional<NetworkCounters> counters() = 0;
};

class ProcessSampling {
public:
    virtual ~ProcessSampling() = default;
    // One sample per root of ours that runs, in the order of `roots`; a root
    // listed twice is sampled once. A root below another is an application
    // of its own, which the other's sample leaves out.
    virtual std::vector<ProcessSample> samples(const std::vector<ApplicationRoot>& roots) = 0;
    // Lets go of what it remembers of processes (and any descriptors kept
    // for them): the next samples() reads every process afresh.
    virtual void forgetProcesses() {}
};

class DiskCountersReading {
public:
    virtual ~DiskCountersReading() = default;
    // None when no disk could be counted.
    virtual std::optional<DiskCounters> counters() = 0;
};

class ThermalStateReading {
public:
    virtual ~ThermalStateReading() = default;
    // Read afresh on every call: the caller compares, a change is the news.
    virtual ThermalState thermalState() = 0;
    // Whether the last thermalState() had any sensor to go by: without one,
    // nominal only means that nothing could be read.
    virtual bool hasSensors() { return true; }
};

// --- Derived readings ---

// One application's use over the last measured interval.
struct ProcessUsage final {
    std::int32_t id = 0;
    std::string name;
    std::optional<std::string> bundleURL;
    double cpuPercent = 0;
    std::uint64_t memoryBytes = 0;
    double diskBytesPerSecond = 0;
    friend bool operator==(const ProcessUsage&, const ProcessUsage&) = default;
};

struct NetworkRate final {
    double downBytesPerSecond = 0;
    double upBytesPerSecond = 0;
    friend bool operator==(const NetworkRate&, const NetworkRate&) = default;

    // The rate between two readings `seconds` apart: the deltas of the
    // interfaces counted in both, summed (zero when none is in both, as
    // while offline). None when `seconds` is not above 0 or a counter of one
    // went down (a reset: that tick's traffic is unknown).
    static std::optional<NetworkRate> between(const NetworkCounters& previous, const NetworkCounters& current,
                                              double seconds);
    // The rate in bits per second ("12.0 Mbps") in `locale`.
    static std::string format(double bytesPerSecond, const platform::Locale& locale);
};

struct DiskActivity final {
    double readBytesPerSecond = 0;
    double writeBytesPerSecond = 0;
    double totalBytesPerSecond() const { return readBytesPerSecond + writeBytesPerSecond; }
    friend bool operator==(const DiskActivity&, const DiskActivity&) = default;

    // As NetworkRate::between, over the disks counted in both readings.
    static std::optional<DiskActivity> between(const DiskCounters& previous, const DiskCounters& current,
                                               double seconds);
    // "1.5 MB/s" in the application's locale (the key "monitor.page.perSecond").
    static std::string format(double bytesPerSecond);
};

// The ranking key of the applications card.
enum class MonitorFocus { cpu, gpu, memory, disk };
const char* rawValue(MonitorFocus focus);
std::optional<MonitorFocus> monitorFocusFromRaw(std::string_view raw);
inline constexpr MonitorFocus kAllMonitorFocuses[] = {MonitorFocus::cpu, MonitorFocus::gpu,
                                                      MonitorFocus::memory, MonitorFocus::disk};

// The thermal level the monitor page shows.
enum class MonitorThermal { normal, warm, hot, critical };
// From the platform's thermal state by its numeric value; anything else is normal.
MonitorThermal monitorThermalFromState(int thermalState);
inline MonitorThermal monitorThermalFromState(ThermalState state) {
    return monitorThermalFromState(static_cast<int>(state));
}

struct ProcessRanking final {
    ProcessRanking() = delete;

    // One usage per current sample, in the order of `current`. Samples are
    // matched by pid and start time; an application without a match (new,
    // or a reused pid) gets 0 % and 0 B/s with its current footprint.
    // Empty when `seconds` is not above 0.
    static std::vector<ProcessUsage> usages(const std::vector<ProcessSample>& previous,
                                            const std::vector<ProcessSample>& current, double seconds);
    // At most five usages, best first, by `focus` (stable).
    static std::vector<ProcessUsage> ranked(const std::vector<ProcessUsage>& usages, MonitorFocus focus);
};
