#pragma once

#include "Platform/ProcessTable.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The fields of /proc/<pid>/stat the table uses.
struct ProcessStat final {
    std::int32_t pid = 0;
    // Between the first "(" and the last ")": a command name may hold
    // spaces and parentheses of its own.
    std::string command;
    char state = '?';
    std::int32_t parentPid = 0;
    // The kernel's per-process flags (field 9).
    std::uint32_t flags = 0;
    // Clock ticks since boot (field 22).
    std::uint64_t startTime = 0;

    // Ended, waiting for its parent to collect it (or being torn down).
    bool hasEnded() const { return state == 'Z' || state == 'X' || state == 'x'; }
    // One of the kernel's own threads: no program, no user.
    bool isKernelThread() const;

    friend bool operator==(const ProcessStat&, const ProcessStat&) = default;
};

// None for text that is not a stat line with at least the start time.
std::optional<ProcessStat> parseProcessStat(std::string_view text);

// The real user id of /proc/<pid>/status's "Uid:" line (its first value):
// the user who started the process, whoever it acts as now.
std::optional<unsigned> parseRealUserID(std::string_view status);

// The last component of the target of /proc/<pid>/exe; the marker the
// kernel adds to a program replaced or removed since it was started is
// dropped, so an updated browser still reads as itself.
std::string executableName(std::string_view linkTarget);

// The application id of a Flatpak sandbox's `/.flatpak-info` (the `name`
// key of its `[Application]` group); none when the text has none.
std::optional<std::string> parseFlatpakApplication(std::string_view keyFile);

// The value of `name` in /proc/<pid>/environ's text (NUL-separated
// `NAME=value` pairs, the first one winning); none when it is not set.
std::optional<std::string> environmentValue(std::string_view environ, std::string_view name);

// The kernel's process table under `procRoot`, listed afresh on each call.
//
// A listing reads, for each process, its stat line; for the user's processes
// (once the kernel's threads and the ended ones are left out) also its
// status and its executable's link: about 2 to 3 small reads per process,
// a few milliseconds for a desktop's few hundred processes.
//
// open() holds a process by a pidfd and checks, after holding it, that the
// pid still carries the listed start; a process held that way cannot be
// confused with a later one. Where the kernel gives no pidfd (before 5.3, or
// a sandbox that refuses the call) the process is only watched, through its
// stat line, and never signalled: a signal by pid could reach a stranger.
class ProcProcessTable final : public ProcessTable {
public:
    static constexpr std::size_t kReadLimit = 64 * 1024;

    explicit ProcProcessTable(std::filesystem::path procRoot = "/proc");
    // `user` stands for the user the program runs as, for recorded tables.
    ProcProcessTable(std::filesystem::path procRoot, unsigned user);

    std::vector<ProcessInfo> processes() const override;
    std::unique_ptr<ProcessHandle> open(const ProcessInfo& process) override;
    // Its sandbox's `/.flatpak-info` through /proc/<pid>/root, else its
    // FLATPAK_ID, and its APPIMAGE, read only where the kernel lets this user
    // read them; empty unless the pid still carries the listed start after
    // the reads.
    ProcessOrigin origin(const ProcessInfo& process) const override;

private:
    std::filesystem::path procRoot_;
    unsigned user_;
};

} // namespace platform
