/*
 * Goes through the graphics cards in sysfs and reports the highest use among them. A card that
 * yields no figure is skipped, so the result stays empty unless at least one card contributed.
 */
#include "Features/Monitor/Services/DrmBusyReader.h"

#include "Features/Monitor/Services/SensorText.h"
#include "Platform/KernelFiles.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

// "card0", "card1"…; not the connectors ("card0-DP-1") nor render nodes.
bool isCard(std::string_view name) {
    // The length test is needed because all_of is true for an empty range: a bare "card" would
    // otherwise pass.
    if (!name.starts_with("card") || name.size() == 4) {
        return false;
    }
    return std::all_of(name.begin() + 4, name.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

} // namespace

DrmBusyReader::DrmBusyReader(std::shared_ptr<platform::KernelFiles> files, std::string sysRoot)
    : files_(std::move(files)), sysRoot_(std::move(sysRoot)) {}

std::optional<double> DrmBusyReader::usage() {
    std::optional<double> busiest;
    for (const auto& name : files_->list(sysRoot_ + "/class/drm")) {
        if (!isCard(name)) {
            continue;
        }
        const auto device = sysRoot_ + "/class/drm/" + name + "/device";
        const auto status = files_->read(device + "/power/runtime_status", 64);
        double value = 0;
        if (status && sensortext::trim(*status) == "suspended") {
            // Reading the busy file would wake the card up.
            value = 0;
        } else {
            const auto text = files_->read(device + "/gpu_busy_percent", 64);
            // A missing file and a text without a number end alike: the card is skipped, not
            // counted as 0 %.
            const auto percent = text ? sensortext::toUnsigned(sensortext::trim(*text)) : std::nullopt;
            if (!percent) {
                continue;
            }
            value = std::min<double>(static_cast<double>(*percent), 100);
        }
        // Starting from 0 hides nothing, as no value is negative. A suspended card beside one at
        // 37 gives 37; a suspended card alone gives 0, not none.
        busiest = std::max(busiest.value_or(0), value);
    }
    return busiest;
}
