/*
 * Turns the user's stored page order into a ranking of all pages, and a move into the next order
 * to store. Stored names are brought to Unicode NFC and then matched exactly; the ranks drive one
 * stable sort, active modules filter its result, and a move swaps two pages in the unfiltered
 * list. No state is kept here between calls, so a move lasts only if the caller stores the
 * returned keys.
 */
#include "Features/ZodizOverlay/ViewModels/ZodizPageEditor.h"

#include "Core/Modules/ModuleRegistry.h"
#include "Shared/Models/TavrinSettings.h"

#include <algorithm>
#include <cstddef>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

namespace {

// A stored entry may spell "Música" with a combining accent, as some
// editors and older imports write it; it still names the page.
std::string composed(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status) || nfc == nullptr) {
        // Without ICU's normalizer the text is compared as stored, so entries that are already
        // composed still match.
        return std::string(text);
    }
    const auto source =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    if (nfc->isNormalized(source, status) && U_SUCCESS(status)) {
        return std::string(text);
    }
    // ICU functions do nothing when handed a failing status, so an error left by the check above
    // has to be cleared before normalizing.
    status = U_ZERO_ERROR;
    const icu::UnicodeString normalized = nfc->normalize(source, status);
    if (U_FAILURE(status)) {
        return std::string(text);
    }
    std::string result;
    normalized.toUTF8String(result);
    return result;
}

int firstIndexOf(std::string_view name, const std::vector<std::string>& composedOrder) {
    const auto found = std::find(composedOrder.begin(), composedOrder.end(), name);
    return found == composedOrder.end() ? -1 : static_cast<int>(found - composedOrder.begin());
}

std::vector<std::string> composedEntries(const std::vector<std::string>& pageOrder) {
    std::vector<std::string> entries;
    entries.reserve(pageOrder.size());
    for (const auto& entry : pageOrder) {
        entries.push_back(composed(entry));
    }
    return entries;
}

int rankIn(ZodizPage page, const std::vector<std::string>& composedOrder) {
    // Keys and titles are written composed already.
    for (const auto name : {pageKey(page), rawValue(page)}) {
        // The key is looked up in the whole list before the title is tried: with the title at
        // index 0 and the key at index 3, the rank is 3.
        const int index = firstIndexOf(name, composedOrder);
        if (index >= 0) {
            return index;
        }
    }
    return ZodizPageEditor::unorderedRank;
}

} // namespace

int ZodizPageEditor::rank(ZodizPage page, const std::vector<std::string>& pageOrder) {
    return rankIn(page, composedEntries(pageOrder));
}

std::vector<ZodizPage> ZodizPageEditor::sorted(const TavrinSettings& settings) {
    // Normalized once here, because the comparator below runs many times in one sort.
    const auto entries = composedEntries(settings.pageOrder);
    std::vector<ZodizPage> pages(ZodizPages::allCases.begin(), ZodizPages::allCases.end());
    // Declared order breaks ties: the sort is stable over it.
    std::stable_sort(pages.begin(), pages.end(), [&entries](ZodizPage a, ZodizPage b) {
        return rankIn(a, entries) < rankIn(b, entries);
    });
    return pages;
}

std::vector<ZodizPage> ZodizPageEditor::editablePages(const TavrinSettings& settings,
                                                      const ModuleRegistry& registry) {
    std::vector<ZodizPage> editable;
    for (const auto page : sorted(settings)) {
        const auto owner = ModuleRegistry::owner(pageKey(page));
        if (owner && registry.isActive(*owner, registry.layout())) {
            editable.push_back(page);
        }
    }
    return editable;
}

std::vector<std::string> ZodizPageEditor::order(ZodizPage page, int step, const TavrinSettings& settings,
                                                const ModuleRegistry& registry) {
    auto all = sorted(settings);
    const auto editable = editablePages(settings, registry);
    const auto at = std::find(editable.begin(), editable.end(), page);
    if (at != editable.end()) {
        // Widened before the addition, so a large step cannot overflow int. From index 0 a step of
        // -1 gives -1, which fails the range check and leaves the order as it was.
        const auto target = static_cast<long long>(at - editable.begin()) + step;
        if (target >= 0 && target < static_cast<long long>(editable.size())) {
            // With all = A, X, B and X not editable, moving A by 1 picks B and yields B, X, A.
            // Both lists come from the same settings, so each search below finds its page.
            const ZodizPage other = editable[static_cast<std::size_t>(target)];
            // A swap, not a shift: the pages in between keep their places.
            std::iter_swap(std::find(all.begin(), all.end(), page), std::find(all.begin(), all.end(), other));
        }
    }
    // Built from the pages, not from the stored entries, so old titles, unknown names and
    // duplicates drop out even when nothing moved.
    std::vector<std::string> keys;
    keys.reserve(all.size());
    for (const auto each : all) {
        keys.emplace_back(pageKey(each));
    }
    return keys;
}
