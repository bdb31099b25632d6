#pragma once

#include "Platform/KernelFiles.h"

#include <map>
#include <string>

namespace platform {

// KernelFiles over the C library: open without blocking, fstat for a
// regular file, pread from offset 0 on kept descriptors (procfs and sysfs
// build the text afresh on a read from the start). The kept descriptors are
// at most a quarter of the soft descriptor limit, and never more than 1024.
class ProcKernelFiles final : public KernelFiles {
public:
    ProcKernelFiles();
    // For tests: a budget of kept descriptors of their choosing.
    explicit ProcKernelFiles(std::size_t keptBudget);
    ~ProcKernelFiles() override;
    ProcKernelFiles(const ProcKernelFiles&) = delete;
    ProcKernelFiles& operator=(const ProcKernelFiles&) = delete;

    std::optional<std::string> read(const std::string& path, std::size_t limit) override;
    using KernelFiles::read;
    std::optional<std::string> readKept(const std::string& path) override;
    void release(const std::string& prefix) override;
    std::size_t keptCount() const override { return kept_.size(); }
    std::vector<std::string> list(const std::string& folder) override;
    bool exists(const std::string& path) override;
    std::optional<unsigned> ownerOf(const std::string& path) override;
    unsigned currentUser() const override;
    long ticksPerSecond() const override;
    std::size_t pageSize() const override;
    std::vector<LinkCounters> linkCounters() override;

private:
    std::size_t budget_;
    std::map<std::string, int, std::less<>> kept_;
};

} // namespace platform
