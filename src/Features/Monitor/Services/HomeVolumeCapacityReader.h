#pragma once

#include "Features/Monitor/Services/SystemSampleReader.h"

#include <filesystem>

// The home folder's volume as statvfs tells it. The folder is a parameter so
// tests read a folder of their own. Called on a background thread.
class HomeVolumeCapacityReader final : public DiskCapacityReader {
public:
    explicit HomeVolumeCapacityReader(std::filesystem::path homeFolder);

    DiskCapacity readDiskCapacity() override;

private:
    std::filesystem::path homeFolder_;
};
