#pragma once

#include "Features/Monitor/Services/SystemSampleReader.h"

#include <filesystem>

// The machine as /proc tells it (processor ticks, memory, pressure, our own
// footprint) and the home folder's volume as statvfs does. The roots are
// parameters so tests read recorded trees. Called on a background thread.
class ProcfsSystemSampleReader final : public SystemSampleReader {
public:
    ProcfsSystemSampleReader(std::filesystem::path procRoot, std::filesystem::path homeFolder);

    std::optional<ProcessorTicks> readProcessorTicks() override;
    MemoryReading readMemory() override;
    double readFootprintMB() override;
    DiskCapacity readDiskCapacity() override;

private:
    std::filesystem::path procRoot_;
    std::filesystem::path homeFolder_;
};
