#include "Features/Monitor/Services/ProcfsSystemSampleReader.h"

#include "Features/Monitor/Services/SystemSampleParsers.h"
#include "Platform/Files.h"

#include <string>
#include <utility>

namespace {

// The files read here are a few kilobytes; anything far larger is not what we expect.
constexpr std::size_t kReadLimit = 1024 * 1024;

std::optional<std::string> contents(const std::filesystem::path& path) {
    auto bytes = platform::files::readFile(path, kReadLimit);
    if (!bytes) {
        return std::nullopt;
    }
    return std::move(*bytes);
}

} // namespace

ProcfsSystemSampleReader::ProcfsSystemSampleReader(std::filesystem::path procRoot)
    : procRoot_(std::move(procRoot)) {}

std::optional<ProcessorTicks> ProcfsSystemSampleReader::readProcessorTicks() {
    const auto stat = contents(procRoot_ / "stat");
    if (!stat) {
        return std::nullopt;
    }
    return SystemSampleParsers::processorTicks(*stat);
}

MemoryReading ProcfsSystemSampleReader::readMemory() {
    const auto meminfo = contents(procRoot_ / "meminfo");
    if (!meminfo) {
        return {};
    }
    // Kernels without pressure stall information, or with it switched off, have no such file.
    const auto psi = contents(procRoot_ / "pressure" / "memory");
    return SystemSampleParsers::memory(*meminfo, psi ? std::optional<std::string_view>(*psi) : std::nullopt);
}

double ProcfsSystemSampleReader::readFootprintMB() {
    const auto status = contents(procRoot_ / "self" / "status");
    return status ? SystemSampleParsers::footprintMB(*status) : 0.0;
}
