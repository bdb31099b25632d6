#pragma once

#include "Features/Monitor/Services/MonitorTrace.h"

#include <cstdint>
#include <map>
#include <optional>

// The cumulative tick counters of each online processor, keyed by its number
// (a core that goes offline leaves a gap, so cores are matched by number).
// The kernel's fields are kept apart: some of them (iowait, idle after a
// hotplug) may step back, and each is compared on its own.
struct ProcessorTicks final {
    struct Core final {
        std::uint64_t user = 0;
        std::uint64_t nice = 0;
        std::uint64_t system = 0;
        std::uint64_t idle = 0;
        std::uint64_t iowait = 0;
        std::uint64_t irq = 0;
        std::uint64_t softirq = 0;
        std::uint64_t steal = 0;
        friend bool operator==(const Core&, const Core&) = default;
    };
    std::map<int, Core> cores;
    friend bool operator==(const ProcessorTicks&, const ProcessorTicks&) = default;
};

// The memory values of one sample, in 2^30 bytes; the pressure level absent
// when the kernel tells none and the memory figures are unknown too.
struct MemoryReading final {
    double active = 0;
    double inactive = 0;
    double wired = 0;
    double free = 0;
    double total = 0;
    double pressurePercentage = 0;
    double used = 0;
    std::optional<MonitorTrace::Level> pressure;
    friend bool operator==(const MemoryReading&, const MemoryReading&) = default;
};

// The capacity of the volume holding the home folder, in 10^9 bytes; (0, 0) when unknown.
struct DiskCapacity final {
    double totalGB = 0;
    double availableGB = 0;
    friend bool operator==(const DiskCapacity&, const DiskCapacity&) = default;
};

// What one sample of the system monitor reads of the machine. Called on a
// background thread, one call at a time; every call may block on the disk,
// which is why none is ever called on the main thread. Failures end in the
// empty value of each call.
class SystemSampleReader {
public:
    virtual ~SystemSampleReader() = default;

    // Absent when the counters cannot be read.
    virtual std::optional<ProcessorTicks> readProcessorTicks() = 0;
    // Zeros but the total (or all zeros) when the figures cannot be read.
    virtual MemoryReading readMemory() = 0;
    // The program's own footprint in 2^20 bytes; 0 when unknown.
    virtual double readFootprintMB() = 0;
};

// The capacity of the volume holding the home folder. An object apart from
// the sample reader: its read may hang on a network home for as long as the
// home hangs, while the samples go on beside it. Called on a background
// thread, one call at a time, never on the main thread.
class DiskCapacityReader {
public:
    virtual ~DiskCapacityReader() = default;

    // (0, 0) when unknown.
    virtual DiskCapacity readDiskCapacity() = 0;
};
