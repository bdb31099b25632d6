#pragma once

#include "Core/Architecture/Installation.h"
#include "Core/Modules/TavrinModuleEngine.h"
#include "Features/Cleaner/DiskMap/DiskMapModel.h"
#include "Features/Cleaner/Engine/CleanupSafetyPolicy.h"
#include "Features/Cleaner/Services/CleanerPageEnvironment.h"
#include "Features/Cleaner/Services/CleanerScanSummaryStore.h"
#include "Features/Cleaner/Services/DiskCleanerService.h"
#include "Features/Cleaner/Uninstaller/Engine/AppUninstallerService.h"

#include <memory>

namespace platform {
class UserDefaults;
} // namespace platform

// The cleaner's engine: the last scan's summary, the service that scans
// and cleans, the disk map's model and the app uninstaller, over the
// file-system, tool, process, package and Trash backends the root chose.
// Nothing runs until a screen asks for a scan.
class CleanerEngine final : public TavrinModuleEngine {
public:
    explicit CleanerEngine(TavrinEngineContext& context);

    // A scan under way (the cleaner's or the disk map's) stops at its next
    // entry: the quit waits for the background work to end, and a scan of a
    // large home could hold it for seconds. A clean runs on to the end of
    // its items.
    void applicationWillTerminate() override;

    CleanerScanSummaryStore summaries;
    Installation summariesShared;
    DiskCleanerService service;
    Installation serviceShared;
    // Held here: the page environment lends it by reference.
    std::shared_ptr<platform::UserDefaults> defaults;
    CleanerPageEnvironment pageEnvironment;
    Installation pageEnvironmentShared;
    // What the disk map marks as reviewable passes the cleaner's own guard.
    CleanupSafetyPolicy diskMapPolicy;
    DiskMapModel diskMap;
    Installation diskMapShared;
    AppUninstallerService uninstaller;
    Installation uninstallerShared;
};
