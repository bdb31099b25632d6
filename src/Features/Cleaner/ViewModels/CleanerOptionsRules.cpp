/*
 * Computes what the options tab would store, without storing it: a changed copy of the settings,
 * or an excluded-folder list with new entries appended.
 */
#include "Features/Cleaner/ViewModels/CleanerOptionsRules.h"

#include <algorithm>
#include <set>

namespace CleanerOptionsRules {

std::vector<std::pair<std::string, std::int64_t>> largeFileSizeOptions() {
    return {{"50 MB", 50}, {"100 MB", 100}, {"250 MB", 250}, {"500 MB", 500}};
}

std::optional<TavrinSettings> withLargeFileSize(const TavrinSettings& settings, std::int64_t megabytes) {
    if (settings.minLargeFileSizeMB == megabytes) {
        return std::nullopt;
    }
    // The whole record is copied, so all other settings pass through unchanged.
    auto next = settings;
    next.minLargeFileSizeMB = megabytes;
    return next;
}

std::optional<TavrinSettings> withDeveloperMode(const TavrinSettings& settings, bool on) {
    if (settings.cleanerDeveloperMode == on) {
        return std::nullopt;
    }
    auto next = settings;
    next.cleanerDeveloperMode = on;
    return next;
}

std::vector<std::string> addingExcludedFolders(const std::vector<std::string>& excluded,
                                               const std::vector<std::filesystem::path>& chosen,
                                               const FolderForm& form) {
    std::vector<std::string> result = excluded;
    std::set<std::string> known;
    for (const auto& entry : excluded) {
        // An entry with no form still counts as written, so it is never doubled.
        known.insert(form(entry).value_or(entry));
    }
    for (const auto& folder : chosen) {
        auto path = form(folder);
        // The insert both checks and records: it fails for a folder already excluded and for one
        // met earlier in this loop. The test for a missing form has to come first, since the
        // insert reads the value.
        if (!path || !known.insert(*path).second) {
            continue;
        }
        // The set holds its own copy, so moving the string out does not disturb later comparisons.
        result.push_back(std::move(*path));
    }
    return result;
}

} // namespace CleanerOptionsRules
