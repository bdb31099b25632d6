#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// One process of the user, as the kernel's process table lists it.
struct ProcessInfo final {
    std::int32_t pid = 0;
    std::int32_t parentPid = 0;
    // Its command name, which the kernel cuts to 15 bytes.
    std::string command;
    // The last component of its executable's path; empty when it cannot be
    // read (a process that forbids being inspected).
    std::string executableName;
    // When it started, in the kernel's clock ticks since boot. With the pid
    // it names one process for good: a pid handed on to a later process
    // comes with a later start.
    std::uint64_t startTime = 0;

    friend bool operator==(const ProcessInfo&, const ProcessInfo&) = default;
};

// Which packaged application a process belongs to, as the process's own
// records tell (its sandbox's `/.flatpak-info` or environment, an AppImage's
// APPIMAGE variable).
struct ProcessOrigin final {
    // The Flatpak application id; none outside a Flatpak sandbox.
    std::optional<std::string> flatpakID;
    // The AppImage file the process runs from; none when not an AppImage.
    std::optional<std::string> appImage;
    friend bool operator==(const ProcessOrigin&, const ProcessOrigin&) = default;
};

// A hold on one process that outlives its pid: signals reach that process
// or nothing, never a later process given the same pid.
//
// Used from one thread at a time; no call blocks.
class ProcessHandle {
public:
    virtual ~ProcessHandle() = default;

    // Asks the process to end (SIGTERM: it may save and clean up first, or
    // refuse). False when it has ended already or cannot be asked.
    virtual bool requestTermination() = 0;
    // Whether it has ended (a process that ended but was not collected by
    // its parent yet counts as ended).
    virtual bool hasExited() = 0;
};

// The processes of the user the program runs as.
//
// Any thread. Each listing is one pass over the kernel's table, answered
// afresh; a table that cannot be read lists nothing. Failures are empty
// answers; nothing is thrown.
class ProcessTable {
public:
    virtual ~ProcessTable() = default;

    // The user's running processes in pid order; processes that ended but
    // were not collected yet and the kernel's own threads are left out.
    virtual std::vector<ProcessInfo> processes() const = 0;

    // A hold on the process `process` describes; none when that process has
    // ended (its pid gone, or taken by another process since it was listed).
    virtual std::unique_ptr<ProcessHandle> open(const ProcessInfo& process) = 0;
    // What packaged application `process` belongs to, read where this user
    // may; empty when it tells nothing (or has ended). Reads a few small
    // files of /proc per call.
    virtual ProcessOrigin origin(const ProcessInfo& process) const {
        (void)process;
        return {};
    }
};

} // namespace platform
