#pragma once

#include "Features/Monitor/Services/MonitorSensors.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class KernelFiles;
}

// One interface's line of /proc/net/dev.
struct NetDevRow final {
    std::string name;
    std::uint64_t received = 0;
    std::uint64_t sent = 0;
    friend bool operator==(const NetDevRow&, const NetDevRow&) = default;
};

// The interface lines of /proc/net/dev (the two header lines and damaged
// lines are skipped).
std::vector<NetDevRow> parseNetDev(std::string_view text);

// Network counters from /proc/net/dev. An interface counts when its sysfs
// folder has a `device` link (hardware: loopback, bridges, bonds, VLANs,
// veth, tun and container links have none, so traffic counts once, on the
// hardware) and its `operstate` is "up" (sysfs `flags` never holds the
// running bit).
//
// Without /proc/net/dev the narrow form is read: the interface list's 32-bit
// link counters, of the hardware interfaces that are up and running (a
// counter that wraps reads as gone down, which skips one tick's rate).
class ProcNetDevReader final : public NetworkCountersReading {
public:
    explicit ProcNetDevReader(std::shared_ptr<platform::KernelFiles> files, std::string procRoot = "/proc",
                              std::string sysRoot = "/sys");
    // wideCounters(), else narrowCounters().
    std::optional<NetworkCounters> counters() override;
    std::optional<NetworkCounters> wideCounters();
    // None when the list cannot be had; no interface counted is zero.
    std::optional<NetworkCounters> narrowCounters();

private:
    std::shared_ptr<platform::KernelFiles> files_;
    std::string procRoot_;
    std::string sysRoot_;
};
