/*
 * Loads the saved summary into the published value at creation, then has each save replace the
 * published value and the file, in that order.
 */
#include "Features/Cleaner/Services/CleanerScanSummaryStore.h"

#include "Core/Architecture/JSONFileStoreCoding.h"

// `summary_` is loaded through `store_`, which must therefore stay declared before it.
CleanerScanSummaryStore::CleanerScanSummaryStore(const std::filesystem::path& dataDirectory,
                                                 Dependencies dependencies)
    : store_(dataDirectory / kFileName, JSONOutputFormatting{}, dependencies.background, dependencies.runLoop,
             dependencies.clock),
      summary_(store_.loadSync()) {}

void CleanerScanSummaryStore::save(CleanerScanSummary summary) {
    summary_.set(summary);
    store_.saveSync(summary);
}
