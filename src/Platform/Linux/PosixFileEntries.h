#pragma once

#include "Platform/FileEntries.h"

namespace platform {

// FileEntries on the C library: statx (fstatat where the kernel has none)
// without following links and without triggering automounts, realpath, and
// folders held as O_NOFOLLOW descriptors that openat, fstatat and unlinkat
// work relative to. Stateless; every call may run on any thread.
class PosixFileEntries final : public FileEntries {
public:
    EntryStatus status(const std::filesystem::path& path) const override;
    bool exists(const std::filesystem::path& path) const override;
    std::optional<std::filesystem::path> resolved(const std::filesystem::path& path) const override;

    Expected<std::unique_ptr<Folder>> openFolder(const std::filesystem::path& path) const override;
    Expected<std::unique_ptr<Folder>> openFolder(const Folder& parent,
                                                 const std::string& name) const override;
    EntryStatus status(const Folder& folder) const override;
    EntryStatus status(const Folder& parent, const std::string& name) const override;
    Expected<std::vector<std::string>> list(const Folder& folder) const override;
    Expected<std::vector<ListedEntry>> listEntries(const Folder& folder) const override;
    Expected<void> remove(const Folder& parent, const std::string& name, bool folder) const override;
    bool makeOwnerAccessible(const Folder& folder) const override;
};

} // namespace platform
