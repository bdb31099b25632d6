/*
 * Turns the kernel's disk statistics text into byte totals per disk and for the machine.
 * parseDiskstats keeps the lines that parse, and counters() then narrows those rows to names with
 * a device entry in sysfs, converts sectors to bytes and adds them up. The counts are running
 * totals, so a rate needs two results and the time between them.
 */
#include "Features/Monitor/Services/ProcDiskstatsReader.h"

#include "Features/Monitor/Services/SensorText.h"
#include "Platform/KernelFiles.h"

#include <utility>

namespace {
constexpr std::uint64_t kSectorBytes = 512;
}

std::vector<DiskstatsRow> parseDiskstats(std::string_view text) {
    std::vector<DiskstatsRow> rows;
    for (const auto line : sensortext::lines(text)) {
        // major minor name reads merged sectors-read ms writes merged sectors-written ...
        const auto fields = sensortext::fields(line);
        // Ten fields is the least that makes index 9, the sectors written, valid.
        if (fields.size() < 10) {
            continue;
        }
        const auto read = sensortext::toUnsigned(fields[5]);
        const auto written = sensortext::toUnsigned(fields[9]);
        if (!read || !written || !sensortext::toUnsigned(fields[0]) || !sensortext::toUnsigned(fields[1])) {
            continue;
        }
        rows.push_back(DiskstatsRow{std::string(fields[2]), *read, *written});
    }
    return rows;
}

ProcDiskstatsReader::ProcDiskstatsReader(std::shared_ptr<platform::KernelFiles> files, std::string procRoot,
                                         std::string sysRoot)
    : files_(std::move(files)), procRoot_(std::move(procRoot)), sysRoot_(std::move(sysRoot)) {}

std::optional<DiskCounters> ProcDiskstatsReader::counters() {
    const auto text = files_->read(procRoot_ + "/diskstats");
    if (!text) {
        return std::nullopt;
    }
    DiskCounters counters;
    for (const auto& row : parseDiskstats(*text)) {
        // The name becomes part of a sysfs path below, so one with a slash or a leading dot such
        // as ".." is refused first.
        if (row.name.find('/') != std::string::npos || row.name.starts_with('.')) {
            continue;
        }
        // Partitions are not entries of /sys/block; loop, zram, md and dm are,
        // but without a device behind them.
        if (!files_->exists(sysRoot_ + "/block/" + row.name + "/device")) {
            continue;
        }
        // For example, 2048 sectors read become 2048 * 512 = 1048576 bytes.
        const ByteCounters bytes{row.sectorsRead * kSectorBytes, row.sectorsWritten * kSectorBytes};
        counters.read += bytes.in;
        counters.written += bytes.out;
        counters.disks[row.name] = bytes;
    }
    // No disk counted gives no result, rather than a zero that would look like an idle disk.
    if (counters.disks.empty()) {
        return std::nullopt;
    }
    return counters;
}
