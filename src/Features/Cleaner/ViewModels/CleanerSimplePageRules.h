#pragma once

#include "Features/Cleaner/Models/CleanerCategory.h"
#include "Features/Cleaner/Models/CleanerSimplePlan.h"
#include "Features/Cleaner/Services/CleanupAppCloser.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the cleaner's one-button page shows and cleans, apart from drawing
// it. Pure; texts in the application's language.
namespace CleanerSimplePageRules {

// The one face the main card shows.
enum class Face : std::uint8_t { result, scanning, invitation, nothing, ready };

// A shown result gives way to a scan; before any scan the page invites one;
// after it, whether the everyday groups hold anything at all, waiting or not.
Face face(bool showsResult, bool isScanning, bool hasScanned, const CleanerSimplePlan& plan);

// The scan shortcut belongs to the invitation's button, which a clean disables.
bool scanShortcutWorks(Face face, bool isCleaning);

// The ready button opens the confirmation only when something can go now.
bool canFree(const CleanerSimplePlan& plan, bool isCleaning);

struct GroupLook final {
    std::string_view systemImage;
    std::string_view titleKey;
    std::string_view textKey;
};
GroupLook groupLook(CleanerSimplePlan::Group group);

// The names of the running applications that hold items back, in the plan's
// order; an id no application runs under any more adds nothing.
std::vector<std::string> waitingNames(const std::vector<std::string>& waitingAppIDs,
                                      const std::vector<CleanupAppCloser::RunningApp>& running);

// "Waits until <apps> quit: <bytes>"; with no name a stand-in for "an app".
std::string waitingText(const std::vector<std::string>& names, std::int64_t bytes);

// The line under a review row's title; `minimumLargeFileMB` is the large-file
// threshold of the settings.
std::string reviewText(CleanerCategory category, std::int64_t minimumLargeFileMB);

// What a confirmed clean moves: the items the user confirmed, less those
// that can no longer go now (cleaned or ignored since, or whose owner started
// meanwhile). Items found since are not added: the user never saw them. In
// the order confirmed.
std::vector<std::string> idsToClean(const std::vector<std::string>& confirmed, const CleanerSimplePlan& now);

} // namespace CleanerSimplePageRules
