#include "Core/Diagnostics/CrashReportFinder.h"

#include "Platform/Clock.h"
#include "Platform/FileEntries.h"

#include <algorithm>
#include <string_view>

namespace {

bool hasCrashFileName(std::string_view name) {
    // A hidden entry never starts with the prefix, so it is left out too.
    return name.starts_with(CrashReportFinder::kNamePrefix) && name.ends_with(CrashReportFinder::kExtension);
}

} // namespace

std::vector<CrashReportFinder::Found> CrashReportFinder::reports(double cutoff) const {
    auto folder = entries_->openFolder(directory_);
    if (!folder) {
        return {};
    }
    auto listed = entries_->listEntries(**folder);
    if (!listed) {
        return {};
    }
    std::vector<Found> found;
    for (const auto& entry : *listed) {
        if (!hasCrashFileName(entry.name)) {
            continue;
        }
        // Looked at again without following a link: the listing's kind may be
        // stale, and only the look tells the date and size.
        const auto status = entries_->status(**folder, entry.name);
        if (status.kind != platform::EntryKind::File || !status.modified) {
            continue;
        }
        const double writtenAt = *status.modified - platform::kSecondsFrom1970To2001;
        if (!(writtenAt > cutoff)) {
            continue;
        }
        found.push_back(Found{directory_ / entry.name, writtenAt, status.size});
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& a, const Found& b) { return a.writtenAt > b.writtenAt; });
    return found;
}
