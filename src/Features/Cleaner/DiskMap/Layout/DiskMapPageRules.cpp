/*
 * Decides from plain values what the page and its panel show, and words the results through loc in
 * the application's locale. Dates pass through relative and sizes through bytesText before they
 * enter a sentence. The functions keep no state, but shown and largest answer with a reference or
 * pointers into their arguments, so those nodes must outlive the answer.
 */
#include "Features/Cleaner/DiskMap/Layout/DiskMapPageRules.h"

#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Shared/Utilities/TavrinByteFormat.h"
#include "Shared/Utilities/TavrinRelativeDate.h"

#include <algorithm>
#include <cmath>

namespace DiskMapPageRules {

namespace {

constexpr int kPanelMinimum = 260;
constexpr int kPanelMaximum = 300;
constexpr double kPanelShare = 0.32;
constexpr std::size_t kLargestCount = 5;

std::string bytesText(std::int64_t bytes) {
    return TavrinByteFormat::string(bytes, LocalizationManager::appLocale());
}

// A missing date stays missing, which scannedAt and modifiedAt pass on as a line left out.
std::optional<std::string> relative(std::optional<double> date, double now) {
    if (!date) {
        return std::nullopt;
    }
    return TavrinRelativeDate::string(*date, now, LocalizationManager::appLocale(),
                                      TavrinRelativeDate::Style::named);
}

} // namespace

Content content(bool hasCurrentFolder, bool isScanning) {
    if (hasCurrentFolder) {
        return Content::map;
    }
    return isScanning ? Content::scanning : Content::empty;
}

// 900 gives 288; 800 gives 256, raised to 260; 1000 gives 320, cut to 300. The share thus decides
// only between roughly 812 and 938. A NaN width becomes 0 in std::max, whose first argument stands
// when the comparison fails, and so ends at 260.
int panelWidth(double width) {
    // std::round takes halves away from zero.
    const double rounded = std::round(std::max(0.0, width) * kPanelShare);
    return static_cast<int>(std::clamp(rounded, double{kPanelMinimum}, double{kPanelMaximum}));
}

const DiskMapNode& shown(const DiskMapNode& folder, const std::optional<DiskMapNode>& selected) {
    if (selected) {
        for (const auto& child : folder.children) {
            if (child.path == selected->path) {
                // The value as it was picked, which a rescan may since have changed.
                return *selected;
            }
        }
    }
    // Takes the first child with bytes, which is the largest only while the children come sorted
    // by size, largest first.
    for (const auto& child : folder.children) {
        if (child.bytes > 0) {
            return child;
        }
    }
    return folder;
}

std::string summaryCaption(std::optional<std::int64_t> volumeTotal) {
    if (!volumeTotal) {
        return loc("diskMap.summary.homeOnly");
    }
    return loc("diskMap.summary.home", bytesText(*volumeTotal));
}

std::optional<std::string> scannedAt(std::optional<double> date, double now) {
    const auto when = relative(date, now);
    if (!when) {
        return std::nullopt;
    }
    return loc("diskMap.scannedAt", *when);
}

std::optional<std::string> unreadable(std::int64_t count) {
    if (count < 1) {
        return std::nullopt;
    }
    return loc("diskMap.unreadable", LocCount{count}, count);
}

std::string entriesWalked(std::uint64_t count) {
    const auto value = static_cast<std::int64_t>(count);
    return loc("diskMap.entriesWalked", LocCount{value}, value);
}

double share(std::int64_t bytes, std::int64_t home) {
    if (home < 1) {
        return 0;
    }
    // A node counted larger than home still reads as the whole of it: 120 of 100 gives 1.
    return std::min(static_cast<double>(bytes) / static_cast<double>(home), 1.0);
}

// Stops at five in the order given, so it relies on the same sorting as shown. The pointers lead
// into node.children and dangle once that vector changes.
std::vector<const DiskMapNode*> largest(const DiskMapNode& node) {
    std::vector<const DiskMapNode*> result;
    for (const auto& child : node.children) {
        if (result.size() == kLargestCount) {
            break;
        }
        // Hard-link repeats and empty files would only take places.
        if (child.bytes > 0) {
            result.push_back(&child);
        }
    }
    return result;
}

// Cover of the whole node is tested first, so reviewableInside is ignored for a covered node; a
// file that is not covered gets the empty Detail whatever the number says.
Detail detail(bool covered, bool isFolder, std::int64_t reviewableInside) {
    if (covered) {
        return {Note::safe, loc("diskMap.detail.safe"), true};
    }
    if (isFolder && reviewableInside >= 1) {
        return {Note::inside, loc("diskMap.detail.inside", bytesText(reviewableInside)), true};
    }
    return {};
}

std::optional<std::string> modifiedAt(std::optional<double> date, double now) {
    const auto when = relative(date, now);
    if (!when) {
        return std::nullopt;
    }
    return loc("diskMap.detail.modifiedAt", *when);
}

} // namespace DiskMapPageRules
