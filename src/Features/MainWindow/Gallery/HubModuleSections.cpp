/*
 * Groups manifests into category sections and filters them by name. The make function walks the
 * categories in their fixed order and asks nameMatches about each candidate, which trims the
 * query, folds both texts under the same locale and leaves the comparison to UnicodeText.
 */
#include "Features/MainWindow/Gallery/HubModuleSections.h"

#include "Core/Localization/LocalizationManager.h"
#include "Shared/Utilities/UnicodeText.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace HubModuleSections {

namespace {

// Case folding is the same everywhere but for the dotted and dotless i of
// Turkish and Azerbaijani.
std::string folded(std::string_view text, const platform::Locale& locale) {
    auto unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    const auto language = locale.language();
    unicode.foldCase(language == "tr" || language == "az" ? U_FOLD_CASE_EXCLUDE_SPECIAL_I
                                                          : U_FOLD_CASE_DEFAULT);
    std::string out;
    unicode.toUTF8String(out);
    return out;
}

} // namespace

bool nameMatches(std::string_view name, std::string_view query, const platform::Locale& locale) {
    const auto needle = UnicodeText::trimmed(query);
    if (needle.empty()) {
        return true;
    }
    return UnicodeText::containsCanonically(folded(name, locale), folded(needle, locale));
}

std::vector<Section> make(const std::vector<TavrinModuleManifest>& manifests, std::string_view query,
                          std::optional<TavrinModuleCategory> category) {
    const auto locale = LocalizationManager::appLocale();
    // A query of white space alone counts as no search, which also spares looking up the localized
    // names.
    const bool searching = !UnicodeText::trimmed(query).empty();
    std::vector<Section> sections;
    for (const auto section : TavrinModuleCategories::allCases) {
        // A chosen category leaves at most its own section.
        if (category && *category != section) {
            continue;
        }
        Section kept{section, {}};
        for (const auto& manifest : manifests) {
            if (manifest.category() == section &&
                (!searching || nameMatches(manifest.localizedName(), query, locale))) {
                kept.modules.push_back(manifest);
            }
        }
        // Skipping empty groups means no heading is left without modules; when nothing matches,
        // the result is empty.
        if (!kept.modules.empty()) {
            sections.push_back(std::move(kept));
        }
    }
    return sections;
}

} // namespace HubModuleSections
