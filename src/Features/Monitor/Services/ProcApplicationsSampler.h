#pragma once

#include "Features/Monitor/Services/MonitorSensors.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {
class KernelFiles;
}

// The fields of /proc/<pid>/stat the sampler uses.
struct ProcStat final {
    std::int32_t pid = 0;
    // Up to the last ")" of the line: a name may hold spaces and ")".
    std::string comm;
    std::int32_t ppid = 0;
    std::uint64_t utime = 0;
    std::uint64_t stime = 0;
    std::uint64_t startTime = 0; // field 22
    // The time of its children that ended and were reaped (fields 16 and 17).
    std::uint64_t childTime = 0;
    friend bool operator==(const ProcStat&, const ProcStat&) = default;
};
std::optional<ProcStat> parseProcStat(std::string_view text);
// Resident minus shared pages of /proc/<pid>/statm, in bytes.
std::optional<std::uint64_t> parseStatmPrivateBytes(std::string_view text, std::size_t pageSize);
// read_bytes + write_bytes of /proc/<pid>/io.
std::optional<std::uint64_t> parseIoBytes(std::string_view text);
// A name fit to show: control characters and bidirectional overrides
// dropped, invalid UTF-8 dropped, outer spaces trimmed.
std::string cleanApplicationName(std::string_view name);

// Per-application use from /proc. A root (a process owning a window) counts
// when it runs as our user; its sample sums it and its descendants, except
// those below another root: a program started from another application (a
// browser from a terminal, an application a panel launched) is an
// application of its own, and the nearest root above a process owns it.
//
// Cost, with thousands of processes: every process is read once when first
// seen (its parent and start time); after that only the processes inside
// application trees are read, through descriptors kept open between samples,
// and their memory and disk files only when they used processor time since
// the last sample. A process is its pid with its start time: a pid reused by
// another process starts afresh. An application's processor time and disk use
// include those of its children that ended (the kernel moves them to the
// parent), so closing a tab does not take the browser's time back; an
// application of its own that ends takes its share along, so the one it was
// started from does not jump.
class ProcApplicationsSampler final : public ProcessSampling {
public:
    explicit ProcApplicationsSampler(std::shared_ptr<platform::KernelFiles> files,
                                     std::string procRoot = "/proc");
    ~ProcApplicationsSampler() override;
    std::vector<ProcessSample> samples(const std::vector<ApplicationRoot>& roots) override;
    void forgetProcesses() override;

private:
    struct Known final {
        std::uint64_t startTime = 0;
        std::int32_t ppid = 0;
        std::string comm;
        std::optional<unsigned> owner;
        bool read = false;            // its counters were read at least once
        std::uint64_t ownTicks = 0;   // utime + stime
        std::uint64_t childTicks = 0; // cutime + cstime: its children that ended
        std::uint64_t memoryBytes = 0;
        std::uint64_t diskBytes = 0; // with its ended children's
        // The part of its ended children's time and disk use that belongs to
        // other applications, left out of its own.
        std::uint64_t excludedTicks = 0;
        std::uint64_t excludedDiskBytes = 0;
        std::uint64_t ticks() const;
        std::uint64_t disk() const;
    };

    std::string processFolder(std::int32_t pid) const;
    void forget(std::int32_t pid);
    bool refresh(std::int32_t pid, Known& known);
    void findTrees(const std::vector<std::int32_t>& rootPids);
    // The root whose application the process was counted in; 0 outside.
    std::int32_t memberRoot(std::int32_t pid) const;
    void settleEnded(std::vector<std::int32_t> ended);

    std::shared_ptr<platform::KernelFiles> files_;
    std::string procRoot_;
    std::unordered_map<std::int32_t, Known> known_;
    // The processes inside application trees, with their roots, by pid.
    std::vector<std::pair<std::int32_t, std::int32_t>> members_;
    std::vector<std::int32_t> lastRootPids_;
    bool treesStale_ = true;
};
