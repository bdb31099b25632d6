#pragma once

#include "Features/Cleaner/DiskMap/DiskMapSnapshot.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The latest disk map in one file of the data folder, so that the map shows
// again at the next start without a scan: where it lies, how it is written
// and how it is read. It lists every folder name under home, so the model
// writes it through the stored-file writing, owner-only (0600, its folder
// 0700) and atomically: a reader sees the previous complete file or the new
// one.
//
// Reading tells the caller nothing of why there is no map: a file that does
// not decode is left where it is and counts as absent; the next save
// replaces it. Any thread.
class DiskMapCacheStore final {
public:
    static constexpr std::string_view kFileName = "disk_map.json";

    explicit DiskMapCacheStore(std::filesystem::path fileURL) : fileURL_(std::move(fileURL)) {}

    const std::filesystem::path& fileURL() const { return fileURL_; }

    // None when the file is missing, unreadable or not exactly a snapshot:
    // every key present with the right type at every depth.
    std::optional<DiskMapSnapshot> read() const;

    // The file's text for a snapshot, and back; exposed for the tests of
    // the format.
    static std::optional<std::string> encode(const DiskMapSnapshot& snapshot);
    static std::optional<DiskMapSnapshot> decode(std::string_view text);

private:
    std::filesystem::path fileURL_;
};
