#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace platform {
class FileEntries;
}

// Lists this program's crash files in one folder that were written after a
// given moment, newest first. Keeps no state between calls; a listing blocks
// on the file system, so it runs off the main thread. Any thread.
class CrashReportFinder final {
public:
    // One crash file.
    struct Found final {
        std::filesystem::path url;
        // When its content last changed, in seconds since 2001-01-01 UTC.
        double writtenAt = 0;
        // Its length in bytes at the listing, so that a reader can refuse an
        // oversized file without opening it.
        std::int64_t size = 0;
        friend bool operator==(const Found&, const Found&) = default;
    };

    static constexpr const char* kExtension = ".ips";
    static constexpr const char* kNamePrefix = "Tavrin-";

    // `entries` must outlive the finder.
    CrashReportFinder(std::filesystem::path directory, const platform::FileEntries& entries)
        : directory_(std::move(directory)), entries_(&entries) {}

    const std::filesystem::path& directory() const { return directory_; }

    // Regular files (never links) named "Tavrin-….ips", not hidden, written
    // strictly after `cutoff` (seconds since 2001); files written at the same
    // moment keep the listing's order. Empty when the folder cannot be listed.
    std::vector<Found> reports(double cutoff) const;

private:
    std::filesystem::path directory_;
    const platform::FileEntries* entries_;
};
