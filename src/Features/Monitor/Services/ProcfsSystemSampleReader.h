#pragma once

#include "Features/Monitor/Services/SystemSampleReader.h"

#include <filesystem>

// The machine as /proc tells it: processor ticks, memory, pressure, our own
// footprint. The root is a parameter so tests read recorded trees. Called on
// a background thread.
class ProcfsSystemSampleReader final : public SystemSampleReader {
public:
    explicit ProcfsSystemSampleReader(std::filesystem::path procRoot);

    std::optional<ProcessorTicks> readProcessorTicks() override;
    MemoryReading readMemory() override;
    double readFootprintMB() override;

private:
    std::filesystem::path procRoot_;
};
