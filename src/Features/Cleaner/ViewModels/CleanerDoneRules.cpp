/*
 * Builds the texts and the next step of the card shown after a clean from the byte counts and
 * failures in its result. `content` puts the card together: `trashedBytes` splits what was moved
 * from what was freed, and `detail` picks the sentence that matches the split.
 */
#include "Features/Cleaner/ViewModels/CleanerDoneRules.h"

#include "Core/Localization/Loc.h"
#include "Shared/Utilities/TavrinByteFormat.h"

#include <algorithm>

namespace CleanerDoneRules {

std::int64_t trashedBytes(const CleanerResult& result) {
    // Moved 100 and freed 30 leaves 70 in the Trash; a negative freed count is taken as 0, so it
    // cannot raise the result above what was moved.
    return std::max<std::int64_t>(result.movedBytes - std::max<std::int64_t>(result.freedBytes, 0), 0);
}

std::string detail(const CleanerResult& result, const platform::Locale& locale) {
    if (result.freedBytes < 1) {
        return loc("cleaner.done.movedDetail");
    }
    if (const auto trashed = trashedBytes(result); trashed >= 1) {
        return loc("cleanerWindow.freedAndMovedResult", TavrinByteFormat::string(result.freedBytes, locale),
                   TavrinByteFormat::string(trashed, locale));
    }
    return loc("cleaner.done.freedDetail");
}

Content content(const CleanerResult& result, bool hasItemsLeft, const platform::Locale& locale) {
    Content content;
    const auto trashed = trashedBytes(result);
    if (result.movedBytes >= 1) {
        const bool freed = result.freedBytes > 0;
        content.summary = Summary{
            .headline = loc(freed ? "cleaner.done.freed" : "cleaner.done.moved"),
            .amount = TavrinByteFormat::string(freed ? result.freedBytes : trashed, locale),
            .detail = detail(result, locale),
        };
    }
    if (const auto failures = static_cast<std::int64_t>(result.failures.size()); failures == 1) {
        content.failureLine = loc("cleaner.failuresToast.singular");
    } else if (failures > 1) {
        content.failureLine = loc("cleaner.failuresToast", LocCount{failures}, failures);
    }
    // Trashed bytes never exceed moved bytes, so this offer appears only together with a summary.
    content.offersOpenTrash = trashed >= 1;
    content.next = hasItemsLeft ? NextStep::review : NextStep::rescan;
    content.nextTitle = loc(hasItemsLeft ? "cleaner.done.review" : "cleanerWindow.rescan");
    return content;
}

} // namespace CleanerDoneRules
