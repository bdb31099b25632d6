#pragma once

#include "Features/Cleaner/Services/CleanerScanSummary.h"
#include "Platform/Locale.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinSegmentBarModel.h"

#include <optional>
#include <string>
#include <vector>

// What the cleaner's hub tile, sidebar value and status line show of the
// service and the last scan's summary, apart from their widgets. Pure;
// clock times in seconds since 2001-01-01 UTC.
namespace CleanerHubTileRules {

// The segments the tile's bar divides the summary into.
inline constexpr int kSegments = 3;

// Scanning (with the percentage), cleaning, when the last scan ran, or
// that none has run, first that applies.
std::string status(bool isScanning, bool isCleaning, double scanProgress,
                   const std::optional<CleanerScanSummary>& summary, double now,
                   const platform::Locale& locale);

// The largest categories of the summary, the last one standing for the rest
// when there are more than the bar shows.
std::vector<TavrinSegmentBarModel::Segment> segments(const CleanerScanSummary& summary,
                                                     const platform::Locale& locale);

// What the tile's body holds. A clean shows the summary it started from
// (or the offer to scan); only the status and the live mark say it runs.
enum class Content { scanning, result, nothingFound, neverScanned };
Content content(bool isScanning, const std::optional<CleanerScanSummary>& summary);

bool isLive(bool isScanning, bool isCleaning);

struct SidebarValue final {
    std::string text;
    bool isLive = false;

    friend bool operator==(const SidebarValue&, const SidebarValue&) = default;
};
// The scan's percentage while it runs, else what the last scan found when
// that is anything; nothing otherwise.
std::optional<SidebarValue> sidebarValue(bool isScanning, double scanProgress,
                                         const std::optional<CleanerScanSummary>& summary,
                                         const platform::Locale& locale);

// "5 minutes ago", "in 2 days": the largest whole unit of the distance from
// `now` to `date`, in figures.
std::string relativeDate(double date, double now, const platform::Locale& locale);

} // namespace CleanerHubTileRules
