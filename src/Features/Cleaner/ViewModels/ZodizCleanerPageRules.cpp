/*
 * Chooses the button row's content from the flags: results are offered only while no scan runs, a
 * new scan only while neither a scan nor a clean runs.
 */
#include "Features/Cleaner/ViewModels/ZodizCleanerPageRules.h"

#include "Core/Localization/Loc.h"

namespace ZodizCleanerPageRules {

Trailing trailing(bool hasItems, bool isScanning) {
    return hasItems && !isScanning ? Trailing::review : Trailing::openWindow;
}

std::string_view scanTitleKey(bool isScanning) {
    return isScanning ? locKey("cleaner.page.stage.scanning") : locKey("cleaner.page.scanNow");
}

bool scanEnabled(bool isScanning, bool isCleaning) {
    return !isScanning && !isCleaning;
}

} // namespace ZodizCleanerPageRules
