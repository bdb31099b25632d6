#pragma once

#include "Features/Cleaner/Services/DiskCleanerService.h"

#include <optional>
#include <string>

// The status mark a category's row shows for its stage in a scan: its text,
// the theme colour it takes and what stands before the text. Any thread.
namespace CleanerStageStatus {

enum class Tone { tertiary, accent, success };
enum class Lead { none, spinner, checkmark };

struct Mark {
    std::string text;
    Tone tone = Tone::tertiary;
    Lead lead = Lead::none;

    friend bool operator==(const Mark&, const Mark&) = default;
};

// None without a stage: the row shows no mark.
std::optional<Mark> mark(std::optional<DiskCleanerService::ScanStage> stage);

// The category being scanned is the one whose tile is lit.
inline bool tileSelected(std::optional<DiskCleanerService::ScanStage> stage) {
    return stage == DiskCleanerService::ScanStage::scanning;
}

} // namespace CleanerStageStatus
