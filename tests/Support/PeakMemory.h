#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace tavrin::testing {

// How far this process's resident memory rose at its highest since the
// object was made: what a piece of work allocated and wrote to, in bytes,
// whatever the machine's load. The kernel's high-water mark is reset when
// the object is made, so what earlier tests held does not count.
class PeakMemoryGrowth final {
public:
    PeakMemoryGrowth() {
        std::ofstream reset("/proc/self/clear_refs");
        reset << "5" << std::flush;
        if (reset) {
            base_ = field("VmRSS:");
        }
    }

    // None when the kernel does not reset or tell the mark.
    std::optional<std::int64_t> bytes() const {
        const auto peak = field("VmHWM:");
        if (!peak || !base_) {
            return std::nullopt;
        }
        return *peak - *base_;
    }

private:
    // A size from /proc/self/status, in bytes.
    static std::optional<std::int64_t> field(std::string_view name) {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with(name)) {
                std::int64_t kilobytes = 0;
                std::istringstream(line.substr(name.size())) >> kilobytes;
                return kilobytes * 1024;
            }
        }
        return std::nullopt;
    }

    std::optional<std::int64_t> base_;
};

} // namespace tavrin::testing
