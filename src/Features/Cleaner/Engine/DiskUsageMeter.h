#pragma once

#include "Platform/FolderWalker.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stop_token>
#include <unordered_set>

// Measures how much disk a file or a folder tree takes, in allocated bytes:
// links are never followed, and a file with several hard links counts once
// for the life of the meter, however many trees reach it. One scan keeps one
// meter, so a file under two candidates counts in the first only.
//
// Synchronous, on the caller's thread (a background one: a walk may take
// long), and for one caller at a time, since measuring fills the meter's set.
// The walker must outlive the meter.
class DiskUsageMeter final {
public:
    explicit DiskUsageMeter(const platform::FolderWalker& walker) : walker_(walker) {}

    DiskUsageMeter(const DiskUsageMeter&) = delete;
    DiskUsageMeter& operator=(const DiskUsageMeter&) = delete;

    // The allocated bytes of the file at `url`, or of the regular files below
    // the folder (hidden ones and the insides of packages too); 0 for a link,
    // a missing path or anything unreadable. A folder that cannot be read is
    // passed over, logged once for the call. A stop request seen mid-walk
    // ends it with the sum so far; a single file is measured whole.
    std::int64_t bytes(const std::filesystem::path& url, std::stop_token cancel = {});

private:
    struct FileIdentity {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
    };
    struct FileIdentityHash {
        std::size_t operator()(const FileIdentity& identity) const noexcept;
    };

    // A multiply linked file's share: its size the first time, 0 after.
    std::int64_t bytesOfFile(const platform::LinkedFile& file);

    const platform::FolderWalker& walker_;
    // Only files with two or more links enter, which keeps it small; it
    // grows for the life of the meter and is never cleared.
    std::unordered_set<FileIdentity, FileIdentityHash> countedFiles_;
};
