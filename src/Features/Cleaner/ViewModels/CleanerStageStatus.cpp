/*
 * Maps a category's scan stage to the text, tone and leading symbol of its row.
 */
#include "Features/Cleaner/ViewModels/CleanerStageStatus.h"

#include "Core/Localization/Loc.h"

namespace CleanerStageStatus {

std::optional<Mark> mark(std::optional<DiskCleanerService::ScanStage> stage) {
    if (!stage) {
        return std::nullopt;
    }
    switch (*stage) {
    case DiskCleanerService::ScanStage::pending:
        return Mark{loc("cleaner.page.stage.pending"), Tone::tertiary, Lead::none};
    case DiskCleanerService::ScanStage::scanning:
        return Mark{loc("cleaner.page.stage.scanning"), Tone::accent, Lead::spinner};
    case DiskCleanerService::ScanStage::done:
        return Mark{loc("cleaner.page.stage.done"), Tone::success, Lead::checkmark};
    }
    // Each named stage returns above, so only a value outside the enumerators gets here; it shows
    // no mark.
    return std::nullopt;
}

} // namespace CleanerStageStatus
