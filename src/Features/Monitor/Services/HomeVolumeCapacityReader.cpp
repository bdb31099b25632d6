/*
 * Asks the platform for the capacity of the volume holding the given folder and converts the bytes
 * to units of 10^9, the scale the low-disk thresholds use.
 */
#include "Features/Monitor/Services/HomeVolumeCapacityReader.h"

#include "Platform/Files.h"

#include <utility>

HomeVolumeCapacityReader::HomeVolumeCapacityReader(std::filesystem::path homeFolder)
    : homeFolder_(std::move(homeFolder)) {}

DiskCapacity HomeVolumeCapacityReader::readDiskCapacity() {
    const auto capacity = platform::files::volumeCapacity(homeFolder_);
    if (!capacity) {
        return {};
    }
    return DiskCapacity{static_cast<double>(capacity->totalBytes) / 1e9,
                        static_cast<double>(capacity->availableBytes) / 1e9};
}
