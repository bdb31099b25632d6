#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The program's own log of the last hour, as a problem report carries it.
// Any thread but the main one: the model reads it in the background.
namespace TavrinLogCollector {

struct Line final {
    double date = 0; // seconds since 2001-01-01 UTC
    std::string category;
    std::string message;
    friend bool operator==(const Line&, const Line&) = default;
};

inline constexpr std::size_t kBudget = 150000;

// The entries of the program's subsystem written in the hour before `now`
// (seconds since 2001-01-01 UTC), oldest first. None when the log store
// cannot be read.
std::optional<std::vector<Line>> lastHour(double now);

// Each line as "HH:mm:ss [Category] message" in `timeZone` (an IANA name;
// empty: the system's zone), user paths scrubbed with `home`, the oldest
// dropped to fit `maxBytes`.
std::string format(const std::vector<Line>& lines, std::size_t maxBytes, const std::string& timeZone,
                   const std::string& home);

} // namespace TavrinLogCollector
