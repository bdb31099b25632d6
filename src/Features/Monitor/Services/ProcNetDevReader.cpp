/*
 * Reads traffic totals per network interface from one of two sources. counters() tries the text
 * table first, where parseNetDev extracts the rows and sysfs decides which interfaces count, and
 * turns to the platform's link list only when that yields nothing. Both paths fill the same
 * result, with a sum and an entry per interface.
 */
#include "Features/Monitor/Services/ProcNetDevReader.h"

#include "Features/Monitor/Services/SensorText.h"
#include "Platform/KernelFiles.h"

#include <utility>

std::vector<NetDevRow> parseNetDev(std::string_view text) {
    std::vector<NetDevRow> rows;
    for (const auto line : sensortext::lines(text)) {
        // "  eth0: 1234 5 0 0 0 0 0 0 5678 ...": received bytes are the first
        // field after the colon, sent bytes the ninth. The header lines hold
        // a "|" and no colon before it.
        const auto colon = line.find(':');
        if (colon == std::string_view::npos || line.find('|') != std::string_view::npos) {
            continue;
        }
        const auto name = sensortext::trim(line.substr(0, colon));
        // Splitting after the colon, not at blanks, also reads "eth0:1234 5 ...", where the count
        // touches the name.
        const auto fields = sensortext::fields(line.substr(colon + 1));
        // Eight received and eight sent columns make a full line; a shorter one is dropped whole,
        // even if both byte columns are there.
        if (name.empty() || fields.size() < 16) {
            continue;
        }
        const auto received = sensortext::toUnsigned(fields[0]);
        const auto sent = sensortext::toUnsigned(fields[8]);
        if (!received || !sent) {
            continue;
        }
        rows.push_back(NetDevRow{std::string(name), *received, *sent});
    }
    return rows;
}

ProcNetDevReader::ProcNetDevReader(std::shared_ptr<platform::KernelFiles> files, std::string procRoot,
                                   std::string sysRoot)
    : files_(std::move(files)), procRoot_(std::move(procRoot)), sysRoot_(std::move(sysRoot)) {}

std::optional<NetworkCounters> ProcNetDevReader::counters() {
    // The fallback also runs when the table was readable but no interface passed the filters, for
    // instance with every link down.
    if (auto wide = wideCounters()) {
        return wide;
    }
    return narrowCounters();
}

std::optional<NetworkCounters> ProcNetDevReader::narrowCounters() {
    const auto links = files_->linkCounters();
    if (links.empty()) {
        return std::nullopt;
    }
    NetworkCounters counters;
    for (const auto& link : links) {
        // The link flags stand in for the operstate check of the wide form; the name check again
        // comes before the name is used in a path.
        if (!link.up || !link.running || link.loopback || link.name.find('/') != std::string::npos ||
            link.name.starts_with('.') || !files_->exists(sysRoot_ + "/class/net/" + link.name + "/device")) {
            continue;
        }
        counters.received += link.received;
        counters.sent += link.sent;
        counters.interfaces[link.name] = ByteCounters{link.received, link.sent};
    }
    return counters;
}

std::optional<NetworkCounters> ProcNetDevReader::wideCounters() {
    const auto text = files_->read(procRoot_ + "/net/dev");
    if (!text) {
        return std::nullopt;
    }
    NetworkCounters counters;
    for (const auto& row : parseNetDev(*text)) {
        // A name from the file never climbs out of the interface folder.
        if (row.name.find('/') != std::string::npos || row.name.starts_with('.')) {
            continue;
        }
        const auto folder = sysRoot_ + "/class/net/" + row.name;
        if (!files_->exists(folder + "/device")) {
            continue;
        }
        // The sysfs value ends in a newline, hence the trim before comparing. States other than
        // "up", "unknown" and "dormant" among them, leave the interface out.
        const auto state = files_->read(folder + "/operstate", 64);
        if (!state || sensortext::trim(*state) != "up") {
            continue;
        }
        counters.received += row.received;
        counters.sent += row.sent;
        counters.interfaces[row.name] = ByteCounters{row.received, row.sent};
    }
    if (counters.interfaces.empty()) {
        return std::nullopt;
    }
    return counters;
}
