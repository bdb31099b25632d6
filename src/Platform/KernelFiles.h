#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// One interface's link-layer byte counters as the interface list gives them
// (32 bits wide: they wrap).
struct LinkCounters final {
    std::string name;
    bool up = false;
    bool running = false;
    bool loopback = false;
    std::uint32_t received = 0;
    std::uint32_t sent = 0;
    friend bool operator==(const LinkCounters&, const LinkCounters&) = default;
};

// The kernel's virtual files (/proc, /sys), and its interface list, as
// samplers that come back every second read them. Paths are whole paths, so the roots stay the caller's
// parameters (tests point them at recorded trees).
//
// Not thread-safe: one sampler uses an instance from one thread at a time
// (a background thread). No call blocks on anything but the kernel: files
// are opened without blocking and only regular files are read. Failures are
// none, empty or false; nothing is logged.
class KernelFiles {
public:
    virtual ~KernelFiles() = default;

    // The whole file (at most `limit` bytes); none when it cannot be read.
    virtual std::optional<std::string> read(const std::string& path, std::size_t limit = 1u << 20) = 0;
    // As read(), on a descriptor kept open between calls and read from the
    // start each time: for the per-process files read every sample. Beyond a
    // budget well inside the process's descriptor limit, files are opened and
    // closed per call instead. A failed read closes the kept descriptor.
    virtual std::optional<std::string> readKept(const std::string& path) = 0;
    // Closes the kept descriptors of every path that starts with `prefix`.
    virtual void release(const std::string& prefix) = 0;
    virtual std::size_t keptCount() const = 0;

    // The names in a folder (no "." or ".."), in no particular order; empty
    // when it cannot be listed.
    virtual std::vector<std::string> list(const std::string& folder) = 0;
    // Whether the entry exists; a link counts without being followed.
    virtual bool exists(const std::string& path) = 0;
    // The user id that owns the entry; none when it cannot be told.
    virtual std::optional<unsigned> ownerOf(const std::string& path) = 0;
    virtual unsigned currentUser() const = 0;
    // Clock ticks per second of /proc's times (USER_HZ).
    virtual long ticksPerSecond() const = 0;
    virtual std::size_t pageSize() const = 0;

    // The interface list's link-layer entries (getifaddrs); empty when it
    // cannot be had.
    virtual std::vector<LinkCounters> linkCounters() = 0;
};

} // namespace platform
