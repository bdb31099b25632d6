/*
 * Turns the cleaner's flags, progress and last summary into the texts, segments and choice of page
 * that the tile and the sidebar show. The functions keep no state: callers pass in the current
 * values, the time and the locale, and call again when something changes. Scanning takes
 * precedence over cleaning and over an existing summary wherever they compete.
 */
#include "Features/Cleaner/Hub/CleanerHubTileRules.h"

#include "Core/Localization/Loc.h"
#include "Core/Modules/TavrinHubTiles.h"
#include "Shared/Utilities/TavrinByteFormat.h"
#include "Shared/Utilities/TavrinNumberFormat.h"
#include "Shared/Utilities/TavrinRelativeDate.h"

#include <cmath>

namespace CleanerHubTileRules {

std::string status(bool isScanning, bool isCleaning, double scanProgress,
                   const std::optional<CleanerScanSummary>& summary, double now,
                   const platform::Locale& locale) {
    if (isScanning) {
        return loc("hub.cleaner.scanning", locPercent(scanProgress, locale));
    }
    if (isCleaning) {
        return loc("hub.cleaner.cleaning");
    }
    // Reached only when nothing runs, so an older summary never hides a scan or a clean in
    // progress.
    if (summary) {
        return loc("hub.cleaner.scannedAt", relativeDate(summary->date, now, locale));
    }
    return loc("hub.cleaner.notScanned");
}

std::vector<TavrinSegmentBarModel::Segment> segments(const CleanerScanSummary& summary,
                                                     const platform::Locale& locale) {
    std::vector<TavrinSegmentBarModel::Segment> result;
    for (const auto& entry : summary.topCategories(kSegments)) {
        TavrinSegmentBarModel::Segment segment;
        // An entry without a category is the remainder. Its id is a fixed word and only its label
        // is translated, so the id stays the same in every language.
        if (entry.category) {
            segment.id = std::string(CleanerCategories::rawValue(*entry.category));
            segment.label = CleanerCategories::localizedTitle(*entry.category);
        } else {
            segment.id = "other";
            segment.label = loc("hub.cleaner.other");
        }
        // The bar gets the size as a number to divide its width by, while the text beside it is
        // formatted from the exact byte count.
        segment.value = static_cast<double>(entry.bytes);
        segment.detail = TavrinByteFormat::string(entry.bytes, locale);
        result.push_back(std::move(segment));
    }
    return result;
}

Content content(bool isScanning, const std::optional<CleanerScanSummary>& summary) {
    if (isScanning) {
        return Content::scanning;
    }
    if (!summary) {
        return Content::neverScanned;
    }
    // A summary of 0 bytes is a finished scan that found nothing, which differs from having no
    // summary at all; from 1 byte on there is a result.
    return summary->totalBytes() < 1 ? Content::nothingFound : Content::result;
}

bool isLive(bool isScanning, bool isCleaning) {
    return TavrinHubLiveRule::cleaner(isScanning || isCleaning);
}

std::optional<SidebarValue> sidebarValue(bool isScanning, double scanProgress,
                                         const std::optional<CleanerScanSummary>& summary,
                                         const platform::Locale& locale) {
    if (isScanning) {
        return SidebarValue{locPercent(scanProgress, locale), true};
    }
    // Uses the same threshold as content, so outside a scan the sidebar has a figure exactly when
    // the tile has a result to show.
    if (summary && summary->totalBytes() >= 1) {
        return SidebarValue{TavrinByteFormat::string(summary->totalBytes(), locale), false};
    }
    return std::nullopt;
}

std::string relativeDate(double date, double now, const platform::Locale& locale) {
    // When no relative text can be made the answer is empty, and the status line is still built
    // around it.
    return TavrinRelativeDate::string(date, now, locale, TavrinRelativeDate::Style::numeric).value_or("");
}

} // namespace CleanerHubTileRules
