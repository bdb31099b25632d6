#pragma once

#include "Features/Monitor/Services/MonitorSensors.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class KernelFiles;
}

// One line of /proc/diskstats: the device and its sector counts.
struct DiskstatsRow final {
    std::string name;
    std::uint64_t sectorsRead = 0;
    std::uint64_t sectorsWritten = 0;
    friend bool operator==(const DiskstatsRow&, const DiskstatsRow&) = default;
};

// Every well-formed line of /proc/diskstats.
std::vector<DiskstatsRow> parseDiskstats(std::string_view text);

// Disk counters from /proc/diskstats, sectors × 512 bytes, over the entries
// of /sys/block that have a `device` link: whole disks only, so partitions,
// loop, zram, md and dm (which pass their traffic on to a disk) are left out.
class ProcDiskstatsReader final : public DiskCountersReading {
public:
    explicit ProcDiskstatsReader(std::shared_ptr<platform::KernelFiles> files, std::string procRoot = "/proc",
                                 std::string sysRoot = "/sys");
    std::optional<DiskCounters> counters() override;

private:
    std::shared_ptr<platform::KernelFiles> files_;
    std::string procRoot_;
    std::string sysRoot_;
};
