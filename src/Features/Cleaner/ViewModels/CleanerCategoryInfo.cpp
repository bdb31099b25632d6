/*
 * Picks a category's description in two steps: infoKey() maps the category to its localization
 * key, and localizedInfo() looks that key up, passing a number along for the two texts that carry
 * one. Nothing is kept between calls, so each call does the lookup afresh.
 */
#include "Features/Cleaner/ViewModels/CleanerCategoryInfo.h"

#include "Core/Localization/Loc.h"

#include <string_view>

namespace {

// Projects untouched this many days count as finished with.
constexpr int kProjectArtifactAgeDays = 90;

std::string_view infoKey(CleanerCategory category) {
    switch (category) {
    case CleanerCategory::userCaches:
        return locKey("cleaner.categoryInfo.userCaches");
    case CleanerCategory::browserCache:
        return locKey("cleaner.categoryInfo.browserCache");
    case CleanerCategory::userLogs:
        return locKey("cleaner.categoryInfo.userLogs");
    case CleanerCategory::incompleteDownloads:
        return locKey("cleaner.categoryInfo.incompleteDownloads");
    case CleanerCategory::diskImages:
        return locKey("cleaner.categoryInfo.diskImages");
    case CleanerCategory::largeFiles:
        return locKey("cleaner.categoryInfo.largeFiles");
    case CleanerCategory::systemTrash:
        return locKey("cleaner.categoryInfo.systemTrash");
    case CleanerCategory::xcodeDerivedData:
        return locKey("cleaner.categoryInfo.xcodeDerivedData");
    case CleanerCategory::xcodeDeviceSupport:
        return locKey("cleaner.categoryInfo.xcodeDeviceSupport");
    case CleanerCategory::xcodeArchives:
        return locKey("cleaner.categoryInfo.xcodeArchives");
    case CleanerCategory::xcodeCaches:
        return locKey("cleaner.categoryInfo.xcodeCaches");
    case CleanerCategory::simulators:
        return locKey("cleaner.categoryInfo.simulators");
    case CleanerCategory::packageCaches:
        return locKey("cleaner.categoryInfo.packageCaches");
    case CleanerCategory::projectArtifacts:
        return locKey("cleaner.categoryInfo.projectArtifacts");
    }
    // Reached only by a value outside the cases above, which then gets the user caches text. As
    // the switch has no default, a compiler can warn when a new category lacks a case.
    return locKey("cleaner.categoryInfo.userCaches");
}

} // namespace

std::string localizedInfo(CleanerCategory category, int minimumLargeFileMB) {
    const auto key = infoKey(category);
    // The key doesn't tell whether its text takes a number, so a category whose text has a
    // placeholder needs a case here as well as in infoKey().
    switch (category) {
    case CleanerCategory::largeFiles:
        return loc(key, minimumLargeFileMB);
    case CleanerCategory::projectArtifacts:
        return loc(key, kProjectArtifactAgeDays);
    default:
        return loc(key);
    }
}
