#pragma once

#include "Shared/Models/TavrinSettings.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What the cleaner's options tab writes. A choice that changes the scan's
// rules (the large-file size, the developer rules) answers the record to
// store, or none when it changes nothing, so that picking what is already
// chosen neither saves nor throws the last scan's results away. Pure.
namespace CleanerOptionsRules {

// The sizes offered for a large file, in units of 1,048,576 bytes, each with
// its label (a fixed text: the unit reads the same in every language).
std::vector<std::pair<std::string, std::int64_t>> largeFileSizeOptions();

std::optional<TavrinSettings> withLargeFileSize(const TavrinSettings& settings, std::int64_t megabytes);
std::optional<TavrinSettings> withDeveloperMode(const TavrinSettings& settings, bool on);

// The form a folder is kept and compared in: an absolute path, links
// resolved. None when the path names no folder to exclude.
using FolderForm = std::function<std::optional<std::string>(const std::filesystem::path&)>;

// `excluded` followed by the chosen folders not already in it, in the
// order chosen. The chosen ones are stored in their form; stored entries
// stay as written but are compared in their form too, so a folder stored
// under another spelling, or chosen twice in one go, is not added again.
std::vector<std::string> addingExcludedFolders(const std::vector<std::string>& excluded,
                                               const std::vector<std::filesystem::path>& chosen,
                                               const FolderForm& form);

} // namespace CleanerOptionsRules
