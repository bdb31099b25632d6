#pragma once

#include "Core/Architecture/Installation.h"
#include "Core/Modules/TavrinModuleEngine.h"
#include "Features/Cleaner/Services/CleanerScanSummaryStore.h"
#include "Features/Cleaner/Services/DiskCleanerService.h"

// The cleaner's engine: the last scan's summary and the service that scans
// and cleans, over the file-system, tool, process and Trash backends the
// root chose. Nothing runs until a screen asks for a scan.
class CleanerEngine final : public TavrinModuleEngine {
public:
    explicit CleanerEngine(TavrinEngineContext& context);

    CleanerScanSummaryStore summaries;
    Installation summariesShared;
    DiskCleanerService service;
    Installation serviceShared;
};
