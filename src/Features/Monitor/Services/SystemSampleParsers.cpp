/*
 * Turns the text of the kernel's processor, memory and status files into numbers. Three helpers
 * carry the work: one hands out lines, one cuts a line into words, one converts a whole word to a
 * number or to nothing. The callers differ in how they treat a bad word: processorTicks drops the
 * line, memory drops the entry, footprintMB counts 0. memory passes pressure text to pressureLevel
 * and grades by the share still available if that gives nothing. The views passed around point
 * into the caller's text, which must outlive the call.
 */
#include "Features/Monitor/Services/SystemSampleParsers.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace SystemSampleParsers {

namespace {

constexpr double kKibPerGib = 1024.0 * 1024.0;

// Splits text into lines without copying.
template <class F> void forEachLine(std::string_view text, F&& f) {
    // A last line without a newline is still passed on, and a closing newline adds no empty line:
    // "a\nb\n" gives "a" and "b". Empty lines in between do reach f, so callers must cope with
    // them.
    while (!text.empty()) {
        const auto end = text.find('\n');
        f(text.substr(0, end));
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
}

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        const auto start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            ++i;
        }
        // With trailing blanks both inner loops stop at the end and start equals i; without this
        // test an empty word would be added.
        if (i > start) {
            out.push_back(line.substr(start, i - start));
        }
    }
    return out;
}

// The number must fill the text to its end: "12" gives 12, while "12kB", " 12", an empty text and
// a value too large for T give nothing.
template <class T> std::optional<T> number(std::string_view text) {
    T value{};
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// `avg10=12.34` in a PSI line.
std::optional<double> avg10(const std::vector<std::string_view>& fields) {
    for (const auto& field : fields) {
        if (field.starts_with("avg10=")) {
            return number<double>(field.substr(6));
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<ProcessorTicks> processorTicks(std::string_view procStat) {
    ProcessorTicks ticks;
    bool anyLine = false;
    forEachLine(procStat, [&](std::string_view line) {
        // The size test must come first because line[3] is read. The digit test lets "cpu0" in and
        // keeps the summed "cpu " line out.
        if (line.size() < 4 || !line.starts_with("cpu") || line[3] < '0' || line[3] > '9') {
            return;
        }
        const auto fields = words(line);
        const auto index = number<int>(fields[0].substr(3));
        if (!index || fields.size() < 5) {
            return;
        }
        std::uint64_t values[8] = {};
        // Stops at eight counters or at the end of the line: a line with four counters leaves the
        // last four at 0, and columns past the eighth are ignored.
        for (std::size_t i = 0; i < 8 && i + 1 < fields.size(); ++i) {
            const auto value = number<std::uint64_t>(fields[i + 1]);
            if (!value) {
                return;
            }
            values[i] = *value;
        }
        // Reached after every counter was read, so a damaged line leaves no half-filled core
        // behind.
        ticks.cores[*index] = ProcessorTicks::Core{values[0], values[1], values[2], values[3],
                                                   values[4], values[5], values[6], values[7]};
        anyLine = true;
    });
    if (!anyLine) {
        return std::nullopt;
    }
    return ticks;
}

std::optional<MonitorTrace::Level> pressureLevel(std::string_view psi) {
    std::optional<double> some;
    std::optional<double> full;
    forEachLine(psi, [&](std::string_view line) {
        const auto fields = words(line);
        if (fields.empty()) {
            return;
        }
        if (fields[0] == "some") {
            some = avg10(fields);
        } else if (fields[0] == "full") {
            full = avg10(fields);
        }
    });
    if (!some && !full) {
        return std::nullopt;
    }
    // The graver level is tested first: full 12 with some 30 is critical, full 0.5 with some 14 is
    // a warning. A line that is absent or unreadable counts as 0 here.
    if (full.value_or(0) >= 10) {
        return MonitorTrace::Level::critical;
    }
    if (some.value_or(0) >= 10) {
        return MonitorTrace::Level::warning;
    }
    return MonitorTrace::Level::normal;
}

MemoryReading memory(std::string_view meminfo, std::optional<std::string_view> psi) {
    std::map<std::string, double, std::less<>> kib;
    forEachLine(meminfo, [&](std::string_view line) {
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) {
            return;
        }
        const auto fields = words(line.substr(colon + 1));
        if (fields.empty()) {
            return;
        }
        // The unit after the figure is a word of its own and is ignored. emplace keeps the first
        // of two entries with the same name.
        if (const auto value = number<std::uint64_t>(fields[0])) {
            kib.emplace(std::string(line.substr(0, colon)), static_cast<double>(*value));
        }
    });
    auto field = [&kib](std::string_view name) -> std::optional<double> {
        const auto it = kib.find(name);
        if (it == kib.end()) {
            return std::nullopt;
        }
        return it->second;
    };

    MemoryReading reading;
    const auto total = field("MemTotal");
    if (!total || *total <= 0) {
        return reading;
    }
    const double free = field("MemFree").value_or(0);
    // Kernels before 3.14 have no MemAvailable; what is free is the best they tell.
    const double available = std::min(field("MemAvailable").value_or(free), *total);
    // The cap on available keeps used from going below 0. With 16777216 KiB in total and 4194304
    // available, total is 16, used 12 and the percentage 75.
    reading.total = *total / kKibPerGib;
    reading.free = free / kKibPerGib;
    reading.active = field("Active").value_or(0) / kKibPerGib;
    reading.inactive = field("Inactive").value_or(0) / kKibPerGib;
    reading.wired = field("Unevictable").value_or(0) / kKibPerGib;
    reading.used = (*total - available) / kKibPerGib;
    reading.pressurePercentage = std::clamp(reading.used / std::max(reading.total, 1.0) * 100, 0.0, 100.0);

    if (psi) {
        reading.pressure = pressureLevel(*psi);
    }
    // Also reached when pressure text was given but held no usable line. With 1 of 16 available
    // the share is 0.0625, a warning.
    if (!reading.pressure) {
        const double share = available / *total;
        reading.pressure = share < 0.05   ? MonitorTrace::Level::critical
                           : share < 0.10 ? MonitorTrace::Level::warning
                                          : MonitorTrace::Level::normal;
    }
    return reading;
}

double footprintMB(std::string_view selfStatus) {
    double kibTotal = 0;
    forEachLine(selfStatus, [&](std::string_view line) {
        // Both prefixes include the colon, so the find below is sure to hit.
        if (!line.starts_with("RssAnon:") && !line.starts_with("VmSwap:")) {
            return;
        }
        const auto fields = words(line.substr(line.find(':') + 1));
        if (!fields.empty()) {
            kibTotal += static_cast<double>(number<std::uint64_t>(fields[0]).value_or(0));
        }
    });
    return kibTotal / 1024.0;
}

} // namespace SystemSampleParsers
