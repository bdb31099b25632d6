#pragma once

#include "Core/Architecture/JSONFileStore.h"
#include "Core/Architecture/SharedInstance.h"
#include "Features/Cleaner/Services/CleanerScanSummary.h"
#include "Platform/Background.h"
#include "Platform/Clock.h"
#include "Platform/Published.h"
#include "Platform/RunLoop.h"

#include <filesystem>
#include <optional>

// The last scan's summary, published for the hub and kept in
// "cleaner_summary.json" in the data folder. Main thread only: the file is
// read once, at creation, and rewritten whole, synchronously, at every save.
// A file that does not decode is set aside by the file store and the summary
// starts absent; nothing ever clears it once saved. The composition root
// builds the one instance; `shared()` returns it.
class CleanerScanSummaryStore final : public SharedInstance<CleanerScanSummaryStore> {
public:
    static constexpr const char* kFileName = "cleaner_summary.json";

    struct Dependencies {
        platform::Background& background;
        platform::RunLoop& runLoop;
        const platform::Clock& clock;
    };

    CleanerScanSummaryStore(const std::filesystem::path& dataDirectory, Dependencies dependencies);

    CleanerScanSummaryStore(const CleanerScanSummaryStore&) = delete;
    CleanerScanSummaryStore& operator=(const CleanerScanSummaryStore&) = delete;

    const std::filesystem::path& fileURL() const { return store_.fileURL(); }
    platform::Published<std::optional<CleanerScanSummary>>& summary() { return summary_; }
    const std::optional<CleanerScanSummary>& currentSummary() const { return summary_.get(); }

    // Published first, so the running program keeps it even when the disk
    // refuses it; a failed write is logged by the file store and leaves the
    // previous file as it was.
    void save(CleanerScanSummary summary);

private:
    JSONFileStore<CleanerScanSummary> store_;
    platform::Published<std::optional<CleanerScanSummary>> summary_;
};
