/*
 * Turns a volume reading and the selected bytes into fractions of the total with shares(), which
 * bar() then scales to a width. Both shares() and freeText() go through hasReading(), so the bar
 * and its text are present or absent together.
 */
#include "Features/Cleaner/ViewModels/CleanerDiskBarRules.h"

#include "Core/Localization/Loc.h"
#include "Features/Cleaner/Models/CleanerItem.h"

#include <algorithm>

namespace CleanerDiskBarRules {

namespace {

bool hasReading(const std::optional<CleanerDiskSpace>& disk) {
    // The lower bound on the total also keeps shares() from dividing by zero.
    return disk.has_value() && disk->total >= 1;
}

} // namespace

std::optional<Shares> shares(const std::optional<CleanerDiskSpace>& disk, std::int64_t selectedBytes) {
    if (!hasReading(disk)) {
        return std::nullopt;
    }
    const auto total = static_cast<double>(disk->total);
    const double usedBytes = std::max(0.0, total - static_cast<double>(disk->available));
    // A volume reporting less than nothing available would push the used
    // part past the track's end.
    const double used = std::min(1.0, usedBytes / total);
    // Capped at the used share: with a total of 1000, 400 available and 700 selected, used is 0.6
    // and selected drops from 0.7 to 0.6.
    const double selected = std::min(std::max(0.0, static_cast<double>(selectedBytes) / total), used);
    return Shares{used, selected};
}

Bar bar(const Shares& shares, double width) {
    const double w = std::max(0.0, width);
    // At width 200 with shares 0.6 and 0.25, used spans 0 to 120 and selected starts at 70 with
    // width 50, so both end at 120.
    return Bar{
        .track = {0, w},
        .used = {0, shares.used * w},
        .selected = {(shares.used - shares.selected) * w, shares.selected * w},
    };
}

std::string name(const std::optional<CleanerDiskSpace>& disk) {
    if (disk.has_value() && disk->name.has_value() && !disk->name->empty()) {
        return *disk->name;
    }
    return loc("cleaner.hero.disk");
}

std::optional<std::string> freeText(const std::optional<CleanerDiskSpace>& disk) {
    if (!hasReading(disk)) {
        return std::nullopt;
    }
    return CleanerItem::format(disk->available) + " " +
           loc("cleaner.hero.free", CleanerItem::format(disk->total));
}

} // namespace CleanerDiskBarRules
